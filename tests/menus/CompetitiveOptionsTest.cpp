/*
 * Runs the option panels of the competitive mode, online and for a match alone, against the
 * preferences store that the tests share. A test types by setting the "text" property of a bare
 * item, calls the panel's end-of-editing or save method directly, and compares the field's text
 * and the stored value with what it expects. No scene is loaded: Fields builds the panel and hands
 * it its inputs. Stored values outlive a panel, so the keys are deleted before each test, and a
 * value that a panel is to show must be stored before Fields is constructed.
 */
#include "competitive/rounds/CompetitiveGameManager.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/localization/LocalizationManager.h"
#include "menus/CompetitiveModeOptions.h"
#include "platform/engine/Preferences.h"

#include <QLocale>
#include <QScopeGuard>

#include <gmock/gmock.h>

namespace brimlet {
namespace {

namespace Keys = PlayerPrefsKeys;

/// A panel with fields of its own, as the menu's scene gives it.
template <class Panel>
struct Fields {
    Fields()
    {
        // Woken, and so shown, once the scene has set its fields.
        const Component::Batch scene;
        panel = Component::Create<Panel>(&owner);
        panel->setProperty("competitiveRoundsInput", QVariant::fromValue(&rounds));
        panel->setProperty("competitiveTimeoutInput", QVariant::fromValue(&seconds));
        // Only the online panel is given a player field, so the players item stays unused for a
        // match alone.
        if constexpr (std::is_same_v<Panel, CompetitiveModeOptions>)
            panel->setProperty("maxPlayersInput", QVariant::fromValue(&players));
    }
    // The destructor's body runs before the members are destroyed, so the panel is gone before the
    // items it points to.
    ~Fields() { Component::Destroy(panel); }

    QObject owner;
    // QQuickItem declares no "text" property, so setProperty adds a dynamic one, and that is
    // enough to stand for an input field.
    QQuickItem rounds;
    QQuickItem seconds;
    QQuickItem players;
    Panel* panel = nullptr;
};

class CompetitiveOptions : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* key : {Keys::Comp_RoundsCount, Keys::Comp_TurnTimeout, Keys::Comp_MaxPlayers,
                                Keys::Comp_SP_RoundsCount, Keys::Comp_SP_TurnTimeout})
            Stored().DeleteKey(key);
    }
    static Preferences& Stored() { return Preferences::Instance(); }
};

TEST_F(CompetitiveOptions, EachFieldIsCorrectedInPlaceAndStoredWhenItsEditingEnds)
{
    const int cards = CompetitiveGameManager::GetMaxUniqueCards();
    // The pool must exceed 12, or the row "12" would be cut or mistaken for the capped one below.
    ASSERT_GT(cards, 20) << "the pool of the compiled content";
    Fields<CompetitiveModeOptions> online;
    const struct {
        const char* typed;
        const char* shown; ///< null: the field keeps what was typed
        int stored;        ///< −1: nothing stored
    } rounds[] = {{"0", "1", 1}, {"-3", "1", 1}, {"12", nullptr, 12}, {"500", nullptr, cards}, {"ten", nullptr, -1}};
    for (const auto& each : rounds) {
        // Without this the row "ten", which stores nothing, would read the value left by "500"
        // instead of −1.
        Stored().DeleteKey(Keys::Comp_RoundsCount);
        online.rounds.setProperty("text", each.typed);
        online.panel->OnRoundsEndEdit(each.typed);
        // "500" and "12" both have a null shown. The first stores the pool size, so the field must
        // show that number; the second stores 12, so the typed text must stay.
        EXPECT_EQ(online.rounds.property("text").toString(),
                  each.shown ? each.shown : (each.stored == cards ? QString::number(cards) : each.typed))
            << each.typed;
        EXPECT_EQ(Stored().GetInt(Keys::Comp_RoundsCount, -1), each.stored) << each.typed;
    }

    // 7.5 is under the minimum of 15 seconds and is raised to it, while 20.5 keeps its fraction.
    online.seconds.setProperty("text", "7.5");
    online.panel->OnTimeoutEndEdit("7.5");
    EXPECT_EQ(online.seconds.property("text"), "15");
    EXPECT_FLOAT_EQ(Stored().GetFloat(Keys::Comp_TurnTimeout), 15);
    online.seconds.setProperty("text", "20.5");
    online.panel->OnTimeoutEndEdit("20.5");
    EXPECT_EQ(online.seconds.property("text"), "20.5");
    EXPECT_FLOAT_EQ(Stored().GetFloat(Keys::Comp_TurnTimeout), 20.5F);

    for (const auto& [typed, shown] : {std::pair("1", "2"), std::pair("9", "4"), std::pair("3", "3")}) {
        online.players.setProperty("text", typed);
        online.panel->OnMaxPlayersEndEdit(typed);
        EXPECT_EQ(online.players.property("text"), shown) << typed;
        EXPECT_EQ(QString::number(Stored().GetInt(Keys::Comp_MaxPlayers)), shown) << typed;
    }
    EXPECT_FALSE(Stored().HasKey(Keys::Comp_SP_RoundsCount)) << "a match alone keeps its own";
    EXPECT_FALSE(Stored().HasKey(Keys::Comp_SP_TurnTimeout));
}

TEST_F(CompetitiveOptions, AMatchAloneShowsAndSavesItsOwnOptions)
{
    Stored().SetInt(Keys::Comp_SP_RoundsCount, 6);
    Stored().SetFloat(Keys::Comp_SP_TurnTimeout, 30);
    Fields<CompetitiveModeOptionsSP> alone;
    EXPECT_EQ(alone.rounds.property("text"), "6");
    EXPECT_EQ(alone.seconds.property("text"), "30");

    // No end of editing is reported here, so SaveSettings itself has to read the fields and cut
    // 9999 to the pool size.
    alone.rounds.setProperty("text", "9999");
    alone.seconds.setProperty("text", "20.5");
    alone.panel->SaveSettings();
    EXPECT_EQ(Stored().GetInt(Keys::Comp_SP_RoundsCount), CompetitiveGameManager::GetMaxUniqueCards());
    EXPECT_FLOAT_EQ(Stored().GetFloat(Keys::Comp_SP_TurnTimeout), 20.5F);
    EXPECT_FALSE(Stored().HasKey(Keys::Comp_RoundsCount));
}

TEST_F(CompetitiveOptions, StartingChecksTheFieldsStillBeingEditedAloneAndOnline)
{
    // Typed, and then Start game or Create lobby clicked at once: no field's editing has ended.
    const struct {
        const char* rounds;
        const char* seconds;
        const char* players;
        // In the row of words, the stored values equal the fallbacks passed to GetInt and GetFloat
        // below (10, 15 and 4), so absent keys satisfy it.
        int storedRounds;
        float storedSeconds;
        int storedPlayers;
    } cases[] = {
        {"0", "-2", "9", 1, 15, 4},      {"-3", "-5", "1", 1, 15, 2},        {"4", "7.5", "3", 4, 15, 3},
        {"6", "20.5", "2", 6, 20.5F, 2}, {"ten", "fast", "many", 10, 15, 4},
    };
    for (const auto& each : cases) {
        // The framework calls SetUp once per test, not per row. Without this call the row of words
        // would find the numbers of the row before.
        SetUp();
        Fields<CompetitiveModeOptionsSP> alone;
        alone.rounds.setProperty("text", each.rounds);
        alone.seconds.setProperty("text", each.seconds);
        alone.panel->SaveSettings();
        EXPECT_EQ(Stored().GetInt(Keys::Comp_SP_RoundsCount, 10), each.storedRounds) << each.rounds;
        EXPECT_FLOAT_EQ(Stored().GetFloat(Keys::Comp_SP_TurnTimeout, 15), each.storedSeconds) << each.seconds;

        Fields<CompetitiveModeOptions> online;
        online.rounds.setProperty("text", each.rounds);
        online.seconds.setProperty("text", each.seconds);
        online.players.setProperty("text", each.players);
        online.panel->SaveSettings();
        EXPECT_EQ(Stored().GetInt(Keys::Comp_RoundsCount, 10), each.storedRounds) << each.rounds;
        EXPECT_FLOAT_EQ(Stored().GetFloat(Keys::Comp_TurnTimeout, 15), each.storedSeconds) << each.seconds;
        EXPECT_EQ(Stored().GetInt(Keys::Comp_MaxPlayers, 4), each.storedPlayers) << each.players;
        EXPECT_EQ(online.players.property("text").toString(),
                  QString(each.players) == "many" ? "many" : QString::number(each.storedPlayers))
            << "corrected in place, as at the end of its editing";
    }
}

TEST_F(CompetitiveOptions, TheStoredSecondsReadBackAsTheSameNumberInAGameLanguageOtherThanTheSystemOne)
{
    // A default-constructed QLocale copies the current default, so it must be taken before
    // setDefault for the guard to put it back.
    const QLocale system;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    LocalizationManager::SetLocale("cs"); // whose decimal separator is the English group separator
    // Both locales are global and would carry over into later tests; the guard resets them however
    // this test ends.
    const auto restore = qScopeGuard([&] {
        QLocale::setDefault(system);
        LocalizationManager::SetLocale("en");
    });
    // 1000 is the first of these long enough for a group separator, and 1e20 is beyond a 64-bit
    // integer, so neither survives careless formatting.
    for (const float stored : {20.0F, 1000.0F, 1e20F}) {
        Stored().SetFloat(Keys::Comp_SP_TurnTimeout, stored);
        Fields<CompetitiveModeOptionsSP> alone;
        // Nothing is typed: the panel parses the very text it made from the stored number.
        alone.panel->SaveSettings();
        EXPECT_FLOAT_EQ(Stored().GetFloat(Keys::Comp_SP_TurnTimeout), stored)
            << "shown as " << alone.seconds.property("text").toString().toStdString();
    }
}

} // namespace
} // namespace brimlet
