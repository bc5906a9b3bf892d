// Cards and tutorial steps are written in English, and find their translations by that text when they are shown. A text
// that is not known stays as it is.

#pragma once

#include <QString>

namespace brimlet {

struct CardDescriptionLocalizer {
    static QString Localize(const QString& text);
};

struct CardLabelLocalizer {
    static QString Localize(const QString& label);
};

struct TutorialTextLocalizer {
    static QString Localize(const QString& text);
};

} // namespace brimlet
