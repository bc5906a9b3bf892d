// The names that travel on the wire: HTTP paths, and the operations and events of the services socket.
#pragma once

namespace brimlet::protocol {

namespace path {
inline constexpr char kVersion[] = "/api/game/version";
inline constexpr char kSignIn[] = "/api/sign-in";
inline constexpr char kUsageEvents[] = "/api/usage-events";
inline constexpr char kBugReports[] = "/api/bug-reports";
inline constexpr char kServices[] = "/api/services";
inline constexpr char kRelay[] = "/api/relay/"; // followed by the allocation's id
} // namespace path

namespace op {
inline constexpr char kCreateLobby[] = "lobby.create";
inline constexpr char kJoinLobbyByCode[] = "lobby.joinByCode";
inline constexpr char kJoinLobbyById[] = "lobby.joinById";
inline constexpr char kQueryLobbies[] = "lobby.query";
inline constexpr char kJoinedLobbies[] = "lobby.joined";
inline constexpr char kGetLobby[] = "lobby.get";
inline constexpr char kUpdateLobby[] = "lobby.update";
inline constexpr char kUpdatePlayer[] = "lobby.updatePlayer";
inline constexpr char kRemovePlayer[] = "lobby.removePlayer";
inline constexpr char kHeartbeat[] = "lobby.heartbeat";
inline constexpr char kDeleteLobby[] = "lobby.delete";
inline constexpr char kAllocateRelay[] = "relay.allocate";
inline constexpr char kRelayJoinCode[] = "relay.joinCode";
inline constexpr char kJoinRelay[] = "relay.join";
inline constexpr char kReleaseRelay[] = "relay.release";
} // namespace op

namespace event {
inline constexpr char kWelcome[] = "welcome";
inline constexpr char kLobbyChanged[] = "lobby.changed";
inline constexpr char kLobbyDeleted[] = "lobby.deleted";
inline constexpr char kRemovedFromLobby[] = "lobby.removed";
} // namespace event

namespace visibility {
inline constexpr char kPublic[] = "public";
inline constexpr char kMember[] = "member";
} // namespace visibility

} // namespace brimlet::protocol
