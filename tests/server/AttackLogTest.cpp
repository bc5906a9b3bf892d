/*
 * Feeds an AttackLog invented times and compares the lines it writes to a string stream. No real
 * clock is involved, so a minute passes by adding to the start time. Notes of a kind that was just
 * written are only counted, and a later Flush writes the count.
 */
#include "server/AttackLog.h"

#include <gmock/gmock.h>

#include <sstream>

namespace brimlet::server::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// Empties the stream as well, so that each expectation sees only the lines written since the one
// before.
std::vector<std::string> TakeLines(std::ostringstream& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    out.str("");
    return lines;
}

TEST(AttackLog, WritesEachKindAtOnceAndThenOnceAMinuteWithItsCount)
{
    std::ostringstream out;
    AttackLog log(out);
    const Time start{};

    log.Note(Attack::TooManyRequests, start);
    for (int i = 0; i < 500; ++i)
        log.Note(protocol::Reason::TooManyRequests, start + 1s);
    // This reason leaves no line at all: not every refusal is logged.
    log.Note(protocol::Reason::LobbyNotFound, start + 1s);
    log.Note(Attack::CutOff, start + 2s);
    EXPECT_THAT(TakeLines(out), ElementsAre("in the last minute: 1 requests refused as too many (16429)",
                                            "in the last minute: 1 sockets cut off for not reading"));

    log.Note(Attack::TooManyRequests, start + 30s);
    log.Flush(start + 59s);
    EXPECT_THAT(TakeLines(out), IsEmpty());
    log.Flush(start + 60s);
    // 500 notes as a Reason and one as an Attack share a count, which makes 501. The very first
    // note is left out because its line was already written.
    EXPECT_THAT(TakeLines(out), ElementsAre("in the last minute: 501 requests refused as too many (16429)"));
    log.Flush(start + 10min);
    EXPECT_THAT(TakeLines(out), IsEmpty());

    log.Note(protocol::Reason::ServerFull, start + 11min);
    // The last line of this kind is ten minutes old, so the note is written at once again and does
    // not wait for a Flush.
    log.Note(Attack::TooManyRequests, start + 11min);
    EXPECT_THAT(TakeLines(out),
                ElementsAre("in the last minute: 1 sign-ins refused for an address that holds its most (16503)",
                            "in the last minute: 1 requests refused as too many (16429)"));
}

} // namespace
} // namespace brimlet::server::test
