/*
 * Forwards events to the analytics service; the static Record builds a finished-game event, fills
 * in its three parameters and sends it through the inherited Record.
 */
#include "foundation/reporting/UsageEvent.h"

#include "foundation/network/Services.h"
#include "platform/engine/SceneManager.h"

namespace brimlet {

void UsageEvent::Record() const
{
    Services::Online().Usage().RecordEvent(_name, _parameters);
}

void GameFinishedEvent::Record(bool won, bool completed)
{
    GameFinishedEvent finished;
    finished.SetPlayTimeSeconds(SceneManager::Instance().TimeSinceSceneLoad());
    finished.SetWon(won);
    finished.SetCompleted(completed);
    finished.Record();
}

} // namespace brimlet
