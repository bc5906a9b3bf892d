// The real brimlet-server as a child process, on a free loopback port and with a data folder of its own.
#pragma once

#include "server/support/TemporaryFolder.h"

#include <sys/resource.h>
#include <sys/types.h>

#include <csignal>
#include <cstdint>
#include <vector>

namespace brimlet::server::test {

// How the server is started beside its arguments.
struct ServerLaunch {
    // What it writes to standard error is kept for Log.
    bool keepsLog = false;
    // When set, it may open no more files than that, and its log is kept.
    rlim_t openFileLimit = 0;
};

class ServerProcess {
public:
    // Returns once the server listens. The arguments come after the defaults, and so override them.
    explicit ServerProcess(const std::vector<std::string>& arguments = {}, ServerLaunch launch = {});
    ~ServerProcess();

    std::uint16_t Port() const { return _port; }
    pid_t Id() const { return _id; }
    std::filesystem::path DatabaseFile() const { return _data.Path() / "brimlet.db"; }

    // What it has written to standard error, if it keeps its log.
    std::string Log() const;

    // Waits for the end, and returns the exit status as a shell would.
    int Stop(int signal = SIGTERM);

private:
    TemporaryFolder _data;
    pid_t _id = 0;
    std::uint16_t _port = 0;
};

} // namespace brimlet::server::test
