// The avatar pictures, in the order by which all devices number them.

#pragma once

#include <QStringList>
#include <QUrl>

namespace brimlet {

struct AvatarDatabase {
    static int Count();

    /// An index out of range means the nearest avatar.
    static QUrl GetAvatar(int index) { return GetAvatarByName(GetAvatarName(index)); }
    static QString GetAvatarName(int index);

    /// Names are compared exactly. An empty address means none.
    static QUrl GetAvatarByName(const QString& name);
    static int GetIndexByName(const QString& name, int fallbackIndex);
};

} // namespace brimlet
