// Two members of a lobby never show the same avatar: the later one moves to the next free one.

#pragma once

#include <set>

namespace brimlet {

/// The first of (chosen + 1) … (chosen + count − 1), each modulo `count`, that is not taken; `chosen` itself when all
/// are taken or the catalogue has fewer than two avatars.
int FreeAvatarAfter(int chosen, int count, const std::set<int>& taken);

} // namespace brimlet
