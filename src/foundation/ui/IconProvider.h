// Serves the black interface icons in any colour, as image://icons/NAME/RRGGBB.

#pragma once

#include <QQuickImageProvider>

namespace brimlet {

class IconProvider : public QQuickImageProvider {
public:
    IconProvider() : QQuickImageProvider(Image) {}

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace brimlet
