// A seeded monkey plays alone: it clicks at random whatever takes a click, presses keys, types into what has the
// keyboard, lets time pass, and now and then quits and starts again. Whatever it does, the game logs no error and no
// warning about its scenes, the books on the table stay balanced, and something always takes a click.
//
// BRIMLET_MONKEY_SEED and BRIMLET_MONKEY_ACTIONS make a longer run of it, such as 100000 actions under the sanitizers.

#include "driver/DrivenGame.h"

#include <gmock/gmock.h>

#include <random>
#include <set>

namespace brimlet {
namespace {

using testing::IsEmpty;

/// What the monkey leaves alone: the bug report goes to a server, the exit ends the process, and the online menu
/// needs a server of its own.
const QStringList kLeftAlone{"userReportButton", "ExitGame", "QuitGame", "openMultiplayer"};
const QStringList kKeys{"Escape", "Tab", "Return", "Space", "Backspace", "Left", "Right"};

int Setting(const char* variable, int otherwise)
{
    bool isNumber = false;
    const int value = qEnvironmentVariableIntValue(variable, &isNumber);
    return isNumber ? value : otherwise;
}

QStringList Clickable(DrivenGame& game)
{
    QStringList names = game.ClickableNames();
    names.removeIf([](const QString& name) { return kLeftAlone.contains(name); });
    return names;
}

TEST(MonkeyJourney, AMonkeyAloneFindsNoErrorNoUnbalancedBooksAndNoDeadEnd)
{
    const int seed = Setting("BRIMLET_MONKEY_SEED", 2);
    const int actions = Setting("BRIMLET_MONKEY_ACTIONS", 600);
    std::mt19937 random(static_cast<unsigned>(seed));
    const auto chance = [&](int percent) { return std::uniform_int_distribution(1, 100)(random) <= percent; };
    const auto pick = [&](const QStringList& names) {
        return names[std::uniform_int_distribution<qsizetype>(0, names.size() - 1)(random)];
    };

    DrivenGame game({"-launcher", "--manual-clock", "--seed", QString::number(seed)});
    int stuck = 0;
    std::set<std::string> scenes;
    for (int action = 0; action < actions; ++action) {
        if (chance(2)) {
            game.Restart();
            continue;
        }
        const QStringList clickable = Clickable(game);
        stuck = clickable.isEmpty() ? stuck + 1 : 0;
        ASSERT_LT(stuck, 100) << "nothing took a click for 20 s in " << game.Scene() << " after " << action
                              << " actions of seed " << seed;
        if (!clickable.isEmpty() && chance(80))
            game.Try("click " + pick(clickable));
        else if (chance(70))
            game.Try("key " + pick(kKeys));
        else
            game.Try("type " + QString::number(std::uniform_int_distribution(0, 99999)(random)));
        game.Advance(Seconds(std::uniform_real_distribution(0.05, 0.6)(random)));

        scenes.insert(game.Scene());
        if (game.Scene() == "Study") {
            const QJsonObject study = game.Do("study")["study"].toObject();
            if (study.contains("books")) {
                ASSERT_TRUE(study["balanced"].toBool()) << "unbalanced after " << action << " actions of seed " << seed;
            }
        }
        if (!game.Complaints().empty())
            break;
    }
    EXPECT_THAT(game.Complaints(), IsEmpty()) << "seed " << seed;
    EXPECT_TRUE(scenes.contains("Study") || scenes.contains("Competitive")) << "the monkey never reached a game";
    EXPECT_EQ(game.Quit(), 0);
}

} // namespace
} // namespace brimlet
