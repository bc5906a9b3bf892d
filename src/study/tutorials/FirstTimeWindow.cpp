/*
 * At creation the match's one answer decides both whether the window shows and whether the player
 * is in tutorial mode, so the two agree. Declining stores the preference, takes the window and its
 * music away, and then hands the game over to the player. The layout starts its music only if its
 * parent item is visible by then.
 */
#include "study/tutorials/FirstTimeWindow.h"

#include "foundation/audio/AudioManager.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "platform/engine/Preferences.h"
#include "study/match/GameManager.h"

namespace brimlet {

void FirstTimeWindow::OnCreate()
{
    const GameManager* match = GameManager::Instance();
    Player* player = match ? match->CurrentPlayer() : nullptr;
    if (!player) {
        if (_windowUI)
            _windowUI->setVisible(false);
        return;
    }
    // The match knows whether this is a first game alone that begins afresh.
    const bool isFirstRun = match->OpensWithTutorial();
    if (_windowUI)
        _windowUI->setVisible(isFirstRun);
    player->IsInTutorial = isFirstRun;
}

void FirstTimeWindow::MarkTutorialDone()
{
    Preferences::Instance().SetInt(PlayerPrefsKeys::FirstTime, 1);
    Preferences::Instance().Save();
}

void FirstTimeWindow::Decline()
{
    // Stored before the early return below, so that a decline counts even without a match or a
    // current player.
    MarkTutorialDone();
    if (_windowUI)
        _windowUI->setVisible(false);
    if (AudioManager* audio = AudioManager::Instance())
        audio->BackToPreviousMusic();
    GameManager* match = GameManager::Instance();
    if (!match || !match->CurrentPlayer())
        return;
    Player* player = match->CurrentPlayer();
    match->BeginOwnGame(player);
    player->OfferInitialBubble();
}

void FirstTimeWindowLayout::OnStart()
{
    // A parent that is not a QQuickItem gives null here, and the music then plays.
    const auto* window = qobject_cast<const QQuickItem*>(parent());
    if (window && !window->isVisible())
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->ChangeMusic(AudioClip(_audioTrack));
}

} // namespace brimlet
