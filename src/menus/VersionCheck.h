// The rules of the check for a newer version: where the server's reply names the latest version, and how long to wait
// for that reply.

#pragma once

#include "platform/engine/Time.h"

#include <QString>

#include <optional>

namespace brimlet {

/// The text in quotes that follows the first "version" key, found by a plain search so that a reply need not be
/// well-formed JSON; nothing when there is none or it is blank.
std::optional<QString> ParseVersionReply(QStringView reply);

/// Whole seconds, halves to even, and never below zero.
Seconds VersionCheckTimeout(float seconds);

} // namespace brimlet
