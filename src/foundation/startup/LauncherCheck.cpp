/*
 * Looks for the launcher's argument on the command line, ignoring case, and creates a persistent
 * warning when it is absent; the warning destroys its own item after 8 seconds.
 */
#include "foundation/startup/LauncherCheck.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/Waits.h"

#include <QCoreApplication>
#include <QLocale>

namespace brimlet {

void LauncherCheck::CheckLaunchedViaLauncher()
{
    if (!QCoreApplication::arguments().contains(LauncherArg, Qt::CaseInsensitive))
        SceneManager::Instance().InstantiatePersistent("LauncherCheckWarning");
}

QString LauncherCheck::Message() const
{
    // Takes the first two letters, so "de-AT" becomes "de"; an empty language list gives an empty
    // string and thus the English text.
    const QString language = QLocale::system().uiLanguages().value(0).left(2);
    if (language == "cs")
        return "Hra spuštěna bez launcheru — aktualizace se nekontrolují. Spusť přes Marrowick Launcher.";
    if (language == "de")
        return "Spiel ohne Launcher gestartet — Updates werden nicht geprüft. Bitte über den Marrowick Launcher "
               "starten.";
    return "Game started without the launcher — updates aren't being checked. Please launch via the Marrowick "
           "Launcher.";
}

Routine LauncherCheck::ShowWarning()
{
    co_await Wait(DisplaySeconds);
    DestroyItem();
}

} // namespace brimlet
