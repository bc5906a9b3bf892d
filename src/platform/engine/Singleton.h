// Lets a component publish itself as the one of its kind. A destroyed one reads as absent.

#pragma once

#include "platform/engine/Component.h"

namespace brimlet {

template <class T>
class Singleton {
public:
    static T* Instance()
    {
        return Published() && !Published()->IsDestroyed() ? static_cast<T*>(Published().data()) : nullptr;
    }

protected:
    /// The latest wins.
    void BecomeInstance() { Published() = static_cast<T*>(this); }

    /// The first wins: a later one destroys its scene object and gets false.
    [[nodiscard]] bool BecomeInstanceOrDestroy()
    {
        auto* self = static_cast<T*>(this);
        if (Instance() && Instance() != self) {
            self->DestroyItem();
            return false;
        }
        BecomeInstance();
        return true;
    }

private:
    static QPointer<Component>& Published()
    {
        static QPointer<Component> instance;
        return instance;
    }
};

} // namespace brimlet
