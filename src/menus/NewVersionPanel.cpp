/*
 * Asks a configured server for the latest version and shows a panel when that version is greater
 * than the running one. OnCreate wires the close button and starts the check, which passes through
 * CheckConfiguredServer and CheckAt to Show. A missing address, a failed request or an unreadable
 * version ends the chain quietly.
 */
#include "menus/NewVersionPanel.h"

#include "foundation/config/AppConfig.h"
#include "foundation/config/GameStrings.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/ui/UIAnimations.h"
#include "menus/DottedVersion.h"
#include "menus/VersionCheck.h"
#include "platform/online/WebRequest.h"

#include <QCoreApplication>

namespace brimlet {

void NewVersionPanel::OnCreate()
{
    if (_panelImage)
        _panelImage->setVisible(false);
    if (_closeButton) {
        // The button's signal is declared in QML, so it is found by name.
        const QMetaObject& button = *_closeButton->metaObject();
        // The index is -1 for a button without such a signal, which then stays unconnected. Hide
        // is also looked up by its text, so renaming it breaks the button at run time and not at
        // compile time.
        if (const int clicked = button.indexOfSignal("clicked()"); clicked >= 0)
            connect(_closeButton, button.method(clicked), this,
                    staticMetaObject.method(staticMetaObject.indexOfMethod("Hide()")));
    }
    // The flag is set before the request, so a failed check is not repeated in this run. The
    // button is connected above, since a later panel returns here.
    if (std::exchange(_checkedThisSession, true))
        return;
    StartRoutine(CheckConfiguredServer());
}

void NewVersionPanel::Hide()
{
    if (!_panelImage)
        return;
    if (_uiAnimator)
        _uiAnimator->HidePanel(_panelImage);
    else
        _panelImage->setVisible(false);
}

Routine NewVersionPanel::CheckConfiguredServer()
{
    const AppConfig* config = AppConfig::Instance();
    if (!config)
        co_return;
    const QString url = config->VersionCheckUrl();
    if (url.trimmed().isEmpty())
        co_return;
    co_await CheckAt(QUrl(url));
}

// The address is taken by value because a coroutine keeps its own copy while it waits, where a
// reference could outlive its target.
Routine NewVersionPanel::CheckAt(QUrl url)
{
    const auto reply = co_await online::WebRequest::Get(url, VersionCheckTimeout(_timeoutSeconds));
    if (!reply)
        co_return;
    const std::optional<QString> latest = ParseVersionReply(QString::fromUtf8(*reply));
    const QString own = QCoreApplication::applicationVersion();
    const auto latestVersion = latest ? DottedVersion::Parse(*latest) : std::nullopt;
    const auto ownVersion = DottedVersion::Parse(own);
    if (latestVersion && ownVersion && *latestVersion > *ownVersion)
        Show(own, *latest);
}

void NewVersionPanel::Show(const QString& own, const QString& latest)
{
    // The versions are kept because a change of language calls ShowMessage again, without
    // arguments.
    _versions = {own, latest};
    ShowMessage();
    // CheckAt can be called repeatedly; the unique connection keeps one language change from
    // refreshing the text several times.
    connect(&LocalizationManager::Instance(), &LocalizationManager::LocaleChanged, this, &NewVersionPanel::ShowMessage,
            Qt::UniqueConnection);
    if (!_panelImage)
        return;
    if (_uiAnimator)
        _uiAnimator->ShowPanel(_panelImage);
    else
        UIAnimations::FadeIn(_panelImage, kFadeInDuration);
}

void NewVersionPanel::ShowMessage()
{
    if (!_versionText)
        return;
    // Part of the message comes from the server, so no markup in it may take effect.
    _versionText->setProperty("textFormat", Qt::PlainText);
    _versionText->setProperty("text", LocalizationManager::GetString(GameStrings::NewVersionMessageFormat, _versions));
}

} // namespace brimlet
