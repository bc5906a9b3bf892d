// The mouse buttons and the wheel as four actions, each of which is performed and then cancelled.

#pragma once

#include <QObject>

namespace brimlet {

class CustomCursorInputs : public QObject {
    Q_OBJECT

public:
    enum class Action { LeftClicking, RightClicking, ScrollClicking, Scrolling };

    void Handle(const QEvent& event);

signals:
    void Performed(brimlet::CustomCursorInputs::Action action);
    void Cancelled(brimlet::CustomCursorInputs::Action action);
};

} // namespace brimlet
