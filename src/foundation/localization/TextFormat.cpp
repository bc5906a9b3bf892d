/*
 * Rewrites texts by regular expression: one helper copies what lies between matches and lets a
 * callback supply the replacement for each match. Filling placeholders and grouping numbers both
 * run on it, in a single pass that never looks at its own output again.
 */
#include "foundation/localization/TextFormat.h"

#include <QLocale>
#include <QRegularExpression>

namespace brimlet {

namespace {

template <class Replace>
QString ReplaceMatches(const QString& text, const QRegularExpression& pattern, Replace replace)
{
    QString result;
    // The end of the last match, from which plain text is still to be copied. With no match it
    // stays 0 and the whole text is returned.
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) {
        result += text.mid(copied, match.capturedStart() - copied) + replace(match);
        copied = match.capturedEnd();
    }
    return result + text.mid(copied);
}

constexpr QStringView kEuroSign = u"\u00A0€";

QString PluralForm(const QStringList& forms, qint64 count)
{
    if (count == 1)
        return forms.first();
    // With three forms, 3 takes the second and 5 or 0 the last. With two forms, each count but 1
    // takes the last.
    return forms.size() == 3 && count >= 2 && count <= 4 ? forms[1] : forms.last();
}

} // namespace

QString FillPlaceholders(const QString& entry, const QVariantList& arguments)
{
    static const QRegularExpression placeholder(R"(\{(\d)(?::plural:([^}]+))?\})");
    return ReplaceMatches(entry, placeholder, [&](const QRegularExpressionMatch& match) {
        const int index = match.captured(1).toInt();
        // A placeholder without an argument stays in the text as written. The pattern takes a
        // single digit, so "{0}" to "{9}" can be filled.
        if (index >= arguments.size())
            return match.captured();
        const QString forms = match.captured(2);
        return forms.isEmpty() ? arguments[index].toString()
                               : PluralForm(forms.split('|'), arguments[index].toLongLong());
    });
}

QString FormatNumbers(const QString& text)
{
    // Unicode properties make a letter such as "é" part of a word, so digits that touch it do not
    // stand alone and are left as they are.
    static const QRegularExpression longNumber(R"(\b\d{4,}\b)", QRegularExpression::UseUnicodePropertiesOption);
    // An amount in a sentence is written with a plain space before its sign, at which a line could break.
    static const QRegularExpression spacedSign(R"((?<=[\d)]) €)");
    const QString grouped = ReplaceMatches(text, longNumber, [](const QRegularExpressionMatch& match) {
        bool fits = false;
        const qint64 number = match.captured().toLongLong(&fits);
        // A run of digits too long for 64 bits is kept unchanged.
        return fits ? GroupThousands(number) : match.captured();
    });
    return QString(grouped).replace(spacedSign, kEuroSign.toString());
}

QString GroupThousands(qint64 number)
{
    // Fixed to one locale, so the separator is a comma whatever language is selected: 1234567
    // becomes "1,234,567".
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(number);
}

QString WithEuroSign(const QString& amount)
{
    return QString(amount).append(kEuroSign);
}

} // namespace brimlet
