#include "platform/engine/KeyBinding.h"

#include <algorithm>
#include <list>

namespace brimlet {
namespace {

std::list<const KeyBinding*> newestFirst;

} // namespace

KeyBinding::KeyBinding(Qt::Key key, std::function<void()> action) : _key(key), _action(std::move(action))
{
    newestFirst.push_front(this);
}

KeyBinding::~KeyBinding()
{
    newestFirst.remove(this);
}

bool KeyBinding::Dispatch(Qt::Key key)
{
    const auto binding = std::ranges::find(newestFirst, key, &KeyBinding::_key);
    if (binding == newestFirst.end())
        return false;
    const auto action = (*binding)->_action; // A copy, since the action may drop its own binding.
    action();
    return true;
}

} // namespace brimlet
