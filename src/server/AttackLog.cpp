/*
 * Counts refusals by kind and writes a kind's count when its last line is at least a minute old.
 * Note tries this for its own kind, and Flush for all of them, so a count left by a burst that has
 * ended waits for Flush.
 */
#include "server/AttackLog.h"

#include <iostream>

namespace brimlet::server {
namespace {

constexpr std::chrono::minutes kLineInterval{1};

const char* WhatIs(Attack kind)
{
    switch (kind) {
    case Attack::CutOff: return "sockets cut off for not reading";
    case Attack::TooFast: return "sockets closed as too fast (4004)";
    case Attack::TooManyRequests: return "requests refused as too many (16429)";
    case Attack::ServerFull: return "sign-ins refused for an address that holds its most (16503)";
    case Attack::TooManyConnections: return "connections refused for an address that holds its most";
    }
    return "refusals";
}

} // namespace

void AttackLog::Note(Attack kind, Time now)
{
    // The kind is the index: a new enumerator needs a larger array, or at() throws.
    ++_tallies.at(static_cast<std::size_t>(kind)).count;
    WriteIfDue(kind, now);
}

void AttackLog::Note(protocol::Reason refusal, Time now)
{
    if (refusal == protocol::Reason::TooManyRequests)
        Note(Attack::TooManyRequests, now);
    else if (refusal == protocol::Reason::ServerFull)
        Note(Attack::ServerFull, now);
}

void AttackLog::Flush(Time now)
{
    for (std::size_t kind = 0; kind < _tallies.size(); ++kind)
        WriteIfDue(static_cast<Attack>(kind), now);
}

void AttackLog::WriteIfDue(Attack kind, Time now)
{
    Tally& tally = _tallies.at(static_cast<std::size_t>(kind));
    // After a line at 0 s, refusals at 10 s and 50 s are only counted; a Flush at 60 s writes 2
    // and starts the next minute.
    if (tally.count == 0 || (tally.lastLine && now - *tally.lastLine < kLineInterval))
        return;
    _out << "in the last minute: " << tally.count << ' ' << WhatIs(kind) << std::endl;
    tally = {.count = 0, .lastLine = now};
}

AttackLog& Attacks()
{
    static AttackLog log(std::cerr);
    return log;
}

} // namespace brimlet::server
