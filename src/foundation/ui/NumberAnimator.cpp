/*
 * Writes an amount as text, reads such a text back, and counts a text from one amount to another.
 * The count formats each step with FormatMoney, so it looks the same on the way as at its end.
 */
#include "foundation/ui/NumberAnimator.h"

#include "foundation/localization/TextFormat.h"
#include "platform/engine/Tween.h"

#include <QRegularExpression>
#include <QVariant>

#include <climits>

namespace brimlet {

QString NumberAnimator::FormatMoney(int value, bool align, bool alwaysParens)
{
    // Widened before std::abs, because the magnitude of INT_MIN does not fit in an int.
    const QString digits = GroupThousands(std::abs(qint64{value}));
    if (value < 0 || alwaysParens)
        return WithEuroSign('(' + digits + ')');
    return WithEuroSign(align ? digits + "<alpha=#00>)<alpha=#FF>" : digits);
}

int NumberAnimator::ParseMoney(const QString& text)
{
    static const QRegularExpression ornaments("[€(),]");
    bool isNumber = false;
    qint64 value = QString(text).remove(ornaments).trimmed().toLongLong(&isNumber);
    if (text.contains('(') && text.contains(')'))
        value = -value;
    // Read as a wider number first, so that the most negative amount, whose digits alone do not fit, comes back too.
    return isNumber && value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : 0;
}

void NumberAnimator::AnimateNumber(QObject* text, int from, int to, Seconds duration, bool isAlign, bool alwaysParens)
{
    // Ends a count still running on this text, or both would write to it in turn.
    Tween::Kill(text);
    Tween::Count(from, to, duration, [=](int value) {
        text->setProperty("text", FormatMoney(value, isAlign, alwaysParens));
    }).Play(text);
}

} // namespace brimlet
