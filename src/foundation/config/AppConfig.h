// The configuration asset: where the server is. BRIMLET_SERVER overrides the address.

#pragma once

#include <QString>

namespace brimlet {

struct AppConfig {
    /// Null, with an error in the log, while the asset is missing.
    static const AppConfig* Instance();

    QString VersionCheckUrl() const;

    QString serverBaseUrl = "http://127.0.0.1:7460";
};

} // namespace brimlet
