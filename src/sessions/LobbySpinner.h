// The busy indicator beside the lobby's loading text. It turns in real time, so a paused or slowed game does not stop
// it, and it runs nothing while it is hidden.

#pragma once

#include "platform/engine/Singleton.h"

namespace brimlet {

class LobbySpinner : public brimlet::Component, public Singleton<LobbySpinner> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(float rotationSpeed MEMBER rotationSpeed)

public:
    /// Show and hide the newest spinner, if there is one.
    static void Show();
    static void Hide();

    /// For a scene: show and hide this one.
    Q_INVOKABLE void ShowSpinner() { SetShown(true); }
    Q_INVOKABLE void HideSpinner() { SetShown(false); }

    /// Degrees a second, clockwise.
    float rotationSpeed = 180;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void SetShown(bool isShown);
    Routine Turn();
};

} // namespace brimlet
