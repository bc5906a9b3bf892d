// Plays whole Study games alone, headless, on the real rules and content, answering every choice at random, and says
// how they ended and how fast they ran:
//
//     build/bench/simulate --games 10000 --seed 1 [--cards-per-year 15] [--years 3] [--no-stories] [--unique]
//
// The last line is JSON: games, bankrupt (of which bankrupt_first_year), target, finished (of which open_promises),
// stuck, unbalanced and games_per_second. A stuck game is one that stops moving before it ends; an unbalanced one ends
// with books whose two sides differ; a finished game with open promises still owes or is owed money, or holds money
// taken in advance, when its last year ends.

#include "foundation/config/PlayerPrefsKeys.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/cards/ChoiceCard.h"
#include "study/match/GameManager.h"
#include "study/match/StudyContent.h"
#include "study/player/Player.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

using namespace brimlet;

namespace {

struct Tally {
    long games = 0, bankrupt = 0, bankruptFirstYear = 0, target = 0, finished = 0, openPromises = 0, stuck = 0,
         unbalanced = 0;
};

void PlayOne(GameManager::Setup setup, Tally& tally)
{
    QObject owner;
    GameManager* match = Component::Create<GameManager>(&owner, setup);
    Player* player = match->CurrentPlayer();
    player->BindUI(nullptr);
    Random& random = Random::Shared();

    int idle = 0;
    while (!match->GameEnded && idle < 3) {
        const int before = match->CurrentRound() * 8 + player->DeckRoundValue();
        if (const BaseCard* card = player->CardInPlay()) {
            if (dynamic_cast<const ChoiceCard*>(card) && !player->IsCardSettled())
                player->AnswerChoice(random.Below(2) == 0);
            player->CloseCard();
        } else {
            player->SafeRequestDrawCard();
        }
        idle = match->CurrentRound() * 8 + player->DeckRoundValue() == before ? idle + 1 : 0;
    }

    ++tally.games;
    if (!match->GameEnded)
        ++tally.stuck;
    if (!player->Finance()->ValidateDoubleEntry())
        ++tally.unbalanced;
    if (player->IsEliminatedValue()) {
        ++tally.bankrupt;
        tally.bankruptFirstYear += player->DeckRoundValue() == 0 ? 1 : 0;
    } else if (player->TotalEquity() >= match->winConditionSingleplayer) {
        ++tally.target;
    } else if (player->IsFinishedByCardLimitValue()) {
        ++tally.finished;
        const PlayerFinanceManager& books = *player->Finance();
        tally.openPromises += books.CategoryTotal(AccountCategory::Debtors) != 0 ||
                                      books.CategoryTotal(AccountCategory::TradePayables) != 0 ||
                                      books.CategoryTotal(AccountCategory::DeferredIncome) != 0
                                  ? 1
                                  : 0;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    long games = 1000;
    std::uint64_t seed = 1;
    int cardsPerYear = 15;
    int years = 3;
    bool stories = true;
    bool unique = false;
    for (int i = 1; i < argc; ++i) {
        const auto is = [&](const char* flag) { return std::strcmp(argv[i], flag) == 0; };
        const auto next = [&] { return i + 1 < argc ? std::stoll(argv[++i]) : 0; };
        if (is("--games"))
            games = next();
        else if (is("--seed"))
            seed = static_cast<std::uint64_t>(next());
        else if (is("--cards-per-year"))
            cardsPerYear = static_cast<int>(next());
        else if (is("--years"))
            years = static_cast<int>(next());
        else if (is("--no-stories"))
            stories = false;
        else if (is("--unique"))
            unique = true;
    }

    // The options live in memory: a store that cannot be written costs no disk writes between games.
    Preferences preferences("/dev/null/preferences.json");
    preferences.SetInt(PlayerPrefsKeys::CustomCardsPerYear, cardsPerYear);
    preferences.SetInt(PlayerPrefsKeys::CustomRoundsCount, years);
    preferences.SetInt(PlayerPrefsKeys::EnableStoryCards, stories ? 1 : 0);
    preferences.SetInt(PlayerPrefsKeys::CustomUniqueCards, unique ? 1 : 0);
    GameManager::Setup setup;
    setup.content = &StudyContent::Shared();
    setup.preferences = &preferences;
    setup.saveGames = false;

    Random::Shared() = Random(seed);
    Tally tally;
    const auto start = std::chrono::steady_clock::now();
    for (long game = 0; game < games; ++game)
        PlayOne(setup, tally);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("{\"games\": %ld, \"bankrupt\": %ld, \"bankrupt_first_year\": %ld, \"target\": %ld, \"finished\": %ld, "
                "\"open_promises\": %ld, \"stuck\": %ld, \"unbalanced\": %ld, \"games_per_second\": %.0f}\n",
                tally.games, tally.bankrupt, tally.bankruptFirstYear, tally.target, tally.finished, tally.openPromises,
                tally.stuck, tally.unbalanced, seconds > 0 ? static_cast<double>(tally.games) / seconds : 0.0);
    return tally.stuck || tally.unbalanced ? 1 : 0;
}
