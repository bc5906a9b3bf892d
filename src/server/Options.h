// The server's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace brimlet::server {

// The initial values hold when an option is absent. The data folder and the latest version start
// empty here, and ParseOptions supplies them from the environment and the build.
struct Options {
    std::string host = "127.0.0.1";
    std::uint16_t port = 7460;
    std::filesystem::path dataFolder;
    std::string latestVersion;
    bool showHelp = false;
};

// The defaults quoted in this text are copies of those in Options and DefaultDataFolder, so they
// must be changed together.
inline constexpr std::string_view kUsage = R"(Usage: brimlet-server [OPTION]...
Brimlet's online services: sign-in, lobbies, relay, usage events and bug reports.

  --listen HOST:PORT   where to listen (127.0.0.1:7460); port 0 picks a free one
  --data DIR           where to store events and reports ($XDG_DATA_HOME/brimlet-server)
  --latest-version V   the game version to announce (this server's own)
  --help               show this text
)";

// Throws std::invalid_argument with a message for the user.
Options ParseOptions(std::span<const std::string_view> arguments);

} // namespace brimlet::server
