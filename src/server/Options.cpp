/*
 * Fills in the defaults first, then walks the arguments in order and overwrites one field for each
 * option, so a repeated option keeps its last value. Whatever cannot be used ends the parse with
 * std::invalid_argument, and no partly filled Options is returned.
 */
#include "server/Options.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace brimlet::server {
namespace {

std::filesystem::path DefaultDataFolder()
{
    // An unset variable becomes an empty path, which is not absolute, so it falls through to HOME
    // just as a relative XDG_DATA_HOME does.
    const auto folderIn = [](const char* variable) {
        const char* value = std::getenv(variable);
        return std::filesystem::path(value ? value : "");
    };
    if (const auto dataHome = folderIn("XDG_DATA_HOME"); dataHome.is_absolute())
        return dataHome / "brimlet-server";
    return folderIn("HOME") / ".local/share/brimlet-server";
}

void ReadEndpoint(std::string_view text, Options& options)
{
    const std::size_t colon = text.rfind(':');
    // Without a colon, npos + 1 wraps to 0 and the whole text is tried as a port; the test on
    // colon below still rejects it.
    const std::string_view port = text.substr(colon + 1);
    const auto [end, error] = std::from_chars(port.begin(), port.end(), options.port);
    // The port must be consumed whole: "80x" fails on end, and "70000" on error because it does
    // not fit 16 bits.
    if (colon == std::string_view::npos || colon == 0 || error != std::errc() || end != port.end())
        throw std::invalid_argument("--listen takes HOST:PORT, not '" + std::string(text) + "'");

    const std::string_view host = text.substr(0, colon);
    // "[::1]:7460" splits at its last colon, and the brackets come off to leave "::1".
    const bool isBracketed = host.starts_with('[') && host.ends_with(']');
    options.host = isBracketed ? host.substr(1, host.size() - 2) : host;
}

} // namespace

Options ParseOptions(std::span<const std::string_view> arguments)
{
    Options options{.dataFolder = DefaultDataFolder(), .latestVersion = BRIMLET_VERSION};
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string name(*next++);
        const auto value = [&] {
            if (next == arguments.end() || next->empty())
                throw std::invalid_argument(name + " needs a value");
            return *next++;
        };

        if (name == "--listen")
            ReadEndpoint(value(), options);
        else if (name == "--data")
            options.dataFolder = value();
        else if (name == "--latest-version")
            options.latestVersion = value();
        else if (name == "--help")
            options.showHelp = true;
        else
            throw std::invalid_argument("unknown option '" + name + "'");
    }
    return options;
}

} // namespace brimlet::server
