// The bean of the scene transition, drawn afresh at every size so that it stays sharp. At a cover of 1 it hides the
// whole item.

#pragma once

#include <QQuickPaintedItem>
#include <QSvgRenderer>

namespace brimlet {

class CoffeeBeanImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cover MEMBER _cover NOTIFY CoverChanged)

public:
    CoffeeBeanImage();

    void paint(QPainter* painter) override;

signals:
    void CoverChanged();

private:
    QSvgRenderer _bean;
    double _cover = 0;
};

} // namespace brimlet
