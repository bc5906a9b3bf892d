// An event that moves no money.

#pragma once

#include "study/cards/BaseCard.h"

namespace brimlet {

struct NeutralCard : BaseCard {};

} // namespace brimlet
