// The state of a quiz on this device, as JSON for the driver's `quiz` command, and the calls that a modified game
// could make to its host.

#pragma once

#include <QJsonObject>

namespace brimlet {

/// Empty outside a quiz. This device's client, the lines of the round's card as it shows them, and on the host the
/// round, whether it is open, and every player's score.
QJsonObject QuizState();

/// From a guest: an answer with a group that the game does not know, a malformed answer, and a request for the next
/// round. Gives how many were sent.
QJsonObject SendHostileAnswers();

} // namespace brimlet
