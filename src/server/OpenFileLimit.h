// Each socket is an open file, and a process usually starts with room for only a thousand.
#pragma once

#include <sys/resource.h>

namespace brimlet::server {

// Raises the limit as far as this process may, and returns it.
inline rlim_t RaiseOpenFileLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlimit raised{limit.rlim_max, limit.rlim_max};
    return setrlimit(RLIMIT_NOFILE, &raised) == 0 ? raised.rlim_cur : limit.rlim_cur;
}

} // namespace brimlet::server
