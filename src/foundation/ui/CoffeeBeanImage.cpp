#include "foundation/ui/CoffeeBeanImage.h"

#include "platform/engine/ResourceFolder.h"

#include <QPainter>
#include <cmath>

namespace brimlet {

namespace {

// The diameter of the largest circle within the bean, as a share of the picture's width.
constexpr double kSolidShare = 0.62;
constexpr double kTurnDegrees = 70;

} // namespace

CoffeeBeanImage::CoffeeBeanImage() : _bean(ResourceFolder::Content().PathOf("pictures/ui/CoffeeBean.svg"))
{
    setAntialiasing(true);
    connect(this, &CoffeeBeanImage::CoverChanged, this, [this] { update(); });
}

void CoffeeBeanImage::paint(QPainter* painter)
{
    const double side = _cover * std::hypot(width(), height()) / kSolidShare;
    if (side < 1)
        return;
    painter->translate(boundingRect().center());
    painter->rotate((_cover - 1) * kTurnDegrees);
    _bean.render(painter, QRectF(-side / 2, -side / 2, side, side));
}

} // namespace brimlet
