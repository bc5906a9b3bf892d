/*
 * Numbers the SVG pictures of a resource folder by their sorted names and translates between
 * index, name and address.
 */
#include "foundation/ui/AvatarDatabase.h"

#include "platform/engine/ResourceFolder.h"

#include <algorithm>

namespace brimlet {

namespace {

ResourceFolder Folder()
{
    return ResourceFolder::Content() / "pictures/Avatars";
}

const QStringList& Names()
{
    // Read and sorted once, at the first call, so the indices stay fixed for the rest of the run.
    static const QStringList names = [] {
        QStringList found = Folder().AssetNames(".svg");
        found.sort(Qt::CaseInsensitive);
        return found;
    }();
    return names;
}

} // namespace

int AvatarDatabase::Count()
{
    return static_cast<int>(Names().size());
}

QString AvatarDatabase::GetAvatarName(int index)
{
    // The empty case is taken first, since clamp needs an upper bound of at least 0.
    return Names().isEmpty() ? QString() : Names()[std::clamp(index, 0, Count() - 1)];
}

QUrl AvatarDatabase::GetAvatarByName(const QString& name)
{
    return Names().contains(name) ? Folder().UrlOf(name + ".svg") : QUrl();
}

int AvatarDatabase::GetIndexByName(const QString& name, int fallbackIndex)
{
    return Names().contains(name) ? static_cast<int>(Names().indexOf(name)) : fallbackIndex;
}

} // namespace brimlet
