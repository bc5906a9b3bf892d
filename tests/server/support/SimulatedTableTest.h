// The start of most tests of the rules: a host and two guests at a table, and a stranger who is only signed in.
#pragma once

#include "server/support/Simulation.h"
#include "server/support/Table.h"

#include <gtest/gtest.h>

namespace brimlet::server::test {

class SimulatedTableTest : public testing::Test {
protected:
    Simulation network;
    Table table{network, 2};
    Client& host = table.host;
    Client& first = table.guests[0];
    Client& second = table.guests[1];
    Client stranger{network};
};

} // namespace brimlet::server::test
