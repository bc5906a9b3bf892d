/*
 * Turns the names of assets into paths, URLs, bytes and sorted listings, through Qt calls that
 * read compiled-in resources and folders on disk alike.
 */
#include "platform/engine/ResourceFolder.h"

#include <QDir>
#include <QFile>

namespace brimlet {

QUrl ResourceFolder::UrlOf(const QString& file) const
{
    // A path in the compiled-in resources starts with a colon, so ':/content' and 'a.qml' give
    // 'qrc:/content/a.qml'.
    return _path.startsWith(':') ? QUrl("qrc" + PathOf(file)) : QUrl::fromLocalFile(PathOf(file));
}

std::optional<QByteArray> ResourceFolder::Read(const QString& file) const
{
    QFile asset(PathOf(file));
    if (!asset.open(QIODevice::ReadOnly))
        return std::nullopt;
    return asset.readAll();
}

QStringList ResourceFolder::AssetNames(const QString& suffix) const
{
    QStringList names = QDir(_path).entryList({'*' + suffix}, QDir::Files, QDir::Unsorted);
    for (QString& name : names)
        name.chop(suffix.size());
    names.sort();
    return names;
}

QStringList ResourceFolder::FolderNames() const
{
    QStringList names = QDir(_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    names.sort();
    return names;
}

} // namespace brimlet
