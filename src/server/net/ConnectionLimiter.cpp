/*
 * Counts connections in a map and gives each admitted one a ticket, which points at the map's key
 * and lowers the count when released.
 */
#include "server/net/ConnectionLimiter.h"

#include <boost/asio/ip/network_v6.hpp>

namespace brimlet::server {
namespace {

// One IPv6 subscriber holds a whole network of addresses.
constexpr unsigned short kSubscriberPrefixBits = 64;

std::string NameOf(const asio::ip::address& address)
{
    // Mapped IPv4 addresses share their first 64 bits and would otherwise all count as one.
    if (address.is_v4() || address.to_v6().is_v4_mapped())
        return address.to_string();
    return asio::ip::network_v6(address.to_v6(), kSubscriberPrefixBits).network().to_string();
}

} // namespace

ConnectionLimiter::Ticket ConnectionLimiter::Admit(const asio::ip::address& address)
{
    auto& [name, count] = *_counts.try_emplace(NameOf(address)).first;
    if (count == _perAddress)
        return nullptr;

    ++count;
    // Rehashing leaves keys in place, so the pointer lasts as long as the entry.
    return {&name, [this](const std::string* name) {
                if (const auto entry = _counts.find(*name); --entry->second == 0)
                    _counts.erase(entry);
            }};
}

} // namespace brimlet::server
