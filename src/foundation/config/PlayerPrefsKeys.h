// The keys of the preferences store. Players' files hold them, so they never change.

#pragma once

#include <QString>

namespace brimlet::PlayerPrefsKeys {

// These constants name the entries that other code reads and writes through Preferences. The text
// identifies a stored value, not the constant's name, so a constant can be renamed freely while
// its text has to stay. Two constants with the same text would share one entry.
inline constexpr auto MusicVolume = "MusicVolume";
inline constexpr auto SFXVolume = "SFXVolume";
inline constexpr auto FirstTime = "FirstTime";
inline constexpr auto PlayerName = "PlayerName";
inline constexpr auto PlayerGuid = "PlayerGuid";
inline constexpr auto Contest = "Contest";
inline constexpr auto Fullscreen = "Fullscreen";
inline constexpr auto ShowInitialBubble = "ShowInitialBubble";
inline constexpr auto SelectedCharacter = "SelectedCharacter";
inline constexpr auto SelectedCharacterName = "SelectedCharacterName";
inline constexpr auto SelectedLocale = "SelectedLocale";
// Inside this namespace the name hides the enum brimlet::GameMode.
inline constexpr auto GameMode = "GameMode";
inline constexpr auto SessionMode = "SessionMode";
// Holds the mode's number plus one: 1 for Study, 2 for Competitive.
inline constexpr auto PendingTutorialMode = "PendingTutorialMode";
// Not a whole key; StoryDone adds the story's id to it.
inline constexpr auto StoryDonePrefix = "story_done_";
inline constexpr auto LoadSavedGame = "LoadSavedGame";
inline constexpr auto CustomCardsPerYear = "CustomCardsPerYear";
inline constexpr auto CustomRoundsCount = "CustomRoundsCount";
inline constexpr auto EnableStoryCards = "EnableStoryCards";
inline constexpr auto CustomUniqueCards = "CustomUniqueCards";
// The text of this key and the next two differs from the constant's name, so search a preferences
// file for the text.
inline constexpr auto Comp_RoundsCount = "CustomCompetitiveRounds";
inline constexpr auto Comp_TurnTimeout = "CustomCompetitiveRoundTimeout";
inline constexpr auto Comp_MaxPlayers = "CustomCompetitiveMaxPlayers";
inline constexpr auto Comp_SP_RoundsCount = "Comp_SP_RoundsCount";
inline constexpr auto Comp_SP_TurnTimeout = "Comp_SP_TurnTimeout";
inline constexpr auto MP_Study_CardsPerYear = "MP_Study_CardsPerYear";
inline constexpr auto MP_Study_RoundsCount = "MP_Study_RoundsCount";
inline constexpr auto MP_Study_ShowBubbles = "MP_Study_ShowBubbles";
inline constexpr auto MP_Study_MaxPlayers = "MP_Study_MaxPlayers";
inline constexpr auto MP_Study_TurnTimeout = "MP_Study_TurnTimeout";
inline constexpr auto MP_Study_EnableStoryCards = "MP_Study_EnableStoryCards";
inline constexpr auto MP_Study_UniqueCards = "MP_Study_UniqueCards";

// This and Version are plain values, not keys.
inline constexpr int MaxPlayerNameLength = 20;
inline constexpr auto Version = "beta";

inline QString StoryDone(const QString& storyId)
{
    // The id "intro" gives "story_done_intro", so each story has its own entry.
    return StoryDonePrefix + storyId;
}

} // namespace brimlet::PlayerPrefsKeys
