/*
 * Moves the options of a game between the preferences and the controls: OnEnable fills the
 * controls, the edit handlers correct them in place, and SaveSettings writes them back. The
 * controls hold the working state, so the checks read and rewrite their text and the class keeps
 * no numbers of its own. The keys come from the virtual OptionKeys, so a subclass can use the same
 * steps on other preferences. Both number handlers and the toggle end in ValidateUniqueCardsLimit,
 * because its limit depends on all three.
 */
#include "menus/StudyModeOptions.h"

#include "foundation/config/GameStrings.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/ui/ToastManager.h"
#include "menus/MainMenuManager.h"
#include "menus/OptionRules.h"
#include "platform/engine/Preferences.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"

namespace brimlet {

namespace {

QString TextOf(const QQuickItem* field)
{
    return field->property("text").toString();
}

void Show(QQuickItem* field, int value)
{
    field->setProperty("text", QString::number(value));
}

bool IsOn(const QQuickItem* toggle)
{
    return toggle->property("checked").toBool();
}

void Warn(const char* key, const QVariantList& arguments = {})
{
    ToastManager::ShowWarning(LocalizationManager::GetString(key, arguments));
}

} // namespace

StudyModeOptions::Keys StudyModeOptions::OptionKeys() const
{
    return {PlayerPrefsKeys::CustomCardsPerYear, PlayerPrefsKeys::CustomRoundsCount, PlayerPrefsKeys::ShowInitialBubble,
            PlayerPrefsKeys::EnableStoryCards, PlayerPrefsKeys::CustomUniqueCards};
}

void StudyModeOptions::OnEnable()
{
    const Preferences& preferences = Preferences::Instance();
    const Keys keys = OptionKeys();
    if (_customCardsInput)
        Show(_customCardsInput, preferences.GetInt(keys.cardsPerYear, kDefaultCardsPerYear));
    if (_customRoundsInput)
        Show(_customRoundsInput, preferences.GetInt(keys.years, kDefaultYears));
    const auto fill = [&](QQuickItem* toggle, const char* key, int fallback) {
        if (toggle)
            toggle->setProperty("checked", preferences.GetInt(key, fallback) == 1);
    };
    // With nothing stored, the first two switches start on and unique cards start off.
    fill(_showInitialBubblesToggle, keys.showBubbles, 1);
    fill(_enableStoryCardsToggle, keys.storyCards, 1);
    fill(_uniqueCardsToggle, keys.uniqueCards, 0);
}

void StudyModeOptions::OnCardsEndEdit(const QString& text)
{
    // Text that holds no whole number is left as it stands, without a warning.
    const std::optional<int> cards = ReadWholeNumber(text);
    if (!IsEnabled() || !cards)
        return;
    // An entry of 3 becomes 5 with a warning; from 5 upwards only the limit on unique cards can
    // still change it.
    if (*cards < kFewestCardsPerYear) {
        Show(_customCardsInput, kFewestCardsPerYear);
        Warn(GameStrings::ValidationCardsMin);
    }
    // Reads the fields again, so it has to follow the correction above.
    ValidateUniqueCardsLimit();
}

void StudyModeOptions::OnRoundsEndEdit(const QString& text)
{
    const std::optional<int> years = ReadWholeNumber(text);
    if (!IsEnabled() || !years)
        return;
    if (*years < 1) {
        Show(_customRoundsInput, 1);
        Warn(GameStrings::ValidationRoundsMin);
    }
    ValidateUniqueCardsLimit();
}

void StudyModeOptions::OnUniqueCardsToggled(bool)
{
    if (IsEnabled())
        ValidateUniqueCardsLimit();
}

void StudyModeOptions::ValidateUniqueCardsLimit()
{
    // With the toggle off, the product of years and cards has no upper limit here.
    if (!_uniqueCardsToggle || !IsOn(_uniqueCardsToggle) || !_customCardsInput || !_customRoundsInput)
        return;
    const int limit = GameManager::GetMaxUniqueCards();
    const std::optional<int> cards = ReadWholeNumber(TextOf(_customCardsInput));
    const std::optional<int> years = ReadWholeNumber(TextOf(_customRoundsInput));
    if (!cards || !years)
        return;
    // Multiplied in 64 bits, since 100000 years of 100000 cards make 10000000000, which overflows
    // a 32-bit int. A product equal to the limit still passes.
    if (std::int64_t{*years} * *cards <= limit)
        return;
    const GameLength fitted = FitToDistinctCards({*years, *cards}, limit);
    Show(_customRoundsInput, fitted.years);
    Show(_customCardsInput, fitted.cardsPerYear);
    Warn(GameStrings::ValidationUniqueCardsMax, {limit});
}

// The checks return early while the component is disabled, so call this while the panel is
// enabled; otherwise the numbers are stored as typed.
void StudyModeOptions::SaveSettings()
{
    // A field that is still being edited has not been checked yet. Checking twice changes nothing.
    if (_customCardsInput)
        OnCardsEndEdit(TextOf(_customCardsInput));
    if (_customRoundsInput)
        OnRoundsEndEdit(TextOf(_customRoundsInput));

    Preferences& preferences = Preferences::Instance();
    const Keys keys = OptionKeys();
    // Reads the field afresh, as the checks above may have rewritten it. Text that is no whole
    // number leaves the stored value alone.
    const auto storeNumber = [&](const QQuickItem* field, const char* key) {
        if (!field)
            return;
        if (const std::optional<int> value = ReadWholeNumber(TextOf(field)))
            preferences.SetInt(key, *value);
    };
    storeNumber(_customCardsInput, keys.cardsPerYear);
    storeNumber(_customRoundsInput, keys.years);
    const auto storeToggle = [&](const QQuickItem* toggle, const char* key) {
        if (toggle)
            preferences.SetInt(key, IsOn(toggle) ? 1 : 0);
    };
    storeToggle(_showInitialBubblesToggle, keys.showBubbles);
    storeToggle(_enableStoryCardsToggle, keys.storyCards);
    storeToggle(_uniqueCardsToggle, keys.uniqueCards);
    preferences.Save();
}

// Goes back through the start menu where there is a menu manager, and otherwise just hides the
// panel. Nothing is stored on this way out.
void StudyModeOptions::CloseSettings()
{
    if (MainMenuManager* menu = MainMenuManager::Instance())
        menu->ShowStartMenu();
    else if (QQuickItem* panel = Item())
        panel->setVisible(false);
}

} // namespace brimlet
