// The flag that stands for each language, found by the language's code.

#pragma once

#include "platform/engine/ResourceFolder.h"

#include <QStringList>
#include <QUrl>

#include <optional>

namespace brimlet {

struct LocaleFlagDatabase {
    /// Reads the names of the flags in content/pictures/Flags, once in a run.
    static void Load();
    /// Takes the flags of another folder from now on.
    static void Load(const ResourceFolder& folder);

    /// The picture of the language's flag; an empty address when there is none.
    static QUrl GetFlag(const QString& code);

    /// The first of the names that equals the code, ignoring case. An empty code has none.
    static std::optional<QString> FindFlagName(const QStringList& names, const QString& code);
};

} // namespace brimlet
