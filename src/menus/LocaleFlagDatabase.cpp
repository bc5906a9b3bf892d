/*
 * Answers a language code with the address of an SVG picture, from a folder and its list of names
 * that are read at the first request and then shared by the whole run.
 */
#include "menus/LocaleFlagDatabase.h"

#include <algorithm>

namespace brimlet {

namespace {

struct Flags {
    ResourceFolder folder;
    QStringList names;
};

std::optional<Flags>& Loaded()
{
    static std::optional<Flags> flags;
    return flags;
}

} // namespace

void LocaleFlagDatabase::Load()
{
    if (!Loaded())
        Load(ResourceFolder::Content() / "pictures/Flags");
}

void LocaleFlagDatabase::Load(const ResourceFolder& folder)
{
    // Folder and names are replaced together, because GetFlag builds the address from the folder
    // in which the name was found.
    Loaded().emplace(folder, folder.AssetNames(".svg"));
}

QUrl LocaleFlagDatabase::GetFlag(const QString& code)
{
    Load();
    const std::optional<QString> name = FindFlagName(Loaded()->names, code);
    return name ? Loaded()->folder.UrlOf(*name + ".svg") : QUrl();
}

std::optional<QString> LocaleFlagDatabase::FindFlagName(const QStringList& names, const QString& code)
{
    if (code.isEmpty())
        return std::nullopt;
    const auto found =
        std::ranges::find_if(names, [&](const QString& name) { return name.compare(code, Qt::CaseInsensitive) == 0; });
    return found != names.end() ? std::optional(*found) : std::nullopt;
}

} // namespace brimlet
