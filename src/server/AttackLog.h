// Tells whoever runs the server that it is being pushed back, without naming anyone: for each kind of refusal that
// an attack causes, how many there were, in one line a minute at most.
#pragma once

#include "platform/protocol/Reason.h"
#include "server/Time.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>

namespace brimlet::server {

enum class Attack {
    CutOff,             // a socket that did not read what it was sent
    TooFast,            // closed as TooFast
    TooManyRequests,    // refused as TooManyRequests
    ServerFull,         // a sign-in refused as ServerFull
    TooManyConnections, // a connection over its address's limit
};

class AttackLog {
public:
    explicit AttackLog(std::ostream& out) : _out(out) {}

    // The first of a kind after a quiet minute is written at once; the others are counted.
    void Note(Attack kind, Time now);
    // Notes the reasons that stand for an attack, and passes over the others.
    void Note(protocol::Reason refusal, Time now);

    // Writes the counts of the kinds whose minute has passed.
    void Flush(Time now);

private:
    struct Tally {
        std::int64_t count = 0;
        std::optional<Time> lastLine;
    };

    void WriteIfDue(Attack kind, Time now);

    std::ostream& _out;
    std::array<Tally, 5> _tallies{};
};

// The server's own, on standard error.
AttackLog& Attacks();

} // namespace brimlet::server
