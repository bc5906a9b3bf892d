// The single save slot of a Study game played alone: written at the end of every turn, on the way back to the menu
// and when the application quits; read back when the menu asked for a resumed game; deleted when the game ends. Online
// games and ended games are never saved.
//
// A resumed game books each card exactly once whenever the player left: the card of the interrupted turn is settled
// before it is written, and shown again afterwards without a second booking; a year whose closing was due is closed
// once, after the resume.

#pragma once

#include "study/save/SaveGameData.h"

namespace brimlet {

class GameManager;
class SaveFile;

class SaveGameManager {
public:
    /// Whether the player's slot holds a file.
    static bool SaveExists();
    static void DeleteSave();
    static void DeleteSave(const SaveFile& slot);

    /// Writes the match's slot; nothing online, for an ended game, or without a current player.
    static void SaveGame(GameManager* gameManager);
    /// True when the game was resumed. A file that cannot be used is logged and leaves the match as it was.
    static bool LoadGame(GameManager* gameManager);

    /// The record that SaveGame would write; nothing when it would write none.
    static std::optional<SaveGameData> Collect(GameManager& gameManager);
    /// Applies a record that has been checked whole.
    static bool Apply(GameManager& gameManager, SaveGameData data);
};

} // namespace brimlet
