// The state of a Study match on this device, as JSON for the driver's `study` command.

#pragma once

#include <QJsonObject>

namespace brimlet {

/// Empty outside a Study match.
QJsonObject StudyState();

} // namespace brimlet
