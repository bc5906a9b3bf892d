// The one slot that keeps a Study game played alone, "brimlet_save.json" in the player's data folder. Writing replaces
// the file whole or leaves the previous one; reading gives back a record only when the whole file is sound.

#pragma once

#include "study/save/SaveGameData.h"

namespace brimlet {

class SaveFile {
public:
    static constexpr auto FileName = "brimlet_save.json";

    /// The player's slot.
    SaveFile();
    explicit SaveFile(QString path);

    bool Exists() const;

    /// Nothing when there is no file, or when it cannot be read or is damaged; the last two are logged.
    std::optional<SaveGameData> Read() const;

    /// Replaces the file atomically. A failure is logged, keeps the previous file and gives false.
    bool Write(const SaveGameData& data) const;

    /// Removes the file when there is one. A failure is logged and gives false.
    bool Delete() const;

    const QString& Path() const { return _path; }

private:
    QString _path;
};

} // namespace brimlet
