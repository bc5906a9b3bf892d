/*
 * Turns the lobby's payloads into bytes and back; the fields carry no names, so each reader must
 * take them in the order in which its writer put them.
 */
#include "sessions/LobbyMessages.h"

namespace brimlet::LobbyMessages {

net::WireWriter WriteAuthId(const QString& playerId)
{
    net::WireWriter out(kAuthIdBytes);
    out.WriteText(playerId);
    return out;
}

net::WireWriter WritePingUpdate(const Pings& pings)
{
    net::WireWriter out(kPingUpdateBytes);
    // The count goes first because the reader loops by it; zero or a negative number reads no
    // pairs.
    out.WriteInt32(static_cast<std::int32_t>(pings.size()));
    for (const auto& [playerId, milliseconds] : pings) {
        out.WriteText(playerId);
        out.WriteInt32(milliseconds);
    }
    return out;
}

net::WireWriter WriteAvatarChanged(const QString& playerId, int avatarIndex)
{
    net::WireWriter out(kAvatarChangedBytes);
    out.WriteText(playerId);
    out.WriteInt32(avatarIndex);
    return out;
}

void ReadPingUpdate(net::WireReader& payload, const std::function<void(const QString&, int)>& store)
{
    const std::int32_t count = payload.ReadInt32();
    for (std::int32_t pair = 0; pair < count; ++pair) {
        // Read into a local first, since C++ leaves the order in which call arguments are
        // evaluated open.
        const QString playerId = payload.ReadText();
        store(playerId, payload.ReadInt32());
    }
}

AvatarChange ReadAvatarChanged(net::WireReader& payload)
{
    AvatarChange change{payload.ReadText()};
    change.avatarIndex = payload.ReadInt32();
    return change;
}

} // namespace brimlet::LobbyMessages
