/*
 * Appends the content to a text property piece by piece, in a routine that the runner component
 * drives.
 */
#include "foundation/ui/Typewriter.h"

#include "platform/engine/Waits.h"

#include <QVariant>

namespace brimlet {

namespace {

// The routine outlives the call that starts it, so it holds its own copy of the content, and the
// QPointer ends the loop once the text is destroyed.
Routine Type(QPointer<QObject> text, QString content, Seconds delay)
{
    for (qsizetype typed = 0; text && typed < content.size();) {
        const int length = content[typed].isHighSurrogate() ? 2 : 1;
        text->setProperty("text", text->property("text").toString() + content.mid(typed, length));
        typed += length;
        co_await Wait(delay);
    }
}

} // namespace

RoutineHandle Typewriter::Play(Component* runner, QObject* text, const QString& content, Seconds delay,
                               bool clearBefore)
{
    if (!runner || !text)
        return {};
    if (clearBefore)
        text->setProperty("text", QString());
    return runner->StartRoutine(Type(text, content, delay));
}

} // namespace brimlet
