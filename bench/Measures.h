// What the server benchmarks measure alike: a process's peak memory, and the spread of the delays that they timed.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace brimlet::server::test {

/// The peak resident memory of a running process, in MiB.
inline double PeakMiB(pid_t process)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string word; status >> word;)
        if (double kibibytes = 0; word == "VmHWM:" && status >> kibibytes)
            return kibibytes / 1024;
    throw std::runtime_error("the process is gone");
}

/// Timed delays, sorted once, read as the delay below which a fraction of them lie.
class Delays {
public:
    explicit Delays(std::vector<std::chrono::steady_clock::duration> delays) : _delays(std::move(delays))
    {
        std::ranges::sort(_delays);
    }

    std::size_t Count() const { return _delays.size(); }

    /// In milliseconds; 0 when nothing was timed.
    double At(double fraction) const
    {
        if (_delays.empty())
            return 0;
        const auto index = static_cast<std::size_t>(fraction * static_cast<double>(_delays.size() - 1));
        return std::chrono::duration<double, std::milli>(_delays.at(index)).count();
    }

private:
    std::vector<std::chrono::steady_clock::duration> _delays;
};

} // namespace brimlet::server::test
