// The one way money is written, and the counting of an amount in a text.

#pragma once

#include "platform/engine/Time.h"

#include <QObject>

namespace brimlet {

struct NumberAnimator {
    /// "1,500 €", or "(1,500) €" for a negative amount, the sign always on the line of the digits. `align` adds an
    /// invisible ")", as markup, so that a column of amounts lines up on its digits.
    static QString FormatMoney(int value, bool align = false, bool alwaysParens = false);

    /// Reads back what FormatMoney wrote without `align`; 0 for anything else.
    static int ParseMoney(const QString& text);

    static void AnimateNumber(QObject* text, int from, int to, Seconds duration, bool isAlign = false,
                              bool alwaysParens = false);
};

} // namespace brimlet
