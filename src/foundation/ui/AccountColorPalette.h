// The background and text colour that every view gives to an account group.

#pragma once

#include "foundation/config/Enumerations.h"

#include <QColor>
#include <QHash>

namespace brimlet {

struct ThemeColorToken {
    QColor value = Qt::white;
};

class AccountColorPalette {
public:
    static constexpr auto ResourcePath = "AccountColorPalette.json";

    /// Null while the asset is missing.
    static const AccountColorPalette* Instance();

    QColor GetBackground(std::optional<AccountGroup> group) const { return Resolve(group, "Background"); }
    QColor GetText(std::optional<AccountGroup> group) const { return Resolve(group, "Text"); }

private:
    QColor Resolve(std::optional<AccountGroup> group, const QString& role) const;

    QHash<QString, ThemeColorToken> _tokens;
};

} // namespace brimlet
