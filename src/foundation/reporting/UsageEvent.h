// An anonymous usage event of the game: a fixed name and its parameters. Recording hands it to the analytics service,
// which sends it only while the player consents and drops it otherwise.

#pragma once

#include "platform/engine/Time.h"
#include "platform/online/Analytics.h"

namespace brimlet {

class UsageEvent {
public:
    /// A Study game starts with a player on this device.
    static constexpr auto GameStartedCustom = "game_started_custom";

    explicit UsageEvent(QString name) : _name(std::move(name)) {}

    void Record() const;

protected:
    void SetParameter(const QString& name, online::UsageValue value) { _parameters[name] = std::move(value); }

private:
    QString _name;
    online::UsageParameters _parameters;
};

/// A Study game ends: won, lost, or left when the application quits.
class GameFinishedEvent : public UsageEvent {
public:
    GameFinishedEvent() : UsageEvent("game_finished") {}
    using UsageEvent::Record;

    /// In whole seconds, truncated.
    void SetPlayTimeSeconds(Seconds playTime)
    {
        SetParameter("play_time_seconds",
                     static_cast<qint64>(std::chrono::duration_cast<std::chrono::seconds>(playTime).count()));
    }
    void SetWon(bool won) { SetParameter("won", won); }
    void SetCompleted(bool completed) { SetParameter("completed", completed); }

    /// Records the end of the game of the scene on screen, played for as long as that scene has been loaded.
    static void Record(bool won, bool completed);
};

class TutorialStartedEvent : public UsageEvent {
public:
    TutorialStartedEvent() : UsageEvent("tutorial_started") {}
};

} // namespace brimlet
