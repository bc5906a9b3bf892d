// Writes into a text one character at a time.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace brimlet {

struct Typewriter {
    /// Runs on `runner`, and appends to whatever the text holds at each step.
    static RoutineHandle Play(Component* runner, QObject* text, const QString& content, Seconds delay,
                              bool clearBefore = true);
};

class TypewriterOnStart : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* targetText MEMBER _targetText)
    Q_PROPERTY(QString textToWrite MEMBER _textToWrite)
    Q_PROPERTY(double letterDelay MEMBER _letterDelay)
    Q_PROPERTY(bool clearBefore MEMBER _clearBefore)

protected:
    void OnStart() override { Typewriter::Play(this, _targetText, _textToWrite, Seconds(_letterDelay), _clearBefore); }

private:
    QPointer<QObject> _targetText;
    QString _textToWrite;
    double _letterDelay = 0.05;
    bool _clearBefore = true;
};

} // namespace brimlet
