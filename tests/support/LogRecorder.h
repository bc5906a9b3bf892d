// Keeps what is logged while it lives.

#pragma once

#include "platform/engine/Log.h"

#include <string>
#include <vector>

namespace brimlet {

// Appends the text of each logged message, whatever its type, to a list in order of arrival.
class LogRecorder {
public:
    LogRecorder()
    {
        QObject::connect(&Log::Instance(), &Log::MessageLogged, &_receiver,
                         [this](const QString& message) { _lines.push_back(message.toStdString()); });
    }

    const std::vector<std::string>& Lines() const { return _lines; }

private:
    std::vector<std::string> _lines;
    // Declared after _lines and so destroyed first, which cuts the connection before the list it
    // writes to is gone.
    QObject _receiver;
};

} // namespace brimlet
