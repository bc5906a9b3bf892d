#include "foundation/ui/NumberAnimator.h"

#include "foundation/localization/TextFormat.h"
#include "platform/engine/Tween.h"

#include <QRegularExpression>
#include <QVariant>

namespace brimlet {

QString NumberAnimator::FormatMoney(int value, bool align, bool alwaysParens)
{
    const QString digits = GroupThousands(std::abs(qint64{value}));
    if (value < 0 || alwaysParens)
        return '(' + digits + ") €";
    return digits + (align ? "<alpha=#00>)<alpha=#FF> €" : " €");
}

int NumberAnimator::ParseMoney(const QString& text)
{
    static const QRegularExpression ornaments("[€(),]");
    const bool isNegative = text.contains('(') && text.contains(')');
    return ((isNegative ? "-" : "") + QString(text).remove(ornaments).trimmed()).toInt();
}

void NumberAnimator::AnimateNumber(QObject* text, int from, int to, Seconds duration, bool isAlign, bool alwaysParens)
{
    Tween::Kill(text);
    Tween::Count(from, to, duration, [=](int value) {
        text->setProperty("text", FormatMoney(value, isAlign, alwaysParens));
    }).Play(text);
}

} // namespace brimlet
