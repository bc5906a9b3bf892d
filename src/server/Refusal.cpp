/*
 * Turns a refusal into JSON, with the reason as a number beside its message.
 */
#include "server/Refusal.h"

#include <boost/json/value.hpp>

namespace brimlet::server {

boost::json::object ToJson(const Refusal& refusal)
{
    return {{"reason", static_cast<int>(refusal.reason)}, {"message", refusal.what()}};
}

} // namespace brimlet::server
