/*
 * Turns the final scores of a match into a podium that is revealed one place at a time.
 * ShowResults() joins the parallel arrays into entries, hides all places and starts AnimateSlots()
 * with the sorted list; that routine walks from the lowest place shown up to the first and waits
 * for each reveal to end. Panel, button and places come from QML and are checked for null before
 * use.
 */
#include "competitive/board/ResultBoardUI.h"

#include "foundation/config/SceneNames.h"
#include "foundation/ui/AvatarDatabase.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Waits.h"

#include <algorithm>

namespace brimlet {

void ResultBoardUI::OnCreate()
{
    BecomeInstance();
    if (_rootPanel)
        _rootPanel->setVisible(false);
    if (_exitButton) {
        // The button's signal is declared in QML, so it is found by name.
        const QMetaObject& button = *_exitButton->metaObject();
        // indexOfSignal() gives -1 for an item without a clicked() signal, and then nothing is
        // connected.
        if (const int clicked = button.indexOfSignal("clicked()"); clicked >= 0)
            connect(_exitButton, button.method(clicked), this,
                    staticMetaObject.method(staticMetaObject.indexOfSlot("OnExitClicked()")));
    }
}

QList<QObject*> ResultBoardUI::PodiumSlots() const
{
    QList<QObject*> places;
    for (const QPointer<ResultUser>& slot : _slots)
        places.append(slot.data());
    return places;
}

// An object that is no ResultUser becomes a null slot instead of being dropped, so the places
// after it keep their rank.
void ResultBoardUI::SetPodiumSlots(const QList<QObject*>& places)
{
    _slots.clear();
    for (QObject* slot : places)
        _slots.emplace_back(qobject_cast<ResultUser*>(slot));
}

std::vector<ResultBoardUI::PlayerFinalEntry> ResultBoardUI::Ranked(std::vector<PlayerFinalEntry> entries)
{
    std::ranges::stable_sort(entries, std::ranges::greater{}, &PlayerFinalEntry::Score);
    return entries;
}

void ResultBoardUI::ShowResults(std::span<const net::ClientId> ids, std::span<const net::FixedString64> names,
                                std::span<const int> avatars, std::span<const int> scores)
{
    if (_rootPanel)
        _rootPanel->setVisible(true);

    std::vector<PlayerFinalEntry> entries;
    for (std::size_t i = 0; i < ids.size(); ++i)
        entries.push_back({i < names.size() ? names[i].ToQString() : QString(), i < avatars.size() ? avatars[i] : 0,
                           i < scores.size() ? scores[i] : 0});

    // AnimateSlots() shows only as many places as there are players, so places left from an
    // earlier showing must go first.
    for (const QPointer<ResultUser>& slot : _slots)
        if (slot && slot->Item())
            slot->Item()->setVisible(false);

    _animation.Stop();
    _animation = StartRoutine(AnimateSlots(Ranked(std::move(entries))));
}

Routine ResultBoardUI::AnimateSlots(std::vector<PlayerFinalEntry> sorted)
{
    // With two players and three places this is 2: rank 2 is revealed, then rank 1, and the third
    // place stays hidden.
    const auto count = static_cast<int>(std::min(sorted.size(), _slots.size()));
    for (int i = count - 1; i >= 0; --i) {
        const QPointer<ResultUser> slot = _slots[static_cast<std::size_t>(i)];
        if (!slot || !slot->Item())
            continue;
        const PlayerFinalEntry& entry = sorted[static_cast<std::size_t>(i)];
        slot->Item()->setVisible(true);
        slot->SetData(i + 1, entry.Name, entry.Score, AvatarDatabase::GetAvatar(entry.AvatarIndex));
        const double height = i < std::ssize(TargetHeights) ? TargetHeights[static_cast<std::size_t>(i)] : StartHeight;
        co_await slot->PlayReveal(StartHeight, height);
        co_await Wait(PauseBetweenPlaces);
    }
}

void ResultBoardUI::OnExitClicked()
{
    SceneManager::Instance().LoadScene(SceneNames::Startup, LoadMode::Single);
}

} // namespace brimlet
