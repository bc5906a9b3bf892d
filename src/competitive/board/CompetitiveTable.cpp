/*
 * Stands between the round manager and the scene's boards. The manager gets this table as its view
 * in OnStart and drives the card, grid, leaderboard and sounds through it; answers and the wish
 * for the next round travel back through signals connected there. Calls for a board that the scene
 * lacks do nothing, so a scene may have only some of them.
 */
#include "competitive/board/CompetitiveTable.h"

#include "competitive/rounds/CompetitiveGameManager.h"
#include "foundation/config/GameStrings.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/ui/ToastManager.h"
#include "study/cards/CardTransaction.h"
#include "study/cards/RandomCard.h"

namespace brimlet {

namespace {

/// A list of players as the boards take it: parallel arrays.
struct Columns {
    // Each player adds one entry to every array, so the same index means the same player
    // throughout: the second player's name is names[1] and the score scores[1].
    explicit Columns(std::span<const RoundPlayer> players)
    {
        for (const RoundPlayer& player : players) {
            ids.push_back(player.id);
            names.emplace_back(player.name);
            avatars.push_back(player.avatarIndex);
            scores.push_back(player.score);
            results.push_back(player.isCorrect);
        }
    }

    std::vector<net::ClientId> ids;
    std::vector<net::FixedString64> names;
    std::vector<int> avatars;
    std::vector<int> scores;
    std::vector<bool> results;
};

} // namespace

void CompetitiveTable::OnStart()
{
    CompetitiveGameManager* rounds = CompetitiveGameManager::Instance();
    if (!rounds)
        return;
    // Without a session, as in the lobby's tutorial, the manager is never spawned and nothing goes to a host.
    rounds->BindView(this);
    // The handlers hold a guarded pointer, because the manager may be destroyed while the boards
    // can still send signals.
    const QPointer<CompetitiveGameManager> manager(rounds);
    if (_selector)
        connect(
            _selector, &CompetitiveRiruZoviSelector::AnswerSubmitted, this,
            [manager](AccountGroup firstGroup, bool firstIsPositive, AccountGroup secondGroup, bool secondIsPositive) {
                // Asked at each answer and not when connecting, so a manager that is spawned after
                // this table has started still gets the answers.
                if (manager && manager->IsSpawned())
                    manager->SubmitAnswer({firstGroup, firstIsPositive}, {secondGroup, secondIsPositive});
            });
    if (_leaderBoard)
        connect(_leaderBoard, &LeaderBoardUI::ContinueClicked, this, [manager] {
            if (manager && manager->IsSpawned())
                manager->RequestNextRound();
        });
}

void CompetitiveTable::OnDestroy()
{
    // The manager must not keep a view that is going away, or its next call would reach a
    // destroyed table.
    if (CompetitiveGameManager* rounds = CompetitiveGameManager::Instance())
        rounds->BindView(nullptr);
}

void CompetitiveTable::ShowBlankCard()
{
    if (_cardUI)
        _cardUI->ShowBlankCard();
}

void CompetitiveTable::ShowDescriptionOnly(const RandomCard& card, std::span<const RoundLine> lines)
{
    if (!_cardUI)
        return;
    // This list lives only until the call returns, which is enough because the card keeps its own
    // copy for the reveal.
    std::vector<ResolvedTransaction> shown;
    for (const RoundLine& line : lines)
        shown.push_back({line.category, line.label, line.group, line.amount});
    _cardUI->ShowDescriptionOnly(card, shown);
}

void CompetitiveTable::ShowReveal(std::optional<AccountGroup> top, std::optional<AccountGroup> bottom)
{
    if (_cardUI)
        _cardUI->ShowReveal(top, bottom);
}

void CompetitiveTable::ResetSelections()
{
    if (_selector)
        _selector->ResetSelections();
}

void CompetitiveTable::SetGridInteractable(bool interactable)
{
    if (_selector)
        _selector->SetInteractable(interactable);
}

void CompetitiveTable::InitLeaderboard(std::span<const RoundPlayer> players)
{
    if (!_leaderBoard)
        return;
    // The arrays must outlive the call that reads them, so they are held in a local; scores and
    // results are filled too but not passed on here.
    const Columns list(players);
    _leaderBoard->Init(list.ids, list.names, list.avatars);
}

void CompetitiveTable::UpdateLeaderboard(std::span<const RoundPlayer> players, int currentRound, int totalRounds)
{
    if (!_leaderBoard)
        return;
    // The whole list goes over at each update, so the board needs no record of what changed since
    // the last one.
    const Columns list(players);
    _leaderBoard->UpdateFull(list.ids, list.names, list.avatars, list.scores, list.results);
    _leaderBoard->UpdateRound(currentRound, totalRounds);
}

void CompetitiveTable::HideLeaderboard()
{
    if (_leaderBoard)
        _leaderBoard->Hide();
}

void CompetitiveTable::ShowResults(std::span<const RoundPlayer> players)
{
    if (!_resultBoard)
        return;
    const Columns list(players);
    _resultBoard->ShowResults(list.ids, list.names, list.avatars, list.scores);
}

void CompetitiveTable::ShowPresence(net::ClientId player, const QString& name, bool isConnected)
{
    // The toast comes before the check for a leaderboard, so players hear of someone leaving or
    // coming back even where there is no board to mark.
    ToastManager::Show(LocalizationManager::GetString(
        isConnected ? GameStrings::ToastPlayerBackFormat : GameStrings::ToastPlayerLeftFormat, {name}));
    if (_leaderBoard)
        _leaderBoard->SetConnected(player, isConnected);
}

void CompetitiveTable::PlayResult(bool isCorrect)
{
    if (!_audio)
        return;
    if (isCorrect)
        _audio->PlayCorrect();
    else
        _audio->PlayWrong();
}

} // namespace brimlet
