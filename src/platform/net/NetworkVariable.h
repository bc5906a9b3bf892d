// A value that the server writes and every peer reads. A write on a client is refused with an error in the log.

#pragma once

#include "platform/net/NetworkBehaviour.h"

#include <functional>
#include <utility>

namespace brimlet::net {

template <class T>
class NetworkVariable : public NetworkVariableBase {
public:
    using Listener = std::function<void(const T& previous, const T& current)>;

    NetworkVariable(NetworkBehaviour* behaviour, const char* name, T initial = {})
        : NetworkVariableBase(behaviour, name), _value(std::move(initial))
    {}

    const T& Value() const { return _value; }
    operator const T&() const { return _value; }

    void SetValue(T value)
    {
        if (!MayWrite() || value == _value)
            return;
        T previous = std::exchange(_value, std::move(value));
        Replicate();
        Notify(previous);
    }

    NetworkVariable& operator=(T value)
    {
        SetValue(std::move(value));
        return *this;
    }

    /// Hears every change, here and wherever the value arrives. The id removes it again.
    int Subscribe(Listener listener)
    {
        _listeners.emplace_back(++_lastListenerId, std::move(listener));
        return _lastListenerId;
    }

    void Unsubscribe(int id)
    {
        std::erase_if(_listeners, [id](const auto& each) { return each.first == id; });
    }

private:
    void WriteValue(WireWriter& out) const override { Wire<T>::Write(out, _value); }

    void ReadValue(WireReader& in, bool notify) override
    {
        T value = Wire<T>::Read(in);
        if (value == _value)
            return;
        T previous = std::exchange(_value, std::move(value));
        if (notify)
            Notify(previous);
    }

    void Notify(const T& previous)
    {
        const auto listeners = _listeners;
        for (const auto& [id, listener] : listeners)
            listener(previous, _value);
    }

    T _value;
    std::vector<std::pair<int, Listener>> _listeners;
    int _lastListenerId = 0;
};

} // namespace brimlet::net
