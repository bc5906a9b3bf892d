// The player's avatar as the preferences keep it: by its picture's name, which survives a new avatar being added, and
// by its index, for stores written before names were kept. Whoever shows the avatar listens to Changed.

#pragma once

#include <QObject>

namespace brimlet {

class AvatarChoice : public QObject {
    Q_OBJECT

public:
    /// For listening to Changed.
    static AvatarChoice& Instance();

    /// The stored name when it still names an avatar, else the stored index, kept within the catalogue.
    static int StoredIndex();

    /// Keeps both the name and the index of the avatar, and saves the store.
    static void Store(int index);

signals:
    void Changed();
};

} // namespace brimlet
