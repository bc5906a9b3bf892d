// Switches between full screen and a window, by F11 or on request, and stores the choice.

#pragma once

#include "platform/engine/KeyBinding.h"
#include "platform/engine/Singleton.h"

namespace brimlet {

class DisplayManager : public Component, public Singleton<DisplayManager> {
    Q_OBJECT

public:
    void SetFullscreen(bool enabled);
    void ToggleFullscreen();

signals:
    void OnFullscreenToggled(bool enabled);

protected:
    void OnCreate() override;

private:
    std::optional<KeyBinding> _toggleKey;
};

} // namespace brimlet
