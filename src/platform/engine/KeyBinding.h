// Gives a key a meaning anywhere in the game for as long as the binding lives. The focused control is asked first;
// after it only the newest binding of a key acts, so Escape closes the dialog in front and nothing behind it.

#pragma once

#include <QtCore/qnamespace.h>

#include <functional>

namespace brimlet {

class KeyBinding {
public:
    KeyBinding(Qt::Key key, std::function<void()> action);
    KeyBinding(const KeyBinding&) = delete;
    KeyBinding& operator=(const KeyBinding&) = delete;
    ~KeyBinding();

    /// Gives whether the key was bound.
    static bool Dispatch(Qt::Key key);

private:
    Qt::Key _key;
    std::function<void()> _action;
};

} // namespace brimlet
