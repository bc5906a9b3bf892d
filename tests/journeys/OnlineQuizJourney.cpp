// An online quiz through a real server, one game process for each player: one player answers right, one wrong and
// one not at all, every device shows the same scores, and a player whose game dies in the middle of a round leaves
// the others to finish the match, its row greyed out on their boards. A player who answers and leaves leaves the round
// to those still there, a player whose link drops comes back into the round as itself, the others told of both, and a
// quiz with nobody to play against sends its player back to the menu.

#include "journeys/OnlineDevice.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

#include <map>

namespace brimlet {
namespace {

using server::test::ServerProcess;
using testing::IsEmpty;

/// The answer buttons by account group, in the game's numbering of the groups, plus and minus.
const QStringList kGroups{"Revenue", "Assets", "Expenses", "Liabilities", "Equity"};

QString AnswerButton(int group, bool isPositive)
{
    return "answer" + kGroups.value(group) + (isPositive ? "Plus" : "Minus");
}

/// A player of an online quiz.
class QuizDevice : public OnlineDevice {
public:
    using OnlineDevice::OnlineDevice;

    QJsonObject Quiz() { return game.Do("quiz").value("quiz").toObject(); }
    QString Client() { return OnlineDevice::Client("quiz"); }

    /// Goes online, with the quiz as the mode of the lobbies.
    void OpenQuizOnline()
    {
        OpenMultiplayer();
        game.Click("SelectCompetitiveMode");
    }

    QString CreateLobby(int rounds, int roundSeconds = 15)
    {
        game.Click("ShowModeOptions");
        game.WaitUntilShown("onlineCompetitiveOptionsPanel");
        SetField("onlineCompetitiveRoundsInput", rounds);
        SetField("onlineCompetitiveTimeoutInput", roundSeconds);
        game.Click("ConfirmAndStartCompetitive");
        game.WaitUntil("the lobby has its code",
                       [&] { return game.IsShown("LeaveLobby") && !game.TextOf("lobbyIdText").empty(); });
        return QString::fromStdString(game.TextOf("lobbyIdText"));
    }

    bool IsAsked()
    {
        const QJsonArray items = game.Do("list")["items"].toArray();
        return std::ranges::count_if(items, [](const QJsonValue item) {
                   const QString itemName = item["name"].toString();
                   return itemName.startsWith("answer") && (itemName.endsWith("Plus") || itemName.endsWith("Minus")) &&
                          item["clickable"].toBool();
               }) == 10;
    }

    /// Two picks of the answer grid: the card's two lines, or two that no line of the card has.
    void Answer(bool isRight)
    {
        const QJsonArray lines = Quiz()["lines"].toArray();
        ASSERT_GE(lines.size(), 2) << Json(Quiz());
        if (isRight) {
            for (const qsizetype i : {0, 1})
                game.Click(AnswerButton(lines[i]["group"].toInt(), lines[i]["positive"].toBool()));
            return;
        }
        std::vector<int> absent;
        for (int group = 0; group < 5; ++group) {
            if (std::ranges::none_of(lines, [&](const QJsonValue line) { return line["group"].toInt() == group; }))
                absent.push_back(group);
        }
        ASSERT_FALSE(absent.empty());
        game.Click(AnswerButton(absent.front(), true));
        game.Click(AnswerButton(absent.front(), false));
    }

    /// The leaderboard as it reads once its scores have counted up: a name and a score a row, best first.
    std::vector<std::string> Board()
    {
        std::vector<std::string> rows;
        std::string name;
        for (const QJsonValue item : game.Do("list")["items"].toArray()) {
            if (item["name"].toString() == "leaderName")
                name = item["text"].toString().toStdString();
            else if (item["name"].toString() == "leaderScore")
                rows.push_back(name + " " + item["text"].toString().toStdString());
        }
        return rows;
    }

    /// The colour of a player's name on the leaderboard, or nothing while no row shows that name.
    std::string NameColourOf(const std::string& player)
    {
        for (const QJsonValue item : game.Do("list")["items"].toArray()) {
            const QString row = item["name"].toString();
            if (QRegularExpression("leaderRow\\d+").match(row).hasMatch() &&
                item["text"].toString().section('\n', 0, 0).toStdString() == player)
                return game.Do("get " + row + " nameColor")["value"].toString().toStdString();
        }
        return {};
    }

    /// The podium from first place down.
    std::vector<std::string> Podium()
    {
        std::map<std::string, std::string> places;
        for (const QJsonValue item : game.Do("list")["items"].toArray()) {
            const QString itemName = item["name"].toString();
            for (const char* part : {"podiumName", "podiumScore"}) {
                if (itemName.startsWith(part))
                    places[itemName.mid(QString(part).size()).toStdString()] +=
                        " " + item["text"].toString().toStdString();
            }
        }
        std::vector<std::string> podium;
        podium.reserve(places.size());
        for (const auto& [place, text] : places)
            podium.push_back(place + text);
        return podium;
    }
};

/// The toasts that devices show while a journey waits for something else: each device's, in order, each noted once
/// for as long as it stays.
class ToastWatch {
public:
    explicit ToastWatch(std::vector<QuizDevice*> devices) : _devices(std::move(devices)) {}

    void Look()
    {
        for (QuizDevice* device : _devices) {
            const std::string toast = device->Toast();
            std::vector<std::string>& seen = _seen[device];
            if (toast != _shown[device] && !toast.empty())
                seen.push_back(toast);
            _shown[device] = toast;
        }
    }

    /// Whether every device has shown these toasts, in this order, since it was last looked at so.
    bool HaveAllShown(const std::vector<std::string>& toasts)
    {
        Look();
        return std::ranges::all_of(_devices, [&](QuizDevice* device) { return _seen[device] == toasts; });
    }

    void Forget() { _seen.clear(); }

    std::string Problem()
    {
        std::string problem;
        for (QuizDevice* device : _devices)
            problem += device->name.toStdString() + " showed " + testing::PrintToString(_seen[device]) + "; ";
        return problem;
    }

private:
    std::vector<QuizDevice*> _devices;
    std::map<QuizDevice*, std::vector<std::string>> _seen;
    std::map<QuizDevice*, std::string> _shown;
};

/// The host's lobby with its guests in it, all ready, and the quiz started and asking everyone. Gives the lobby's code.
QString StartQuiz(QuizDevice& host, const std::vector<QuizDevice*>& guests, int rounds, int roundSeconds)
{
    host.OpenQuizOnline();
    for (QuizDevice* guest : guests)
        guest->OpenQuizOnline();
    QString code = host.CreateLobby(rounds, roundSeconds);
    for (QuizDevice* guest : guests) {
        guest->JoinByCode(code);
        guest->game.WaitUntilClickable("readyButton");
    }
    const std::string seats = std::to_string(guests.size() + 1) + "/4";
    host.game.WaitUntil("the guests are in the lobby", [&] { return host.game.TextOf("playersText") == seats; });
    for (QuizDevice* guest : guests)
        guest->game.Click("readyButton");
    host.game.Click("startButton");
    host.game.WaitUntil("the host is asked", [&] { return host.IsAsked(); });
    for (QuizDevice* guest : guests)
        guest->game.WaitUntil(guest->name + " is asked", [&] { return guest->IsAsked(); });
    return code;
}

TEST(OnlineQuizJourney, ARightAWrongAndASilentPlayerScoreAlikeEverywhereAndALostPlayerLeavesTheRestPlaying)
{
    ServerProcess server;
    QuizDevice ana(server, "Ana");
    QuizDevice ben(server, "Ben");
    QuizDevice cyd(server, "Cyd");
    for (QuizDevice* device : {&ana, &ben, &cyd})
        device->OpenQuizOnline();
    const QString code = ana.CreateLobby(3);
    for (QuizDevice* guest : {&ben, &cyd}) {
        guest->JoinByCode(code);
        guest->game.WaitUntilClickable("readyButton");
    }
    ana.game.WaitUntil("both guests are in the lobby", [&] { return ana.game.TextOf("playersText") == "3/4"; });
    ben.game.Click("readyButton");
    cyd.game.Click("readyButton");
    ana.game.Click("startButton");
    const std::vector<QuizDevice*> everyone{&ana, &ben, &cyd};
    for (QuizDevice* device : everyone)
        device->game.WaitUntil(device->name + " is asked", [&] { return device->IsAsked(); });
    const QString bensClient = ben.Client();

    // Round 1: Ana right; Ben's modified game first sends an answer of groups that do not exist, which is wrong, a
    // malformed one and a request for the next round, and then his real answer, which comes too late to count; Cyd
    // says nothing, so the round lasts to its time-out.
    ana.Answer(true);
    EXPECT_EQ(ben.game.Do("quizHostile")["sent"].toInt(), 3);
    ben.Answer(true);
    ana.game.WaitUntil("the host may go on", [&] { return ana.game.IsClickable("continueButton"); });
    const QJsonObject scores = ana.Quiz()["scores"].toObject();
    EXPECT_GT(scores[ana.Client()].toInt(), 10);
    EXPECT_EQ(scores[bensClient].toInt(), 0) << "an answer of unknown groups is wrong, and the second is dropped";
    EXPECT_EQ(scores[cyd.Client()].toInt(), 0);
    Settle(ana.game, "every device shows the same scores", [&]() -> std::string {
        const std::vector<std::string> hosts = ana.Board();
        if (hosts.size() != 3)
            return "the host shows " + testing::PrintToString(hosts);
        for (QuizDevice* device : everyone) {
            if (const std::vector<std::string> board = device->Board(); board != hosts)
                return device->name.toStdString() + " shows " + testing::PrintToString(board);
        }
        return hosts.front() == "Ana " + std::to_string(scores[ana.Client()].toInt()) ? std::string()
                                                                                      : "Ana is not first";
    });
    EXPECT_FALSE(ben.game.IsShown("continueButton")) << "only the host goes on";
    ana.game.Click("continueButton");

    // Round 2: Cyd's game dies while the round is open; it closes on the two answers left.
    for (QuizDevice* device : everyone)
        device->game.WaitUntil(device->name + " is asked again", [&] { return device->IsAsked(); });
    cyd.game.Kill();
    ana.Answer(true);
    ben.Answer(false);
    ana.game.WaitUntil("the host may go on", [&] { return ana.game.IsClickable("continueButton"); });
    Settle(ana.game, "Cyd's row is greyed out on the two boards", [&]() -> std::string {
        for (QuizDevice* device : {&ana, &ben}) {
            const std::string cyds = device->NameColourOf("Cyd");
            if (cyds.empty() || cyds == device->NameColourOf("Ana") || cyds == device->NameColourOf("Ben"))
                return device->name.toStdString() + " shows Cyd's name in " + cyds;
        }
        return {};
    });
    ana.game.Click("continueButton");

    // Round 3, the last, and the podium of the two who stayed.
    for (QuizDevice* device : {&ana, &ben})
        device->game.WaitUntil(device->name + " is asked a third time", [&] { return device->IsAsked(); });
    ana.Answer(false);
    ben.Answer(false);
    for (QuizDevice* device : {&ana, &ben})
        device->game.WaitUntil(device->name + " shows the podium", [&] { return device->game.IsShown("exitButton"); });
    const int anasPoints = ana.Quiz()["scores"].toObject()[ana.Client()].toInt();
    const std::vector<std::string> expected{"1 Ana " + std::to_string(anasPoints) + "\u00A0€", "2 Ben 0\u00A0€"};
    Settle(ana.game, "both show the same podium", [&]() -> std::string {
        for (QuizDevice* device : {&ana, &ben}) {
            if (const std::vector<std::string> podium = device->Podium(); podium != expected)
                return device->name.toStdString() + " shows " + testing::PrintToString(podium);
        }
        return {};
    });

    // After the podium each starts a quiz alone: on a session of its own, the guest with no host to wait for and the
    // host without its guest.
    for (QuizDevice* device : {&ben, &ana}) {
        device->game.Click("exitButton");
        device->game.WaitUntilClickable("StartGame");
        device->game.Click("SelectCompetitiveSingleplayerMode");
        device->game.Click("StartGame");
        device->game.Click("ConfirmStartCompetitiveSingleplayer");
    }
    for (QuizDevice* device : {&ana, &ben}) {
        device->game.WaitUntil(device->name + " is asked alone", [&] { return device->IsAsked(); });
        const QJsonObject alone = device->Quiz();
        EXPECT_EQ(alone["client"].toString(), "0") << device->name.toStdString() << " hosts its own quiz";
        EXPECT_EQ(alone["scores"].toObject().size(), 1) << device->name.toStdString() << " plays alone";
    }

    EXPECT_EQ(ben.game.Quit(), 0);
    EXPECT_EQ(ana.game.Quit(), 0);
    // The host tells of Ben's two broken calls, and of nothing else.
    std::vector<std::string> complaints = ana.game.Complaints();
    std::erase_if(complaints, [](const std::string& line) {
        return line.find("call 4124117282 of brimlet::CompetitiveGameManager, which only its owner may make") !=
                   std::string::npos ||
               line.find("Call 1820751745 of brimlet::CompetitiveGameManager from client") != std::string::npos;
    });
    EXPECT_THAT(complaints, IsEmpty());
    EXPECT_EQ(ana.game.Complaints().size(), 2U);
    EXPECT_THAT(ben.game.Complaints(), IsEmpty());
}

TEST(OnlineQuizJourney, APlayerWhoAnsweredAndLeftNoLongerClosesTheRoundBeforeThoseStillThere)
{
    ServerProcess server;
    QuizDevice ana(server, "Ana");
    QuizDevice ben(server, "Ben");
    QuizDevice cyd(server, "Cyd");
    // A long round, so that only the answers close it.
    StartQuiz(ana, {&ben, &cyd}, 2, 90);
    const QString bensClient = ben.Client();
    const QString cydsClient = cyd.Client();

    // Ben answers and leaves by the pause screen; then Ana answers, and the round waits for Cyd.
    ben.Answer(true);
    ana.game.WaitUntil("Ben's answer has counted",
                       [&] { return ana.Quiz()["scores"].toObject()[bensClient].toInt() > 0; });
    ben.game.Key("Escape");
    ben.game.Click("GoToMainMenu");
    ben.game.WaitUntilClickable("StartGame");
    ana.game.WaitUntil("Ben has gone", [&] { return !ana.Quiz()["scores"].toObject().contains(bensClient); });
    ana.Answer(true);
    EXPECT_GT(ana.Quiz()["scores"].toObject()[ana.Client()].toInt(), 10);
    EXPECT_TRUE(ana.Quiz()["active"].toBool()) << "the round waits for Cyd";
    EXPECT_TRUE(cyd.IsAsked());

    cyd.Answer(true);
    ana.game.WaitUntil("the host may go on", [&] { return ana.game.IsClickable("continueButton"); });
    const QJsonObject scores = ana.Quiz()["scores"].toObject();
    EXPECT_GT(scores[cydsClient].toInt(), 10) << "Cyd's answer counts";
    // Ben's row stays, with his name and no more than the boards were given before he left.
    std::vector<std::string> expected{"Ana " + std::to_string(scores[ana.Client()].toInt()),
                                      "Cyd " + std::to_string(scores[cydsClient].toInt()), "Ben 0"};
    std::ranges::sort(expected);
    Settle(cyd.game, "Ana's and Cyd's boards agree", [&]() -> std::string {
        for (QuizDevice* device : {&ana, &cyd}) {
            std::vector<std::string> board = device->Board();
            std::ranges::sort(board);
            if (board != expected)
                return device->name.toStdString() + " shows " + testing::PrintToString(board);
        }
        return {};
    });
    EXPECT_THAT(ana.game.Complaints(), IsEmpty());
    EXPECT_THAT(ben.game.Complaints(), IsEmpty());
    EXPECT_THAT(cyd.game.Complaints(), IsEmpty());
}

TEST(OnlineQuizJourney, AGuestWhoseLinkDropsInARoundComesBackToItAsItselfWithItsScore)
{
    ServerProcess server;
    DelayProxy link(server.Port(), std::chrono::milliseconds(0));
    QuizDevice ana(server, "Ana");
    QuizDevice ben(server, "Ben", {}, {}, &link);
    QuizDevice cyd(server, "Cyd");
    // Long rounds, so that only the answers close them.
    const QString code = StartQuiz(ana, {&ben, &cyd}, 3, 90);
    const std::vector<QuizDevice*> everyone{&ana, &ben, &cyd};
    const QString bensFirstClient = ben.Client();

    // Round 1: Ana and Ben are right, Cyd wrong.
    ana.Answer(true);
    ben.Answer(true);
    cyd.Answer(false);
    ana.game.WaitUntil("the host may go on", [&] { return ana.game.IsClickable("continueButton"); });
    const int bensFirst = ana.Quiz()["scores"].toObject()[bensFirstClient].toInt();
    ASSERT_GT(bensFirst, 10);
    ana.game.Click("continueButton");
    for (QuizDevice* device : everyone)
        device->game.WaitUntil(device->name + " is asked again", [&] { return device->IsAsked(); });

    // Round 2: Ben's link drops before he answers, and his game goes back to the menu. He joins by the code again, is
    // back in the round, and the round waits for him. Ana and Cyd are told that he has left, and that he is back.
    ToastWatch others({&ana, &cyd});
    link.CutAll();
    ben.game.WaitUntil("Ben is back in the menu", [&] {
        others.Look();
        return ben.game.IsClickable("openMultiplayer");
    });
    ben.OpenQuizOnline();
    others.Look();
    ben.JoinByCode(code);
    ben.game.WaitUntil("Ben is back in the round", [&] {
        others.Look();
        const QString client = ben.Client();
        return !client.isEmpty() && client != bensFirstClient && ben.IsAsked();
    });
    Settle(ana.game, "Ana and Cyd are told that Ben left and is back", [&]() -> std::string {
        return others.HaveAllShown({"Ben has left the game.", "Ben is back in the game."}) ? std::string()
                                                                                           : others.Problem();
    });
    const QString bensClient = ben.Client();
    EXPECT_EQ(ana.Quiz()["scores"].toObject()[bensClient].toInt(), bensFirst) << "his score is back";
    ana.Answer(true);
    cyd.Answer(true);
    EXPECT_TRUE(ana.Quiz()["active"].toBool()) << "the round waits for Ben";
    ben.Answer(true);
    ana.game.WaitUntil("the host may go on", [&] { return ana.game.IsClickable("continueButton"); });
    const QJsonObject scores = ana.Quiz()["scores"].toObject();
    EXPECT_GT(scores[bensClient].toInt(), bensFirst + 10) << "his answer scores";
    EXPECT_EQ(scores.size(), 3) << "three players, Ben among them once";
    std::vector<std::string> expected;
    expected.reserve(everyone.size());
    for (QuizDevice* device : everyone)
        expected.push_back(device->name.toStdString() + " " + std::to_string(scores[device->Client()].toInt()));
    std::ranges::sort(expected);
    Settle(ana.game, "every device shows the same board, Ben on it once", [&]() -> std::string {
        for (QuizDevice* device : everyone) {
            std::vector<std::string> board = device->Board();
            std::ranges::sort(board);
            if (board != expected)
                return device->name.toStdString() + " shows " + testing::PrintToString(board);
        }
        return {};
    });
    for (QuizDevice* device : {&ana, &cyd})
        EXPECT_EQ(device->NameColourOf("Ben"), device->NameColourOf("Cyd")) << device->name.toStdString();

    // His link drops again while the board shows: his row stays, with his total, greyed out until he comes back.
    others.Forget();
    link.CutAll();
    Settle(ana.game, "Ana and Cyd are told that Ben left again", [&]() -> std::string {
        return others.HaveAllShown({"Ben has left the game."}) ? std::string() : others.Problem();
    });
    for (QuizDevice* device : {&ana, &cyd}) {
        const std::string greyed = device->NameColourOf("Ben");
        EXPECT_FALSE(greyed.empty()) << device->name.toStdString() << " shows Ben's row";
        EXPECT_NE(greyed, device->NameColourOf("Cyd")) << device->name.toStdString();
        EXPECT_EQ(device->NameColourOf("Ana"), device->NameColourOf("Cyd")) << device->name.toStdString();
    }
    EXPECT_THAT(ana.Board(), testing::Contains("Ben " + std::to_string(scores[bensClient].toInt())));
    EXPECT_THAT(ana.game.Complaints(), IsEmpty());
    EXPECT_THAT(cyd.game.Complaints(), IsEmpty());
}

TEST(OnlineQuizJourney, AQuizThatFindsNobodyToPlayAgainstSaysSoAndGoesBackToTheMenu)
{
    ServerProcess server;
    QuizDevice ana(server, "Ana");
    ana.OpenQuizOnline();
    ana.CreateLobby(3);
    // The host's quiz opens while its lobby has nobody else in the session, as when the only guest's game dies
    // between the start and the table.
    ana.game.Do("open Competitive");
    ana.game.WaitUntil("the quiz has opened", [&] { return ana.game.Scene() == "Competitive"; });

    // Every toast on the way, each once.
    std::vector<std::string> toasts;
    const auto noteToast = [&] {
        if (const std::string toast = ana.Toast(); !toast.empty() && std::ranges::find(toasts, toast) == toasts.end())
            toasts.push_back(toast);
    };
    ana.game.WaitUntil("Ana is back in the menu", [&] {
        noteToast();
        return ana.game.Scene() == "MainMenu" && ana.game.IsClickable("StartGame");
    });
    ana.game.WaitUntil("the toast has gone", [&] {
        noteToast();
        return ana.Toast().empty();
    });
    EXPECT_EQ(toasts, std::vector<std::string>{"You need at least one more player to start."});

    // The way out was a planned one: the player goes on as usual, here to a quiz alone.
    ana.game.Click("SelectCompetitiveSingleplayerMode");
    ana.game.Click("StartGame");
    ana.game.Click("ConfirmStartCompetitiveSingleplayer");
    ana.game.WaitUntil("Ana is asked alone", [&] { return ana.IsAsked(); });
    EXPECT_EQ(ana.Quiz()["client"].toString(), "0");
    EXPECT_EQ(ana.game.Quit(), 0);
    EXPECT_THAT(ana.game.Complaints(), IsEmpty());
}

} // namespace
} // namespace brimlet
