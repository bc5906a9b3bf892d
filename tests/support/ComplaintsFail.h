// Fails the running test for every error, exception or QML complaint that is logged while it lives.

#pragma once

#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace brimlet {

class ComplaintsFail {
public:
    ComplaintsFail()
    {
        QObject::connect(&Log::Instance(), &Log::MessageLogged, &_receiver,
                         [](const QString& message, const QString&, LogType type) {
                             if (type == LogType::Error || type == LogType::Exception || message.contains("qrc:"))
                                 ADD_FAILURE() << message.toStdString();
                         });
    }

private:
    QObject _receiver;
};

} // namespace brimlet
