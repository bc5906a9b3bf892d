// The sounds of players coming, going and getting ready.

#pragma once

#include "foundation/audio/AudioManager.h"

namespace brimlet {

// Each method hands its own clip to the static AudioManager::PlayOneShot, so this component keeps
// no pointer to the sound service and needs no check for it. It holds no lobby state either:
// whoever calls it decides which event has happened, and a repeated call plays the sound again.
class LobbyAudio : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString playerJoinedClip MEMBER _playerJoinedClip)
    Q_PROPERTY(QString playerLeftClip MEMBER _playerLeftClip)
    Q_PROPERTY(QString localReadyClip MEMBER _localReadyClip)
    Q_PROPERTY(QString localUnreadyClip MEMBER _localUnreadyClip)
    Q_PROPERTY(QString otherPlayerReadyClip MEMBER _otherPlayerReadyClip)
    Q_PROPERTY(QString allPlayersReadyClip MEMBER _allPlayersReadyClip)

public:
    void PlayPlayerJoined() const { AudioManager::PlayOneShot(_playerJoinedClip); }
    void PlayPlayerLeft() const { AudioManager::PlayOneShot(_playerLeftClip); }
    void PlayLocalReady() const { AudioManager::PlayOneShot(_localReadyClip); }
    void PlayLocalUnready() const { AudioManager::PlayOneShot(_localUnreadyClip); }
    void PlayOtherReady() const { AudioManager::PlayOneShot(_otherPlayerReadyClip); }
    void PlayAllReady() const { AudioManager::PlayOneShot(_allPlayersReadyClip); }

private:
    // The scene fills these through the properties; a clip left unset stays empty, and its event
    // passes in silence.
    AudioClip _playerJoinedClip;
    AudioClip _playerLeftClip;
    AudioClip _localReadyClip;
    AudioClip _localUnreadyClip;
    AudioClip _otherPlayerReadyClip;
    AudioClip _allPlayersReadyClip;
};

} // namespace brimlet
