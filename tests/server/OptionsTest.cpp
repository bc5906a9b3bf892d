/*
 * Checks how the command line and the environment become Options, and which arguments are refused
 * with an exception.
 */
#include "server/Options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace brimlet::server::test {
namespace {

using Arguments = std::vector<std::string_view>;

TEST(CommandLine, DataGoesWhereTheDesktopKeepsIt)
{
    setenv("HOME", "/home/ada", 1);
    // Both variables are set here, so the path shows that XDG_DATA_HOME wins over HOME.
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(ParseOptions({}).dataFolder, "/data/brimlet-server");
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(ParseOptions({}).dataFolder, "/home/ada/.local/share/brimlet-server");
}

TEST(CommandLine, TakesAnyHostWithAPortAndRejectsTheRest)
{
    // The brackets around an IPv6 address do not become part of the host.
    const Options options = ParseOptions(Arguments{"--listen", "[::1]:65535"});
    EXPECT_EQ(options.host, "::1");
    EXPECT_EQ(options.port, 65535);

    // Port 65536 is one above the highest, and 80x has text after its digits.
    for (const char* endpoint : {"7460", ":7460", "localhost", "localhost:", "localhost:65536", "localhost:80x", ""})
        EXPECT_THROW(ParseOptions(Arguments{"--listen", endpoint}), std::invalid_argument) << endpoint;
    EXPECT_THROW(ParseOptions(Arguments{"--data"}), std::invalid_argument);
    EXPECT_THROW(ParseOptions(Arguments{"--port", "80"}), std::invalid_argument);
}

} // namespace
} // namespace brimlet::server::test
