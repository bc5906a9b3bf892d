// What a rule throws to turn a request down. It reaches the client as an error with a reason.
#pragma once

#include "platform/protocol/Reason.h"

#include <boost/json/fwd.hpp>

#include <stdexcept>
#include <string>

namespace brimlet::server {

using protocol::Reason;

struct Refusal : std::runtime_error {
    Refusal(Reason reason, const std::string& message) : std::runtime_error(message), reason(reason) {}

    Reason reason;
};

boost::json::object ToJson(const Refusal& refusal);

} // namespace brimlet::server
