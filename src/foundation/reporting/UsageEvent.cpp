#include "foundation/reporting/UsageEvent.h"

#include "foundation/network/Services.h"

namespace brimlet {

void UsageEvent::Record() const
{
    Services::Online().Usage().RecordEvent(_name, _parameters);
}

} // namespace brimlet
