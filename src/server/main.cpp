/*
 * Parses the options, prepares the process and runs the server until it stops. Exit status 2 means
 * an invalid argument and comes with the usage text; 1 means any other standard exception.
 */
#include "server/OpenFileLimit.h"
#include "server/Options.h"
#include "server/net/Server.h"

#include <csignal>
#include <iostream>
#include <vector>

using namespace brimlet::server;

int main(int argc, char** argv)
try {
    // The temporary vector lasts until ParseOptions returns, which is enough because Options owns
    // its strings.
    const Options options = ParseOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    if (options.showHelp) {
        std::cout << kUsage;
        return 0;
    }

    // Whoever started the server may stop reading its output long before it ends.
    std::signal(SIGPIPE, SIG_IGN);
    // Raised before the server is built, which is given the resulting limit.
    const rlim_t openFiles = RaiseOpenFileLimit();
    std::filesystem::create_directories(options.dataFolder);

    Server server(options, openFiles);
    std::cerr << "data in " << options.dataFolder.string() << ", up to " << openFiles << " open files, "
              << policy::ConnectionsPerAddress(openFiles) << " connections for each address\n";
    // std::endl flushes, so a program reading this through a pipe gets the line before Run starts.
    std::cout << "listening on " << server.Endpoint() << std::endl;
    server.Run();
    std::cerr << "stopped\n";
    return 0;
} catch (const std::invalid_argument& error) {
    std::cerr << "brimlet-server: " << error.what() << "\n\n" << kUsage;
    return 2;
} catch (const std::exception& error) {
    std::cerr << "brimlet-server: " << error.what() << '\n';
    return 1;
}
