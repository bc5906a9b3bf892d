// The window that offers the tutorial to a player's first game alone. While it is on screen the player is in
// tutorial mode; taking the tutorial keeps it so until the tutorial's end, declining ends it at once and lets the
// game begin as it would have. Online, and in a resumed game, it never shows.

#pragma once

#include "platform/engine/Component.h"

#include <QQuickItem>

namespace brimlet {

class FirstTimeWindow : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* windowUI MEMBER _windowUI)

public:
    /// Records that the first run's tutorial has been dealt with, on disk.
    Q_INVOKABLE void MarkTutorialDone();
    /// The player would rather play: the window goes, and so do tutorial mode and its music.
    Q_INVOKABLE void Decline();

protected:
    void OnCreate() override;

private:
    QPointer<QQuickItem> _windowUI;
};

/// The first-run window's own music, which plays while the window is shown; the tutorial's end switches it back.
class FirstTimeWindowLayout : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString audioTrack MEMBER _audioTrack)

protected:
    void OnStart() override;

private:
    QString _audioTrack;
};

} // namespace brimlet
