// The settings of the whole game: the two volumes, full screen, the opening hint of a Study game and the player's
// name. The volumes are stored by the sound service, full screen by the display service.

#pragma once

#include "platform/engine/Component.h"

#include <QQuickItem>

namespace brimlet {

class SettingsMenu : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* musicVolumeSlider MEMBER _musicVolumeSlider)
    Q_PROPERTY(QQuickItem* sfxVolumeSlider MEMBER _sfxVolumeSlider)
    Q_PROPERTY(QQuickItem* playerNameInput MEMBER _playerNameInput)
    Q_PROPERTY(QQuickItem* fullscreenToggle MEMBER _fullscreenToggle)
    Q_PROPERTY(QQuickItem* showBubblesToggle MEMBER _showBubblesToggle)

public:
    // Bound to the sliders' changes of value.
    Q_INVOKABLE void SetMusicVolume();
    Q_INVOKABLE void SetSFXVolume();
    Q_INVOKABLE void SetFullscreen(bool enabled);
    Q_INVOKABLE void SetShowBubbles(bool enabled);
    Q_INVOKABLE void SavePlayerName();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { disconnect(_fullscreenToggled); }

private:
    QPointer<QQuickItem> _musicVolumeSlider;
    QPointer<QQuickItem> _sfxVolumeSlider;
    QPointer<QQuickItem> _playerNameInput;
    QPointer<QQuickItem> _fullscreenToggle;
    QPointer<QQuickItem> _showBubblesToggle;
    QMetaObject::Connection _fullscreenToggled;
};

/// The short settings: the two volumes and full screen, which it sets without the display service. Its switch shows
/// the stored choice, and follows F11 while it is open.
class AudioSettingsUI : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* musicVolumeSlider MEMBER _musicVolumeSlider)
    Q_PROPERTY(QQuickItem* sfxVolumeSlider MEMBER _sfxVolumeSlider)
    Q_PROPERTY(QQuickItem* fullscreenToggle MEMBER _fullscreenToggle)

public:
    Q_INVOKABLE void SetMusicVolume();
    Q_INVOKABLE void SetSFXVolume();
    Q_INVOKABLE void SetFullscreen(bool enabled);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { disconnect(_fullscreenToggled); }

private:
    QPointer<QQuickItem> _musicVolumeSlider;
    QPointer<QQuickItem> _sfxVolumeSlider;
    QPointer<QQuickItem> _fullscreenToggle;
    QMetaObject::Connection _fullscreenToggled;
};

} // namespace brimlet
