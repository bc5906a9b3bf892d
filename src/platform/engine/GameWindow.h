// The game's window. Scenes stand on its stage, which is at least 1280×720 units large and is scaled to fill it.

#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace brimlet {

class GameWindow : public QQuickWindow {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QQuickItem* stage READ Stage CONSTANT)
    Q_PROPERTY(double stageScale READ StageScale NOTIFY StageScaleChanged)

public:
    static constexpr QSize kDesignSize{1280, 720};

    /// The window of the running engine.
    static GameWindow& Instance();
    static GameWindow* create(QQmlEngine*, QJSEngine*);

    /// The size a window opens at on a screen with this much room: the design size, or as much of it as fits with
    /// the window's frame, in the design's proportions, never below the smallest size a window may take.
    static QSize OpeningSize(QSize available);

    explicit GameWindow(QSize size);

    QQuickItem* Stage() const { return _stage; }

    /// Window units to one unit of the stage.
    double StageScale() const;

    bool IsFullscreen() const;
    void SetFullscreen(bool isFullscreen);
    /// Keeps the window's size whatever the screen mode, which is then only noted: for pictures taken at a given size.
    void KeepSize() { _keepsSize = true; }
    void SetOrientation(Qt::ScreenOrientation orientation) { reportContentOrientationChange(orientation); }

    /// The visible items under a point of the window, front to back.
    QList<QQuickItem*> ItemsAt(QPointF point) const;

    /// Places now what columns and layouts would place only when the next picture is drawn.
    void PlaceAll();

signals:
    void StageScaleChanged();

    /// Every mouse, wheel and touch event, and the pointer leaving, before any item gets it.
    void PointerEvent(const QEvent* event);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitStage();
    /// Takes the keyboard from hidden items, up to the first shown one that holds it, or the window.
    void DropHiddenFocus();

    QQuickItem* _stage;
    bool _keepsSize = false;
    bool _isNotedFullscreen = false;
};

} // namespace brimlet
