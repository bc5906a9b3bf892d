/*
 * Fills the option fields from the preferences when the panel is enabled, and checks, corrects and
 * stores them when editing ends. The base class does this for rounds and seconds and asks its
 * subclasses for the preference keys, so online and solo options share the code but not the
 * values. SaveSettings runs the same checks over the present texts before storing them, and
 * ConfirmAndStart calls it ahead of creating the lobby.
 */
#include "menus/CompetitiveModeOptions.h"

#include "competitive/rounds/CompetitiveGameManager.h"
#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/ui/ToastManager.h"
#include "menus/OptionRules.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "sessions/LobbyScript.h"

#include <algorithm>

namespace brimlet {

namespace {

// Needs an existing field, which the callers check first.
QString TextOf(const QQuickItem* field)
{
    return field->property("text").toString();
}

// Skips a field that is not set, so a panel may leave one out.
void Show(QQuickItem* field, const QString& text)
{
    if (field)
        field->setProperty("text", text);
}

void Warn(const char* key, const QVariantList& arguments = {})
{
    ToastManager::ShowWarning(LocalizationManager::GetString(key, arguments));
}

} // namespace

void CompetitiveModeOptionsBase::OnEnable()
{
    const Preferences& preferences = Preferences::Instance();
    // With nothing stored yet the fields show 10 rounds and 15 seconds.
    Show(_roundsInput, QString::number(preferences.GetInt(RoundsCountKey(), kDefaultRounds)));
    Show(_timeoutInput, NumberFieldText(preferences.GetFloat(TurnTimeoutKey(), kDefaultSeconds)));
}

int CompetitiveModeOptionsBase::FitToCards(int rounds)
{
    const int cards = CompetitiveGameManager::GetMaxUniqueCards();
    // A card count of zero or less sets no limit. With 8 cards, 10 rounds become 8 and the player
    // is warned, while 8 or fewer pass unchanged.
    if (cards <= 0 || cards >= rounds)
        return rounds;
    Show(_roundsInput, QString::number(cards));
    Warn(GameStrings::ValidationUniqueCardsMax, {cards});
    return cards;
}

void CompetitiveModeOptionsBase::OnRoundsEndEdit(const QString& text)
{
    const std::optional<int> typed = ReadWholeNumber(text);
    // Text that does not read as a whole number changes neither the field nor the stored value.
    if (!IsEnabled() || !typed)
        return;
    int rounds = std::max(1, *typed);
    if (*typed <= 0) {
        Show(_roundsInput, QString::number(rounds));
        Warn(GameStrings::ValidationRoundsMin);
    }
    // Fitted after the lower bound. The result stays at least 1, because FitToCards only ever
    // lowers to a positive card count.
    rounds = FitToCards(rounds);
    Preferences& preferences = Preferences::Instance();
    preferences.SetInt(RoundsCountKey(), rounds);
    preferences.Save();
}

void CompetitiveModeOptionsBase::OnTimeoutEndEdit(const QString& text)
{
    const std::optional<float> typed = ReadNumber(text);
    if (!IsEnabled() || !typed)
        return;
    // An entry of 12 is raised to 15, shown and warned about; 20.5 is stored as typed.
    const float seconds = std::max(*typed, kShortestRound);
    if (*typed < kShortestRound) {
        Show(_timeoutInput, WholeNumberText(seconds));
        Warn(GameStrings::ValidationCompTimeoutMin);
    }
    Preferences& preferences = Preferences::Instance();
    preferences.SetFloat(TurnTimeoutKey(), seconds);
    preferences.Save();
}

void CompetitiveModeOptionsBase::SaveSettings()
{
    // A field that is still being edited, as when Start is clicked straight after typing, has not been checked yet.
    // Checking twice changes nothing.
    if (_roundsInput)
        OnRoundsEndEdit(TextOf(_roundsInput));
    if (_timeoutInput)
        OnTimeoutEndEdit(TextOf(_timeoutInput));

    // The handlers above do nothing while the component is not enabled, so the fields are read
    // once more and stored even then. After a correction the text already holds the fitted number,
    // so the same warning does not appear twice.
    Preferences& preferences = Preferences::Instance();
    if (_roundsInput)
        if (const std::optional<int> rounds = ReadWholeNumber(TextOf(_roundsInput)))
            preferences.SetInt(RoundsCountKey(), FitToCards(*rounds));
    if (_timeoutInput)
        if (const std::optional<float> seconds = ReadNumber(TextOf(_timeoutInput)))
            preferences.SetFloat(TurnTimeoutKey(), *seconds);
    preferences.Save();
}

const char* CompetitiveModeOptions::RoundsCountKey() const
{
    return PlayerPrefsKeys::Comp_RoundsCount;
}

const char* CompetitiveModeOptions::TurnTimeoutKey() const
{
    return PlayerPrefsKeys::Comp_TurnTimeout;
}

void CompetitiveModeOptions::OnEnable()
{
    CompetitiveModeOptionsBase::OnEnable();
    Show(_maxPlayersInput,
         QString::number(Preferences::Instance().GetInt(PlayerPrefsKeys::Comp_MaxPlayers, kDefaultPlayers)));
}

void CompetitiveModeOptions::OnMaxPlayersEndEdit(const QString& text)
{
    const std::optional<int> typed = ReadWholeNumber(text);
    if (!IsEnabled() || !typed)
        return;
    const int players = FitPlayers(*typed);
    // The field is rewritten only when the count had to be changed, so a valid entry brings no
    // warning.
    if (players != *typed) {
        Show(_maxPlayersInput, QString::number(players));
        Warn(GameStrings::ValidationPlayersRange);
    }
    Preferences& preferences = Preferences::Instance();
    preferences.SetInt(PlayerPrefsKeys::Comp_MaxPlayers, players);
    preferences.Save();
}

void CompetitiveModeOptions::SaveSettings()
{
    // Runs first, so that rounds and seconds are stored even without a field for the players.
    CompetitiveModeOptionsBase::SaveSettings();
    if (!_maxPlayersInput)
        return;
    OnMaxPlayersEndEdit(TextOf(_maxPlayersInput));
    if (const std::optional<int> players = ReadWholeNumber(TextOf(_maxPlayersInput))) {
        Preferences& preferences = Preferences::Instance();
        preferences.SetInt(PlayerPrefsKeys::Comp_MaxPlayers, *players);
        preferences.Save();
    }
}

void CompetitiveModeOptions::ConfirmAndStart()
{
    // Saved before the lobby is looked up, so the options are kept even if none is found.
    SaveSettings();
    if (LobbyScript* lobby = LobbyScript::Find())
        lobby->CreateLobby();
    else
        Log::Error("[CompetitiveModeOptions] LobbyScript not found.");
}

// Only hides the panel. What the fields stored when their editing ended stays stored.
void CompetitiveModeOptions::CloseSettings()
{
    if (QQuickItem* panel = Item())
        panel->setVisible(false);
}

// Keys of its own, so that changing a solo match leaves the online options as they were.
const char* CompetitiveModeOptionsSP::RoundsCountKey() const
{
    return PlayerPrefsKeys::Comp_SP_RoundsCount;
}

const char* CompetitiveModeOptionsSP::TurnTimeoutKey() const
{
    return PlayerPrefsKeys::Comp_SP_TurnTimeout;
}

} // namespace brimlet
