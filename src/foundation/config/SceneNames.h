// The names of the scene files.

#pragma once

namespace brimlet {

struct SceneNames {
    static constexpr auto Startup = "Startup";
    static constexpr auto PersistentUI = "PersistentUI";
    static constexpr auto MainMenu = "MainMenu";
    static constexpr auto Study = "Study";
    static constexpr auto Competitive = "Competitive";
};

} // namespace brimlet
