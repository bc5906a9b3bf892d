// The state of a Study match on this device, as JSON for the driver's `study` command.

#pragma once

#include <QJsonObject>

namespace brimlet {

/// Empty outside a Study match.
QJsonObject StudyState();

/// From a guest: calls out of turn, to other players' objects, with broken arguments and with contents that name no
/// account, as a modified game could send them. Gives how many were sent.
QJsonObject SendHostileCalls();

} // namespace brimlet
