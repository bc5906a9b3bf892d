/*
 * Renders an SVG at the requested size, or at its own when none is given, and then floods it with
 * one flat colour.
 */
#include "foundation/ui/IconProvider.h"

#include "platform/engine/ResourceFolder.h"

#include <QPainter>
#include <QSvgRenderer>

namespace brimlet {

QImage IconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QSvgRenderer icon(ResourceFolder::Content().PathOf("pictures/ui/icons/" + id.section('/', 0, 0) + ".svg"));
    *size = requestedSize.isEmpty() ? icon.defaultSize() : requestedSize;

    QImage image(*size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.render(&painter);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // SourceIn keeps the alpha already drawn and swaps its colour. For "gear/FF8000" the fill is
    // "#FF8000".
    painter.fillRect(image.rect(), QColor('#' + id.section('/', 1)));
    return image;
}

} // namespace brimlet
