#include "platform/engine/DataFolder.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace brimlet::DataFolder {

QString PathOf(const QString& fileName)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/brimlet/" + fileName;
}

std::optional<QString> ReplaceFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());

    // Unbuffered, because commit() does not notice when its own last flush fails.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(content) == content.size() &&
        file.commit())
        return std::nullopt;
    return file.errorString();
}

} // namespace brimlet::DataFolder
