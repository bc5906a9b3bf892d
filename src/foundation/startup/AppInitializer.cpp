/*
 * Lets the first instance alone survive scene loads and run a startup routine, in which
 * localization, consent and the display manager wait for the online services to start or fail.
 */
#include "foundation/startup/AppInitializer.h"

#include "foundation/config/PlayerPrefsKeys.h"
#include "foundation/input/DisplayManager.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/network/Services.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneManager.h"

#include <QQuickItem>

namespace brimlet {

void AppInitializer::OnCreate()
{
    if (!BecomeInstanceOrDestroy())
        return;
    SceneManager::Instance().KeepAcrossScenes(this);
    StartRoutine(Initialize());
}

Routine AppInitializer::Initialize()
{
    try {
        co_await Services::Online().Initialize({});
    } catch (...) {
        // The game starts without them; sign-in, lobbies and reports fail later in their own flows.
    }

    LocalizationManager::Initialize();

    const Preferences& preferences = Preferences::Instance();
    // Without a stored answer the service's own consent setting stays untouched; a stored 1 grants
    // consent and any other number refuses it.
    if (preferences.HasKey(PlayerPrefsKeys::Contest))
        Services::Online().Usage().SetConsent(preferences.GetInt(PlayerPrefsKeys::Contest) == 1);

    if (!DisplayManager::Instance())
        Create<DisplayManager>(SceneManager::Instance().CreatePersistent("DisplayManager"));
}

} // namespace brimlet
