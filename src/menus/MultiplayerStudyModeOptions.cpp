/*
 * Fills, corrects and stores the two fields that an online Study game adds to the inherited ones,
 * all under preference keys of their own. The same end-of-edit handlers run when the player leaves
 * a field and again from SaveSettings. ConfirmAndStart saves first and creates the lobby second,
 * so the lobby is made with the new values already stored.
 */
#include "menus/MultiplayerStudyModeOptions.h"

#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/ui/ToastManager.h"
#include "menus/OptionRules.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "sessions/LobbyScript.h"

#include <cmath>

namespace brimlet {

namespace {

QString TextOf(const QQuickItem* field)
{
    return field->property("text").toString();
}

void Warn(const char* key)
{
    ToastManager::ShowWarning(LocalizationManager::GetString(key));
}

} // namespace

StudyModeOptions::Keys MultiplayerStudyModeOptions::OptionKeys() const
{
    // The values fill the members of Keys by position, so their order here has to follow the order
    // in which Keys declares them.
    return {PlayerPrefsKeys::MP_Study_CardsPerYear, PlayerPrefsKeys::MP_Study_RoundsCount,
            PlayerPrefsKeys::MP_Study_ShowBubbles, PlayerPrefsKeys::MP_Study_EnableStoryCards,
            PlayerPrefsKeys::MP_Study_UniqueCards};
}

void MultiplayerStudyModeOptions::OnEnable()
{
    StudyModeOptions::OnEnable();
    const Preferences& preferences = Preferences::Instance();
    // A first-time host sees 4 players and a turn of 20 seconds; the latter equals kShortestTurn,
    // so it passes its own check.
    if (_maxPlayersInput)
        _maxPlayersInput->setProperty("text",
                                      QString::number(preferences.GetInt(PlayerPrefsKeys::MP_Study_MaxPlayers, 4)));
    if (_turnTimeoutInput)
        _turnTimeoutInput->setProperty(
            "text", NumberFieldText(preferences.GetFloat(PlayerPrefsKeys::MP_Study_TurnTimeout, 20)));
}

void MultiplayerStudyModeOptions::OnMaxPlayersEndEdit(const QString& text)
{
    const std::optional<int> players = ReadWholeNumber(text);
    // Text that is no number is left as typed, without a warning.
    if (!IsEnabled() || !players)
        return;
    const int fitted = FitPlayers(*players);
    if (fitted == *players)
        return;
    _maxPlayersInput->setProperty("text", QString::number(fitted));
    Warn(GameStrings::ValidationPlayersRange);
}

void MultiplayerStudyModeOptions::OnTimeoutEndEdit(const QString& text)
{
    const std::optional<float> seconds = ReadNumber(text);
    if (!IsEnabled() || !seconds)
        return;
    const float fitted = std::max(*seconds, kShortestTurn);
    // The tolerance scales with the value, so rounding noise raises no warning. A typed 12 is
    // raised to 20, and the difference of 8 far exceeds the tolerance of 0.00002, so the field is
    // rewritten. A typed 35 stays 35 and ends here.
    if (std::abs(fitted - *seconds) <= 1e-6F * std::max(std::abs(fitted), std::abs(*seconds)))
        return;
    _turnTimeoutInput->setProperty("text", WholeNumberText(fitted));
    Warn(GameStrings::ValidationTimeoutMin);
}

void MultiplayerStudyModeOptions::SaveSettings()
{
    // The player may confirm while a field is still being edited, so the handlers run here once
    // more. They may rewrite the text, which is why the values are read from the fields only
    // afterwards.
    if (_maxPlayersInput)
        OnMaxPlayersEndEdit(TextOf(_maxPlayersInput));
    if (_turnTimeoutInput)
        OnTimeoutEndEdit(TextOf(_turnTimeoutInput));
    StudyModeOptions::SaveSettings();
    Preferences& preferences = Preferences::Instance();
    // An absent field or unreadable text gives no value, and the number stored earlier remains.
    if (const std::optional<int> players = _maxPlayersInput ? ReadWholeNumber(TextOf(_maxPlayersInput)) : std::nullopt)
        preferences.SetInt(PlayerPrefsKeys::MP_Study_MaxPlayers, *players);
    if (const std::optional<float> seconds = _turnTimeoutInput ? ReadNumber(TextOf(_turnTimeoutInput)) : std::nullopt)
        preferences.SetFloat(PlayerPrefsKeys::MP_Study_TurnTimeout, *seconds);
    preferences.Save();
}

void MultiplayerStudyModeOptions::CloseSettings()
{
    if (QQuickItem* panel = Item())
        panel->setVisible(false);
}

void MultiplayerStudyModeOptions::ConfirmAndStart()
{
    SaveSettings();
    if (LobbyScript* lobby = LobbyScript::Find())
        lobby->CreateLobby();
    else
        Log::Error("[MultiplayerStudyModeOptions] LobbyScript not found.");
}

} // namespace brimlet
