// A folder of read-only assets: the content that is compiled into the program, or a folder on disk in its place.

#pragma once

#include <QByteArray>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace brimlet {

class ResourceFolder {
public:
    /// The `content` folder of the project.
    static ResourceFolder Content() { return ResourceFolder(":/content"); }

    explicit ResourceFolder(QString path) : _path(std::move(path)) {}

    ResourceFolder operator/(const QString& folder) const { return ResourceFolder(PathOf(folder)); }

    QString PathOf(const QString& file) const { return _path + '/' + file; }
    QUrl UrlOf(const QString& file) const;
    std::optional<QByteArray> Read(const QString& file) const;

    /// The files that end in `suffix`, without it, in ordinal order.
    QStringList AssetNames(const QString& suffix) const;

    /// The folders within, in ordinal order.
    QStringList FolderNames() const;

private:
    QString _path;
};

} // namespace brimlet
