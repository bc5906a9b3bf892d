// What the benchmarks that play the game share: a player's hand that looks at the real window now and then, clicks
// what has stood still and types, and the way from the first start to the table of a new game alone.

#pragma once

#include <QElapsedTimer>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace brimlet::bench {

/// What the player can do next on the table, in the order a player would look for it.
inline const QStringList kMoves{"closePopupButton", "yesChoiceButton", "noChoiceButton", "drawCardButton",
                                "NotifyCurrentStep"};

/// The named item that a click would reach, if one is shown; unlike the driver's listing it leaves the layouts alone,
/// so that their work stays in the pictures that are timed.
QQuickItem* ClickableItem(const QString& name);

[[noreturn]] void Fail(const std::string& reason);

class Hand {
public:
    Hand() { _sinceStart.start(); }

    /// Glances until the condition holds.
    void WaitUntil(const char* what, const std::function<bool()>& condition);

    /// The first of the names that can be clicked, once it has stood still since the last glance.
    std::optional<QString> Ready(const QStringList& names);

    void Click(const QString& name);
    void Type(const QString& text);

    double Seconds() const { return static_cast<double>(_sinceStart.elapsed()) / 1000; }

private:
    QElapsedTimer _sinceStart;
    std::map<QString, QRectF> _lastRects;
};

/// Unless the environment says otherwise, the window is offscreen, Qt Quick draws in software and the sound is silent.
void UseQuietOffscreenWindow();

/// Lets the game run until the player looks again.
void Glance();

/// From the first start, through the questions of the first run and the start menu, to the table of a new game alone.
void GoToTheTable(Hand& hand);

/// From the main menu to the table of a new game alone, or to the offer of the tutorial that a first game makes.
void StartAGame(Hand& hand);

enum class Until { YearClosed, GameOver };

/// Plays cards until the first year has been closed and the second can begin, or until the game is over and its end
/// screen offers the way to the menu. Gives the number of cards played.
int Play(Hand& hand, Until until);

} // namespace brimlet::bench
