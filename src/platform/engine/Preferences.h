// The preferences store: integers, reals and texts by key, kept in one flat JSON object. Reading never fails; whatever
// is missing or of the wrong type gives the caller's default.

#pragma once

#include <QJsonObject>
#include <QString>

namespace brimlet {

class Preferences {
public:
    /// The player's store, `preferences.json` in the data folder, read on first use.
    static Preferences& Instance();

    explicit Preferences(QString path);

    bool HasKey(const QString& key) const { return _values.contains(key); }
    int GetInt(const QString& key, int fallback = 0) const;
    float GetFloat(const QString& key, float fallback = 0) const;
    QString GetString(const QString& key, const QString& fallback = {}) const;

    void SetInt(const QString& key, int value) { Set(key, value); }
    void SetFloat(const QString& key, float value) { Set(key, double{value}); }
    void SetString(const QString& key, const QString& value) { Set(key, value); }
    void DeleteKey(const QString& key) { Set(key, QJsonValue::Undefined); }

    /// Writes what has changed. A failure is logged, leaves the previous file whole, and is tried again next time.
    void Save();

private:
    void Load();
    void Set(const QString& key, const QJsonValue& value);
    QJsonValue Get(const QString& key, QJsonValue::Type type) const;
    void ReportDamage(const QString& what) const;

    QString _path;
    QJsonObject _values;
    bool _hasChanges = false;
    bool _lastSaveFailed = false;
    mutable bool _hasReportedDamage = false;
};

} // namespace brimlet
