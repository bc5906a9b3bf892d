// The localization service as scenes see it. A binding on `Localization.ui.Get(key)` follows the language.

#pragma once

#include "foundation/localization/LocalizationManager.h"

#include <QtQml/qqmlregistration.h>

namespace brimlet {

// A stateless table that passes each key to the service, so a copy is as good as the original and
// always answers from the service's present state.
class UITableView {
    Q_GADGET
    QML_ANONYMOUS

public:
    Q_INVOKABLE QString Get(const QString& key) const { return LocalizationManager::GetString(key); }
};

class Localization : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(brimlet::UITableView ui READ UI NOTIFY Changed)
    Q_PROPERTY(QString locale READ Locale WRITE SetLocale NOTIFY Changed)
    Q_PROPERTY(QStringList locales READ Locales CONSTANT)

public:
    Localization()
    {
        // The only source of Changed: SetLocale emits nothing itself, so bindings refresh however
        // the language was switched.
        connect(&LocalizationManager::Instance(), &LocalizationManager::LocaleChanged, this, &Localization::Changed);
    }

    // The new table equals the old one; it is the property's notify signal that makes bindings
    // call Get again.
    UITableView UI() const { return {}; }
    QString Locale() const { return LocalizationManager::CurrentLocale(); }
    void SetLocale(const QString& locale) { LocalizationManager::SetLocale(locale); }
    QStringList Locales() const { return LocalizationManager::AvailableLocales(); }

signals:
    void Changed();
};

} // namespace brimlet
