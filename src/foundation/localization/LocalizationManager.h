// The one place that is asked for texts. A locale is a folder of content/strings, known by its code; what it lacks is
// taken from English.

#pragma once

#include <QHash>
#include <QObject>
#include <QVariantList>
#include <optional>

namespace brimlet {

class LocalizationManager : public QObject {
    Q_OBJECT

public:
    using Table = QHash<QString, QString>;

    static constexpr auto UITable = "UI";
    static constexpr auto CardsTable = "Cards";
    static constexpr auto TutorialTable = "Tutorial";
    static constexpr auto FallbackLocale = "en";

    /// For listening to LocaleChanged.
    static LocalizationManager& Instance();

    /// Selects the saved language, or else the system's.
    static void Initialize();

    static QStringList AvailableLocales();
    static QString CurrentLocale() { return Instance()._locale; }
    static void SetLocale(const QString& locale);

    /// A text of the "UI" table; the key itself when there is no such entry.
    static QString GetString(const QString& key, const QVariantList& arguments = {});
    static std::optional<QString> TryGetString(const QString& key) { return TryGetTableString(UITable, key); }
    static std::optional<QString> TryGetTableString(const QString& table, const QString& key);

    static Table TableOf(const QString& locale, const QString& table);

signals:
    void LocaleChanged();

private:
    static void Select(const QString& locale);
    static std::optional<QString> FindEntry(const QString& table, const QString& key);

    QString _locale = FallbackLocale;
    QHash<QString, Table> _tablesByFile;
};

} // namespace brimlet
