/*
 * Walks once through the catalogue from the index after the chosen one, wrapping at its end.
 */
#include "sessions/AvatarConflict.h"

namespace brimlet {

int FreeAvatarAfter(int chosen, int count, const std::set<int>& taken)
{
    for (int step = 1; step < count; ++step) {
        const long long next = (static_cast<long long>(chosen) + step) % count;
        // The remainder of a negative index is negative: -3 with step 1 of 5 gives -2, which
        // becomes 3.
        const int candidate = static_cast<int>((next + count) % count);
        if (!taken.contains(candidate))
            return candidate;
    }
    return chosen;
}

} // namespace brimlet
