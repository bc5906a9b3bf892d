// Carries the request for a tutorial across a scene change.

#pragma once

#include "foundation/config/Enumerations.h"
#include "foundation/config/PlayerPrefsKeys.h"
#include "platform/engine/Preferences.h"

namespace brimlet {

// One preferences entry holds the request, so a new request replaces the one before, and asking
// does not use it up: it stands until ClearRequest.
struct TutorialLaunchContext {
    static void RequestTutorial(MultiplayerMode mode)
    {
        // Study is stored as 1 and Competitive as 2, so a 0 matches neither mode.
        Preferences::Instance().SetInt(PlayerPrefsKeys::PendingTutorialMode, static_cast<int>(mode) + 1);
        Preferences::Instance().Save();
    }

    static bool IsTutorialRequested(MultiplayerMode mode)
    {
        return Preferences::Instance().GetInt(PlayerPrefsKeys::PendingTutorialMode) == static_cast<int>(mode) + 1;
    }

    static void ClearRequest()
    {
        Preferences::Instance().DeleteKey(PlayerPrefsKeys::PendingTutorialMode);
        Preferences::Instance().Save();
    }
};

} // namespace brimlet
