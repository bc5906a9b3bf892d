/*
 * Keeps a ranked list of players and animates its changes. Init stores the match's roster and
 * builds the rows; UpdateFull then merges new totals, sorts, restacks the row items and slides
 * them from their old places to the new ones. While rows slide, _isLayoutOn is false, so that
 * Layout leaves them alone until the _relayout alarm calls TurnLayoutOn. A demonstration borrows
 * the same rows and leaves _roster untouched for the rebuild at its end.
 */
#include "competitive/board/LeaderBoardUI.h"

#include "foundation/localization/LocalizationManager.h"
#include "foundation/network/NetworkManagerSingleton.h"
#include "foundation/ui/AvatarDatabase.h"
#include "platform/engine/Template.h"

#include <algorithm>

namespace brimlet {

namespace {

/// The name of a new row: the one sent, or the default name and the id when none is.
QString NameAt(std::span<const net::FixedString64> names, std::size_t i, net::ClientId id)
{
    // A list shorter than the ids counts as an empty name for the players past its end.
    if (i < names.size() && !names[i].IsEmpty())
        return names[i].ToQString();
    return QStringLiteral("%1 %2").arg(LocalizationManager::GetString("DefaultPlayerName"), QString::number(id));
}

} // namespace

void LeaderBoardUI::OnCreate()
{
    BecomeInstance();
    SetShown(false);
    if (_continueButton) {
        // The button's signal is declared in QML, so it is found by name.
        const QMetaObject& button = *_continueButton->metaObject();
        // A button without this signal stays unconnected. The slot is also looked up by its text,
        // so renaming OnContinueClicked means changing the string too.
        if (const int clicked = button.indexOfSignal("clicked()"); clicked >= 0)
            connect(_continueButton, button.method(clicked), this,
                    staticMetaObject.method(staticMetaObject.indexOfSlot("OnContinueClicked()")));
    }
}

void LeaderBoardUI::SetShown(bool isShown)
{
    if (Item())
        Item()->setVisible(isShown);
}

void LeaderBoardUI::Init(std::span<const net::ClientId> clientIds, std::span<const net::FixedString64> names,
                         std::span<const int> avatars)
{
    // Copies the lists, because spans don't own their data and EndDemonstration needs it later.
    // During a demonstration this is all that happens.
    _roster = {{clientIds.begin(), clientIds.end()}, {names.begin(), names.end()}, {avatars.begin(), avatars.end()}};
    if (!_isDemonstrating)
        Build(clientIds, names, avatars);
}

void LeaderBoardUI::Build(std::span<const net::ClientId> clientIds, std::span<const net::FixedString64> names,
                          std::span<const int> avatars)
{
    Clear();
    // Read before the board is shown for the build, so that a hidden board can be hidden again
    // afterwards.
    const bool wasShown = Item() && Item()->isVisible();
    SetShown(true);

    for (std::size_t i = 0; i < clientIds.size(); ++i) {
        const net::ClientId id = clientIds[i];
        AddRow(id, NameAt(names, i, id), AvatarDatabase::GetAvatar(i < avatars.size() ? avatars[i] : 0));
    }
    Layout();

    if (!wasShown)
        SetShown(false);
}

void LeaderBoardUI::AddRow(net::ClientId id, const QString& name, const QUrl& avatar)
{
    _orderedIds.push_back(id);
    QQuickItem* item = _container ? Instantiate(_rowTemplate, _container, this) : nullptr;
    auto* user = item ? item->findChild<LeaderUser*>() : nullptr;
    // A player whose row could not be made is still recorded, with null pointers; the code that
    // moves or fills rows tests for them.
    _players[id] = {item, user, name};
    // Added only when missing, so an id has one score and keeps its first place in _scores, which
    // settles ties.
    if (std::ranges::find(_scores, id, &std::pair<net::ClientId, int>::first) == _scores.end())
        _scores.emplace_back(id, 0);
    if (user)
        user->SetData(avatar, name, {}, 0);
}

void LeaderBoardUI::UpdateFull(std::span<const net::ClientId> ids, std::span<const net::FixedString64> names,
                               std::span<const int> avatars, std::span<const int> scores,
                               const std::vector<bool>& results)
{
    if (_players.empty())
        Init(ids, names, avatars);

    // Taken before the moves are killed and before rows are added: a row caught in mid-slide
    // starts again from where it is seen, and a new player has no old place to slide from.
    const std::map<net::ClientId, qreal> oldPositions = Positions();
    for (const TweenHandle& move : _moves)
        move.Kill();
    _moves.clear();

    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (_players.contains(ids[i]))
            continue;
        AddRow(ids[i], NameAt(names, i, ids[i]), AvatarDatabase::GetAvatar(i < avatars.size() ? avatars[i] : 0));
    }
    // Stops at the shorter list; a player without a sent score keeps the total already held.
    for (std::size_t i = 0; i < ids.size() && i < scores.size(); ++i) {
        auto entry = std::ranges::find(_scores, ids[i], &std::pair<net::ClientId, int>::first);
        if (entry == _scores.end())
            _scores.emplace_back(ids[i], scores[i]);
        else
            entry->second = scores[i];
    }

    // Sorts a copy, so that _scores keeps its order of first adding and the stable sort can fall
    // back on it. Totals of A 10, B 30, C 30 give B, C, A.
    std::vector<std::pair<net::ClientId, int>> sorted = _scores;
    std::ranges::stable_sort(sorted, std::ranges::greater{}, &std::pair<net::ClientId, int>::second);

    // No ranks yet means that there is nothing to compare with: nobody counts as an overtaker and
    // no row slides.
    const bool isFirstUpdate = _ranks.empty();
    std::vector<net::ClientId> overtakers;
    for (std::size_t p = 0; p < sorted.size(); ++p) {
        const net::ClientId id = sorted[p].first;
        const int position = static_cast<int>(p);
        // Position 0 is the top, so a smaller number is a climb: going from 2 to 0 makes an
        // overtaker. A player without an earlier rank is left out.
        if (!isFirstUpdate && _ranks.contains(id) && position < _ranks[id])
            overtakers.push_back(id);
        _ranks[id] = position;
    }

    int childIndex = 0;
    for (const auto& [id, score] : sorted) {
        const auto row = _players.find(id);
        if (row == _players.end() || !row->second.item)
            continue;
        // For a player not in the list the avatar stays an empty URL, which SetData takes as "keep
        // the picture".
        const auto found = std::ranges::find(ids, id);
        QUrl avatar;
        bool isCorrect = false;
        // A row keeps the name it shows unless it is sent another: one that left is still someone.
        QString& name = row->second.name;
        if (found != ids.end()) {
            const auto k = static_cast<std::size_t>(found - ids.begin());
            if (k < names.size() && !names[k].IsEmpty())
                name = names[k].ToQString();
            if (k < avatars.size())
                avatar = AvatarDatabase::GetAvatar(avatars[k]);
            isCorrect = k < results.size() && results[k];
        }
        if (LeaderUser* user = row->second.user)
            user->SetData(avatar, name, isCorrect ? user->CorrectSprite() : user->WrongSprite(), score);

        QQuickItem* item = row->second.item;
        // Read again for each row, since stackBefore changes the order. The first childIndex
        // children are already right: to turn A, B, C into B, C, A, the first step gives B, A, C,
        // the second B, C, A, and the third changes nothing.
        const QList<QQuickItem*> children = _container->childItems();
        if (childIndex < children.size() && children[childIndex] != item)
            item->stackBefore(children[childIndex]);
        item->setObjectName(QStringLiteral("leaderRow%1").arg(childIndex));
        ++childIndex;
    }

    // An alarm left from the last update would cut the new slides short, and Layout does nothing
    // while the flag is off. Both are reset so that the rows' final places can be measured.
    _relayout.Cancel();
    _isLayoutOn = true;
    Layout();
    const std::map<net::ClientId, qreal> newPositions = Positions();

    if (!isFirstUpdate) {
        _isLayoutOn = false;
        for (const auto& [id, row] : _players) {
            if (!row.item || !oldPositions.contains(id))
                continue;
            const bool isOvertaker = std::ranges::find(overtakers, id) != overtakers.end();
            // Layout has already put the row at its goal, so it goes back before the slide. With
            // rows 40 high and 10 apart, a climb from third to first is set back to 100 and slides
            // to 0.
            row.item->setY(oldPositions.at(id));
            Tween move = isOvertaker
                             ? Tween::To(row.item, "y", newPositions.at(id), OvertakerMoveDuration)
                                   .Ease(QEasingCurve::OutBack)
                                   .OnComplete([user = row.user] {
                                       // The guarded pointer turns null if the row is destroyed
                                       // before the slide ends.
                                       if (user)
                                           user->PlayOvertakeEffect();
                                   })
                             : Tween::To(row.item, "y", newPositions.at(id), MoveDuration).Ease(QEasingCurve::OutCubic);
            _moves.push_back(std::move(move).Play(row.item));
        }
        // The delay is longer than the longest move, 0.95 s against 0.75 s, so at normal speed the
        // rows have arrived before the layout takes over.
        _relayout = Clock::Instance().After(RelayoutDelay, TimeBase::Real, [this] { TurnLayoutOn(); });
    }

    SetShown(true);
    if (_continueButton) {
        const net::NetworkManager* manager = NetworkManagerSingleton::Manager();
        _continueButton->setVisible(manager && manager->IsListening() && manager->IsServer());
    }
}

void LeaderBoardUI::ShowDemonstration(std::span<const net::ClientId> ids, std::span<const net::FixedString64> names,
                                      std::span<const int> avatars, std::span<const int> scores,
                                      const std::vector<bool>& results)
{
    // Set before UpdateFull shows the board, so that a click on continue is already ignored. Build
    // is called directly because Init would replace the saved roster.
    _isDemonstrating = true;
    // The rows of the players that the board may already hold would otherwise stay beside the shown ones.
    Build(ids, names, avatars);
    // Build has emptied _ranks, so this counts as a first update and the rows appear in order
    // without sliding.
    UpdateFull(ids, names, avatars, scores, results);
}

void LeaderBoardUI::EndDemonstration()
{
    if (!std::exchange(_isDemonstrating, false))
        return;
    // Hidden before the rebuild, because Build restores the visibility that it finds. The players'
    // rows return with a score of 0 until the next UpdateFull.
    Hide();
    Build(_roster.ids, _roster.names, _roster.avatars);
}

void LeaderBoardUI::TurnLayoutOn()
{
    // A move that the game's time scale has slowed ends here, its celebration included.
    for (const TweenHandle& move : _moves)
        move.Complete();
    _moves.clear();
    _isLayoutOn = true;
    Layout();
}

void LeaderBoardUI::UpdateRound(int current, int total)
{
    if (_roundCounterText)
        _roundCounterText->setProperty("text", QStringLiteral("%1 / %2").arg(current).arg(total));
}

void LeaderBoardUI::Hide()
{
    SetShown(false);
}

void LeaderBoardUI::SetConnected(net::ClientId id, bool isConnected)
{
    LeaderUser* user = RowOf(id);
    if (!user)
        return;
    if (isConnected)
        user->ShowConnected();
    else
        user->IsnotConnect();
}

LeaderUser* LeaderBoardUI::RowOf(net::ClientId id) const
{
    const auto row = _players.find(id);
    // Null for an unknown id and also for a known one whose row has been destroyed.
    return row == _players.end() ? nullptr : row->second.user.data();
}

void LeaderBoardUI::OnContinueClicked()
{
    if (!_isDemonstrating)
        emit ContinueClicked();
}

void LeaderBoardUI::Clear()
{
    // Moves and alarm are stopped before the rows go, so that neither acts on the rows built next.
    for (const TweenHandle& move : _moves)
        move.Kill();
    _moves.clear();
    _relayout.Cancel();
    _isLayoutOn = true;
    if (_container) {
        // A copy of the list, since taking a child from its parent changes the container's own.
        const QList<QQuickItem*> children = _container->childItems();
        for (QQuickItem* child : children) {
            Component::Destroy(child);
            child->setParentItem(nullptr); // so that the new rows stack from the top at once
        }
    }
    _players.clear();
    _orderedIds.clear();
    _scores.clear();
    _ranks.clear();
}

void LeaderBoardUI::Layout()
{
    if (!_container || !_isLayoutOn)
        return;
    qreal y = 0;
    for (QQuickItem* child : _container->childItems()) {
        child->setY(y);
        y += child->height() + _rowSpacing;
    }
    // The last row's spacing is taken off again: three rows of 40 with 10 between stand at 0, 50
    // and 100, and the height is 140. An empty container would give -10, hence the floor of 0.
    _container->setImplicitHeight(std::max<qreal>(0, y - _rowSpacing));
}

std::map<net::ClientId, qreal> LeaderBoardUI::Positions() const
{
    std::map<net::ClientId, qreal> positions;
    // Rows without an item have no position. UpdateFull checks for the item before it calls at(),
    // which throws on a missing id.
    for (const auto& [id, row] : _players)
        if (row.item)
            positions[id] = row.item->y();
    return positions;
}

} // namespace brimlet
