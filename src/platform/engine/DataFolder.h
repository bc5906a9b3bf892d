// The folder that keeps the player's files between runs.

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace brimlet::DataFolder {

/// The path of a file in `$XDG_DATA_HOME/brimlet`.
QString PathOf(const QString& fileName);

/// Replaces the file whole or not at all, making its folder if need be. Gives the reason when it failed.
[[nodiscard]] std::optional<QString> ReplaceFile(const QString& path, const QByteArray& content);

} // namespace brimlet::DataFolder
