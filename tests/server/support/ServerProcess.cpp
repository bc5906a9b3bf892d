/*
 * Starts the server program with fork and exec, learns its port from the first line it prints, and
 * ends it with a signal and a wait. The constructor blocks on a pipe until that line or the end of
 * the output arrives. Stop takes the child's id out of the object, so the destructor can call it
 * again without harm.
 */
#include "server/support/ServerProcess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace brimlet::server::test {
namespace {

// End of file or a read error ends the line too, so a child that dies early gives a short line
// instead of a hang.
std::string ReadLine(int file)
{
    std::string line;
    for (char c = 0; read(file, &c, 1) == 1 && c != '\n';)
        line += c;
    return line;
}

} // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& arguments, ServerLaunch launch)
{
    const std::filesystem::path logFile = _data.Path() / "server.log";
    std::vector<std::string> words{BRIMLET_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--data", _data.Path()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The extra last element stays null, as execv needs.
    std::vector<char*> argv(words.size() + 1);
    for (std::size_t i = 0; i < words.size(); ++i)
        argv[i] = words[i].data();

    std::array<int, 2> output{};
    // Close-on-exec does not pass to the copy that dup2 makes, so only standard output stays open
    // in the server.
    if (pipe2(output.data(), O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    _id = fork();
    if (_id < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (_id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL); // a test that crashes leaves no server behind
        dup2(output[1], STDOUT_FILENO);
        if (launch.keepsLog || launch.openFileLimit > 0) {
            const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (log < 0 || dup2(log, STDERR_FILENO) < 0)
                _exit(126);
        }
        if (launch.openFileLimit > 0) {
            const rlimit limit{launch.openFileLimit, launch.openFileLimit};
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
                _exit(126);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }

    // While this end is open, the read below would never see the end of the output of a dead
    // child.
    close(output[1]);
    const std::string line = ReadLine(output[0]);
    close(output[0]);

    constexpr std::string_view kGreeting = "listening on 127.0.0.1:";
    // The destructor does not run after a throw in here, so Stop must reap the child now.
    if (!line.starts_with(kGreeting))
        throw std::runtime_error("the server did not start: status " + std::to_string(Stop(SIGKILL)));
    _port = std::stoi(line.substr(kGreeting.size()));
}

std::string ServerProcess::Log() const
{
    std::ifstream file(_data.Path() / "server.log");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

ServerProcess::~ServerProcess()
{
    Stop(SIGKILL);
}

int ServerProcess::Stop(int signal)
{
    // A second call must not reach kill, because an id of 0 would signal the whole process group
    // of the test.
    const pid_t id = std::exchange(_id, 0);
    if (id == 0)
        return 0;

    int status = 0;
    kill(id, signal);
    waitpid(id, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace brimlet::server::test
