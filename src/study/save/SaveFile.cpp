/*
 * Keeps one saved game on disk and turns file and parse failures into an empty result or false,
 * with a line in the log. Reading passes the bytes to SaveGameData::FromJson, and writing passes
 * the text of ToJson to DataFolder::ReplaceFile. The object holds just a path, so every call looks
 * at the disk afresh.
 */
#include "study/save/SaveFile.h"

#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"

#include <QFile>

namespace brimlet {

SaveFile::SaveFile() : SaveFile(DataFolder::PathOf(FileName)) {}

SaveFile::SaveFile(QString path) : _path(std::move(path)) {}

bool SaveFile::Exists() const
{
    return QFile::exists(_path);
}

std::optional<SaveGameData> SaveFile::Read() const
{
    QFile file(_path);
    // A missing file is an ordinary case and leaves no log line, so it is told apart before open()
    // could report it as an error.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        Log::Error("[SaveGameManager] Failed to load game progress: " + file.errorString());
        return std::nullopt;
    }
    QString problem;
    std::optional<SaveGameData> data = SaveGameData::FromJson(file.readAll(), &problem);
    if (!data) {
        Log::Error("[SaveGameManager] Failed to parse save game JSON.");
        // Which member is wrong, for whoever reads the log.
        if (!problem.isEmpty())
            Log::Warning("[SaveGameManager] " + problem);
    }
    return data;
}

bool SaveFile::Write(const SaveGameData& data) const
{
    const std::optional<QString> failure = DataFolder::ReplaceFile(_path, data.ToJson());
    if (failure)
        Log::Error("[SaveGameManager] Failed to save game progress: " + *failure);
    return !failure;
}

bool SaveFile::Delete() const
{
    QFile file(_path);
    if (!file.exists())
        return true;
    if (!file.remove()) {
        Log::Error("[SaveGameManager] Failed to delete save file: " + file.errorString());
        return false;
    }
    return true;
}

} // namespace brimlet
