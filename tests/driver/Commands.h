// The commands of the driver's protocol.

#pragma once

#include <QJsonObject>

namespace brimlet {

/// Carries out one line, and gives `{"ok":true,…}` or `{"ok":false,"error":"…"}`.
QJsonObject RunCommand(const QString& line);

} // namespace brimlet
