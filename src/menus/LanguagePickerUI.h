// The buttons that switch the language: each shows its flag and the language's name as it writes it itself, so that a
// player who cannot read the current language still finds their own.

#pragma once

#include "menus/PickerUI.h"

#include <QStringList>

namespace brimlet {

class LanguagePickerUI : public brimlet::PickerUI {
    Q_OBJECT
    QML_ELEMENT

public:
    LanguagePickerUI() : PickerUI(false) {}

    /// "Čeština" for "cs": the native name, capitalised as a name at the start of a sentence.
    static QString NativeName(const QString& code);

protected:
    void OnStart() override;
    void OnButtonClicked(int index) override;

private:
    void FollowCurrentLocale();

    QStringList _locales;
};

} // namespace brimlet
