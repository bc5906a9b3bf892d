/*
 * Parses the JSON body of an event, checks each parameter and turns the accepted ones back into
 * JSON text for storage.
 */
#include "server/storage/UsageEvent.h"

#include "platform/protocol/Limits.h"
#include "server/Fields.h"

#include <boost/json/serialize.hpp>

namespace brimlet::server {

UsageEvent ParseUsageEvent(std::string_view body)
{
    const json::value parsed = ParseJson(body);
    const Fields event(parsed);

    json::object parameters;
    for (const auto& [key, value] : event.Entries("parameters")) {
        // The size counts bytes of UTF-8, so "é" takes two.
        const bool isShortText = value.is_string() && value.get_string().size() <= protocol::kMaxValueBytes;
        // This also refuses null, fractions, nested values and integers above the int64 range,
        // which Boost.JSON holds as uint64.
        if (!value.is_bool() && !value.is_int64() && !isShortText)
            Fields::Refuse(key, "a boolean, an integer or a short text");
        parameters[key] = value;
    }
    return {event.Name("name"), json::serialize(parameters)};
}

} // namespace brimlet::server
