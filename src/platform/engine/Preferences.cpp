/*
 * Loads the stored values into _values once, at construction, answers reads from there, and writes
 * them back only in Save(). The setters go through Set(), which raises _hasChanges only for a real
 * difference. The getters go through Get(), and a value of the wrong type turns into the caller's
 * default in the conversion that follows.
 */
#include "platform/engine/Preferences.h"

#include "platform/engine/DataFolder.h"
#include "platform/engine/Log.h"

#include <QFile>
#include <QJsonDocument>

#include <cmath>
#include <limits>
#include <utility>

namespace brimlet {

Preferences& Preferences::Instance()
{
    static Preferences preferences(DataFolder::PathOf("preferences.json"));
    return preferences;
}

Preferences::Preferences(QString path) : _path(std::move(path))
{
    Load();
}

int Preferences::GetInt(const QString& key, int fallback) const
{
    // toInt() also gives the fallback for a number that is not whole, such as 2.5.
    return Get(key, QJsonValue::Double).toInt(fallback);
}

float Preferences::GetFloat(const QString& key, float fallback) const
{
    const double value = Get(key, QJsonValue::Double).toDouble(fallback);
    // A stored 1e300 is beyond float, so the fallback is given instead of an undefined cast.
    return std::abs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value) : fallback;
}

QString Preferences::GetString(const QString& key, const QString& fallback) const
{
    return Get(key, QJsonValue::String).toString(fallback);
}

void Preferences::Save()
{
    if (!_hasChanges)
        return;
    const auto failure = DataFolder::ReplaceFile(_path, QJsonDocument(_values).toJson());
    // Logged once for a row of failures; a success clears the flag, so a later failure is logged
    // again.
    if (failure && !_lastSaveFailed)
        Log::Error(QString("[Preferences] Could not write %1: %2").arg(_path, *failure));
    _hasChanges = _lastSaveFailed = failure.has_value();
}

void Preferences::Load()
{
    QFile file(_path);
    if (!file.open(QIODevice::ReadOnly)) {
        Log::Info(QString("[Preferences] Using the defaults, as %1 was not read: %2").arg(_path, file.errorString()));
        return;
    }

    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        ReportDamage("it is not a JSON object");

    const QJsonObject stored = document.object();
    for (const QString& key : stored.keys()) {
        // Stored without Set(), so loading does not count as a change. Entries of other types are
        // dropped and will be missing from the next file saved.
        if (const QJsonValue value = stored[key]; value.isDouble() || value.isString())
            _values[key] = value;
        else
            ReportDamage(key + " is neither a number nor a text");
    }
}

void Preferences::Set(const QString& key, const QJsonValue& value)
{
    // A missing key reads as Undefined, so deleting it changes nothing; for a present key,
    // insert() with Undefined removes it.
    if (_values.value(key) == value)
        return;
    _values.insert(key, value);
    _hasChanges = true;
}

QJsonValue Preferences::Get(const QString& key, QJsonValue::Type type) const
{
    QJsonValue value = _values.value(key);
    if (!value.isUndefined() && value.type() != type)
        ReportDamage(key + " has the wrong type");
    return value;
}

void Preferences::ReportDamage(const QString& what) const
{
    if (!std::exchange(_hasReportedDamage, true))
        Log::Warning(QString("[Preferences] Using defaults where %1 is damaged: %2").arg(_path, what));
}

} // namespace brimlet
