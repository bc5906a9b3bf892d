// The moves at a Study table that a player's hand takes: those that a click would make and that have stood in one
// place for a moment, so that nothing is clicked while it is still sliding in.
#pragma once

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <map>
#include <utility>

namespace brimlet {

/// What a player at the table may click, in the order a player looks for it.
inline const QStringList kMoves{"NotifyCurrentStep", "yesChoiceButton", "noChoiceButton",
                                "closePopupButton",  "nextRoundButton", "drawCardButton"};

class StillMoves {
public:
    /// How long a button stands in the same place before it is clicked, as a player's hand waits for it.
    static constexpr int kStillMs = 80;

    /// One look at the screen, as the driver lists it.
    struct Look {
        /// The moves that a click would make now, in the order of kMoves.
        QStringList ready;
        /// Those of them that have stood still for long enough.
        QStringList still;
    };

    Look Take(const QJsonObject& shown)
    {
        std::map<QString, QJsonValue> places;
        for (const QJsonValue item : shown["items"].toArray()) {
            const QString name = item["name"].toString();
            if (kMoves.contains(name) && item["clickable"].toBool() && !places.contains(name))
                places[name] = item["rect"];
        }
        std::erase_if(_since, [&](const auto& entry) { return !places.contains(entry.first); });
        Look look;
        for (const QString& move : kMoves) {
            if (!places.contains(move))
                continue;
            look.ready.append(move);
            auto [since, isNew] = _since.try_emplace(move);
            if (isNew || since->second.first != places[move]) {
                since->second.first = places[move];
                since->second.second.start();
            } else if (since->second.second.elapsed() >= kStillMs) {
                look.still.append(move);
            }
        }
        return look;
    }

    /// After a click the table moves on: every button has to stand still anew.
    void Forget() { _since.clear(); }

private:
    std::map<QString, std::pair<QJsonValue, QElapsedTimer>> _since;
};

} // namespace brimlet
