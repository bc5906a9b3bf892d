/*
 * Runs the end of a match: the win screen with its ranking, the loss screen and the way back to
 * the main menu. ShowWin and ShowLoss stop the music, drop the old rows, set what Title reads and
 * emit Changed last, so that the view finds a finished state. Each ranking row is an object of its
 * own that counts up to its equity while it pops in. GoToMainMenu chooses the exit by the device's
 * role in the session, and a flag keeps a second call from leaving twice.
 */
#include "study/table/EndScreens.h"

#include "foundation/audio/AudioManager.h"
#include "foundation/config/SceneNames.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/network/NetworkDisconnectHandler.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/startup/CoffeeBeanTransition.h"
#include "foundation/ui/AvatarDatabase.h"
#include "foundation/ui/NumberAnimator.h"
#include "platform/engine/Clock.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Waits.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"

#include <algorithm>

namespace brimlet {

// Highest equity first, with ties in the order given: A 300, B 500, C 300 becomes B, A, C. The
// tied players still get separate places, here 2 and 3.
std::vector<RankingEntry> RankByEquity(std::vector<RankingEntry> entries)
{
    std::ranges::stable_sort(entries, std::ranges::greater{}, &RankingEntry::equity);
    return entries;
}

RankingRow::RankingRow(int place, const RankingEntry& entry, bool isOwn, QObject* parent)
    : QObject(parent), place(place), name(entry.name), avatar(AvatarDatabase::GetAvatar(entry.avatar)), isOwn(isOwn)
{}

RankingRow::~RankingRow()
{
    // The count's callback writes into this row, so it must not run on after the row is gone.
    _count.Kill();
}

void RankingRow::SetEquity(int equity)
{
    _count.Kill();
    // Starts from the value on show, so a new target in mid-count carries on from there without a
    // jump.
    _count = Tween::Count(_shown, equity, CountDuration,
                          [this](int value) {
                              _shown = value;
                              emit EquityChanged();
                          })
                 .Ease(QEasingCurve::OutQuad)
                 .Play(this);
}

QString RankingRow::EquityText() const
{
    return NumberAnimator::FormatMoney(_shown);
}

void EndScreens::OnCreate()
{
    // Title looks its text up at every read, so announcing a change is enough to have it read in
    // the new language.
    connect(&LocalizationManager::Instance(), &LocalizationManager::LocaleChanged, this, &EndScreens::Changed);
}

QString EndScreens::Title() const
{
    switch (_screen) {
    case Screen::Win:
        return _isOwnWin ? LocalizationManager::GetString("YouWonGameLabel")
                         : LocalizationManager::GetString("WinnerWonFormat", {_winnerName});
    case Screen::Loss: return LocalizationManager::GetString("YouLostGameLabel");
    case Screen::None: break;
    }
    return {};
}

void EndScreens::StopTheMusic()
{
    // The end's jingle sounds alone; the next scene brings its own music.
    if (AudioManager* audio = AudioManager::Instance())
        audio->StopMusic();
}

void EndScreens::ShowWin(const QString& winnerName, std::vector<RankingEntry> players, const QString& ownName)
{
    StopTheMusic();
    ClearRanking();
    _screen = Screen::Win;
    _winnerName = winnerName;
    // The own player is recognised by name alone, here and for the rows below, so this relies on
    // names that differ within a match.
    _isOwnWin = winnerName == ownName;
    _message.clear();

    const std::vector<RankingEntry> ranked = RankByEquity(std::move(players));
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        auto* row = new RankingRow(static_cast<int>(i) + 1, ranked[i], ranked[i].name == ownName, this);
        row->SetEquity(ranked[i].equity);
        // Row i waits i intervals before it pops in: the first none, the third two. Its equity
        // count does not wait and has already started.
        Tween::Pause(RowPopInterval * static_cast<double>(i))
            .Then(Tween::To(row, "scale", 1, RowPopDuration).Ease(QEasingCurve::OutBack))
            .Play(row);
        _rows.emplace_back(row);
    }
    emit Changed();
}

void EndScreens::ShowLoss(const QString& message)
{
    StopTheMusic();
    ClearRanking();
    _screen = Screen::Loss;
    _message = message;
    _isOwnWin = false;
    emit Changed();
}

void EndScreens::Hide()
{
    ClearRanking();
    _screen = Screen::None;
    emit Changed();
}

QList<QObject*> EndScreens::Ranking() const
{
    QList<QObject*> rows;
    for (const QPointer<RankingRow>& row : _rows)
        if (row)
            rows.append(row);
    return rows;
}

void EndScreens::ClearRanking()
{
    // The rows go once the view has let go of them at the next change, not under its bindings.
    for (const QPointer<RankingRow>& row : _rows)
        if (row)
            row->deleteLater();
    // Emptied at once, so Ranking no longer returns the old rows although the objects live until
    // their deferred deletion.
    _rows.clear();
}

void EndScreens::GoToMainMenu()
{
    if (_isLeaving)
        return;
    // The time scale is global, so a slowed or halted match would otherwise carry it into the
    // menu.
    Clock::Instance().SetTimeScale(1);
    GameManager* match = GameManager::Instance();
    const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
    // The server test comes before the client test, so a host that counts as both takes the
    // server's way out. If no branch fits, the flag stays false and a later call can try again.
    if (!match || match->IsOffline()) {
        _isLeaving = true;
        NetworkManagerSingleton::Reset();
        CoffeeBeanTransition::GoTo(SceneNames::MainMenu);
    } else if (manager && manager->IsServer()) {
        // The guests lose the session and find their own way back; the host has planned its stop.
        _isLeaving = true;
        NetworkDisconnectHandler::MarkIntentional();
        match->RequestReturnToMenu();
    } else if (manager && manager->IsClient()) {
        _isLeaving = true;
        StartRoutine(LeaveAsGuest());
    }
}

Routine EndScreens::LeaveAsGuest()
{
    emit LeavingAsGuest();
    // Marked before Reset ends the session, so that the disconnect is already known as intended
    // when it happens. The signal above goes out while the session still stands, and the wait
    // keeps it standing a little longer.
    NetworkDisconnectHandler::MarkIntentional();
    co_await WaitRealtime(GuestLeaveWait);
    NetworkManagerSingleton::Reset();
    CoffeeBeanTransition::GoTo(SceneNames::MainMenu);
}

} // namespace brimlet
