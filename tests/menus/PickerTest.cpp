// The avatar and language pickers, tried within the running game: what they select from the stored preferences, what
// a click keeps, and who follows a new choice.

#include "app/Game.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/config/SceneNames.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/ui/AvatarDatabase.h"
#include "menus/AvatarPickerUI.h"
#include "menus/LocaleFlagDatabase.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"

#include "support/ScenePieces.h"
#include <QFile>
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brimlet {
namespace {

namespace Keys = PlayerPrefsKeys;

// Runs the avatar and language pickers as real scene pieces and checks their items by object name.
// Clicks go in through the buttons, and results are read back from item properties, the stored
// preferences and the current locale. Preferences, locale and the loaded flags outlive a single
// piece, so a test sets the state it depends on before showing anything.
TEST(LocaleFlagDatabase, FindsTheFirstFlagWhoseNameIsTheCodeInAnyCase)
{
    // The first match in list order wins, so De is chosen although de matches exactly. An empty
    // code finds nothing.
    const struct {
        QStringList names;
        QString code;
        std::optional<QString> flag;
    } cases[] = {
        {{"cs", "DE", "en"}, "de", "DE"}, {{"De", "de"}, "de", "De"},       {{"cs", "en"}, "de", std::nullopt},
        {{}, "de", std::nullopt},         {{"cs", "de"}, "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocaleFlagDatabase::FindFlagName(c.names, c.code), c.flag) << c.names.join(',').toStdString();
}

class Pickers : public ScenePieces {
protected:
    Pickers() : ScenePieces("menu") {}

    // Without an index the key is deleted, not merely left alone, or the index of an earlier case
    // would still be found. The name is always written, and an empty one stands for no choice.
    static void StoreAvatar(const QString& name, std::optional<int> index)
    {
        Preferences& preferences = Preferences::Instance();
        preferences.SetString(Keys::SelectedCharacterName, name);
        if (index)
            preferences.SetInt(Keys::SelectedCharacter, *index);
        else
            preferences.DeleteKey(Keys::SelectedCharacter);
    }
};

TEST_F(Pickers, SelectTheStoredAvatarByNameElseByIndexWithinTheCatalogue)
{
    // The expected indices below rest on this count: a stored 99 is clamped to 11, the last one,
    // and -4 to 0.
    ASSERT_EQ(AvatarDatabase::Count(), 12);
    // Dev is found by name at 3, so the stored 7 is ignored. Zoltan gives no match, and the index
    // 5 decides.
    const struct {
        QString name;
        std::optional<int> index;
        int selected;
    } cases[] = {
        {"", std::nullopt, 0}, {"Dev", 7, 3}, {"Zoltan", 5, 5}, {"", 99, 11}, {"", -4, 0},
    };
    for (const auto& c : cases) {
        StoreAvatar(c.name, c.index);
        QQuickItem* grid = Show("AvatarGrid", 560);
        const QString selected = AvatarDatabase::GetAvatarName(c.selected);
        SCOPED_TRACE(("stored " + c.name + " " + QString::number(c.index.value_or(-1))).toStdString());

        EXPECT_EQ(grid->findChild<AvatarPickerUI*>()->SelectedIndex(), c.selected);
        // The button of the selected avatar is disabled, so the current choice cannot be clicked
        // again.
        EXPECT_FALSE(Named(grid, "avatar_" + selected)->isEnabled());
        EXPECT_EQ(Named(grid, "avatar_" + selected)->property("selected"), true);
        // Some avatar other than the selected one must stay clickable: the second if the first is
        // selected, otherwise the first.
        EXPECT_TRUE(Named(grid, "avatar_" + AvatarDatabase::GetAvatarName(c.selected == 0 ? 1 : 0))->isEnabled());
        EXPECT_EQ(Named(grid, "avatarPreview")->property("source"), AvatarDatabase::GetAvatar(c.selected));
    }
}

TEST_F(Pickers, AClickKeepsNameAndIndexAtOnceAndTheShownAvatarFollows)
{
    // With neither name nor index stored, both pieces start at avatar 0, which makes the later
    // change visible.
    StoreAvatar("", std::nullopt);
    const QQuickItem* grid = Show("AvatarGrid", 560);
    const QQuickItem* shown = Named(Show("PlayerAvatar", 44), "playerAvatar");
    ASSERT_EQ(shown->property("source"), AvatarDatabase::GetAvatar(0));

    Click(Named(grid, "avatar_Hana"));
    const int hana = AvatarDatabase::GetIndexByName("Hana", -1);
    // A second Preferences object reads the file itself, which shows that the click has already
    // written to disk and not only to the shared instance.
    const Preferences stored(DataFolder::PathOf("preferences.json"));
    EXPECT_EQ(stored.GetString(Keys::SelectedCharacterName), "Hana");
    EXPECT_EQ(stored.GetInt(Keys::SelectedCharacter, -1), hana);
    EXPECT_FALSE(Named(grid, "avatar_Hana")->isEnabled());
    EXPECT_TRUE(Named(grid, "avatar_Ada")->isEnabled());
    EXPECT_EQ(Named(grid, "avatar_Ada")->property("selected"), false);
    EXPECT_EQ(Named(grid, "avatarPreview")->property("source"), AvatarDatabase::GetAvatar(hana));
    EXPECT_EQ(shown->property("source"), AvatarDatabase::GetAvatar(hana));
}

TEST_F(Pickers, LanguagesAreNamedInThemselvesAndTheCurrentOneIsSelected)
{
    const QQuickItem* languages = Show("LanguageGrid", 420);
    for (auto [code, name] : {std::pair{"en", "English"}, {"cs", "Čeština"}, {"de", "Deutsch"}}) {
        EXPECT_EQ(Named(languages, QString("language_") + code)->property("text"), name);
        // The comparison goes through QString so that it compares text and not two pointers.
        EXPECT_EQ(Named(languages, QString("language_") + code)->property("selected"), code == QString("en")) << code;
    }
}

TEST_F(Pickers, SwitchingTheLanguageUpdatesEveryFlagThatIsStillShown)
{
    const QQuickItem* languages = Show("LanguageGrid", 420);
    // Three separate flags of different sizes check that a change reaches all who follow it, not
    // just the first or the last.
    QQuickItem* flags[] = {Show("LocaleFlag", 60), Show("LocaleFlag", 90), Show("LocaleFlag", 60)};
    EXPECT_EQ(flags[0]->property("source"), LocaleFlagDatabase::GetFlag("en"));

    Click(Named(languages, "language_de"));
    EXPECT_EQ(LocalizationManager::CurrentLocale(), "de");
    for (const QQuickItem* flag : flags)
        EXPECT_EQ(flag->property("source"), LocaleFlagDatabase::GetFlag("de"));
    EXPECT_EQ(Named(languages, "language_de")->property("selected"), true);
    EXPECT_EQ(Named(languages, "language_en")->property("selected"), false);
    // Unlike the selected avatar, the button of the selected language stays enabled.
    EXPECT_TRUE(Named(languages, "language_de")->isEnabled());

    // A destroyed flag must no longer follow the language: it keeps the German picture while the
    // other two turn Czech.
    Component::Destroy(flags[2]);
    Click(Named(languages, "language_cs"));
    EXPECT_EQ(flags[0]->property("source"), LocaleFlagDatabase::GetFlag("cs"));
    EXPECT_EQ(flags[1]->property("source"), LocaleFlagDatabase::GetFlag("cs"));
    EXPECT_EQ(flags[2]->property("source"), LocaleFlagDatabase::GetFlag("de"));
}

TEST_F(Pickers, ALanguageWithoutAFlagShowsNoPicture)
{
    // The folder is deleted when the test ends, so the real flags have to be loaded again before
    // that.
    const QTemporaryDir folder;
    const ResourceFolder content = ResourceFolder::Content() / "pictures/Flags";
    // The German flag is copied under an upper-case name to show that case does not matter in the
    // real picker either, and the Czech one is left out on purpose. A failed copy ends the test
    // before the shared flags are replaced.
    for (auto [from, to] : {std::pair{"de", "DE"}, {"en", "en"}})
        ASSERT_TRUE(QFile::copy(content.PathOf(QString(from) + ".svg"), folder.filePath(QString(to) + ".svg")));
    // This replaces the flags for the whole process and must come before the grid is shown.
    LocaleFlagDatabase::Load(ResourceFolder(folder.path()));

    const QQuickItem* languages = Show("LanguageGrid", 420);
    EXPECT_EQ(Named(languages, "language_de")->property("source"), QUrl::fromLocalFile(folder.filePath("DE.svg")));
    // Collects the SVG sources of all items below a button. An item without a source property
    // gives an empty string and is passed over.
    const auto pictures = [&](const char* button) {
        QStringList shown;
        for (const QQuickItem* child : Named(languages, button)->findChildren<QQuickItem*>())
            if (const QString source = child->property("source").toString(); source.endsWith(".svg"))
                shown.append(source);
        return shown;
    };
    EXPECT_EQ(pictures("language_de"), QStringList{QUrl::fromLocalFile(folder.filePath("DE.svg")).toString()});
    EXPECT_EQ(pictures("language_cs"), QStringList{});
    // Later tests compare against the real flags, so they are put back here.
    LocaleFlagDatabase::Load(content);
}

} // namespace
} // namespace brimlet
