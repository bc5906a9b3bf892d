/*
 * Loads the configuration on first use and builds the server's addresses from it.
 */
#include "foundation/config/AppConfig.h"

#include "platform/engine/Log.h"
#include "platform/engine/ResourceFolder.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace brimlet {

const AppConfig* AppConfig::Instance()
{
    // Filled only on success, so a failed read is tried again at the next call, while a loaded one
    // lasts until the program ends.
    static std::optional<AppConfig> config;
    if (config)
        return &*config;

    const auto asset = ResourceFolder::Content().Read("AppConfig.json");
    if (!asset) {
        Log::Error("[AppConfig] AppConfig.asset not found at Resources/AppConfig.asset!");
        return nullptr;
    }
    // Broken JSON or a missing entry falls back to the struct's own default.
    const QString configured = QJsonDocument::fromJson(*asset)["serverBaseUrl"].toString(AppConfig().serverBaseUrl);
    config = AppConfig{qEnvironmentVariable("BRIMLET_SERVER", configured)};
    return &*config;
}

QString AppConfig::VersionCheckUrl() const
{
    return QString(serverBaseUrl).remove(QRegularExpression("/+$")) + "/api/game/version";
}

} // namespace brimlet
