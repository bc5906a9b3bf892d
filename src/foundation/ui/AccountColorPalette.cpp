/*
 * Loads the colours from a JSON resource and looks them up by group name and role.
 */
#include "foundation/ui/AccountColorPalette.h"

#include "platform/engine/ResourceFolder.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace brimlet {

const AccountColorPalette* AccountColorPalette::Instance()
{
    static std::optional<AccountColorPalette> palette;
    if (palette)
        return &*palette;

    // Only a successful read fills the palette, so a missing asset is tried again at the next
    // call.
    const auto asset = ResourceFolder::Content().Read(ResourcePath);
    if (!asset)
        return nullptr;
    palette.emplace();
    const QJsonObject colours = QJsonDocument::fromJson(*asset).object();
    for (const QString& name : colours.keys())
        palette->_tokens[name].value = QColor(colours[name].toString());
    return &*palette;
}

QColor AccountColorPalette::Resolve(std::optional<AccountGroup> group, const QString& role) const
{
    const QString name = group ? NameOf(*group).toLower() : QString();
    // No group and "Text" make the key "unknownText"; a key absent from the asset gives the
    // token's default white.
    return _tokens.value((name.isEmpty() ? "unknown" : name) + role).value;
}

} // namespace brimlet
