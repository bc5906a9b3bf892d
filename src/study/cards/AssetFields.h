// Reads the fields of one JSON object of a content file, strictly: whatever is missing, mistyped or misspelt throws an
// AssetError that names the file and the field.

#pragma once

#include "foundation/config/Enumerations.h"

#include <QJsonArray>
#include <QJsonObject>

#include <type_traits>
#include <vector>

namespace brimlet {

class ResourceFolder;

struct AssetError {
    QString message;
};

class AssetFields {
public:
    /// The object that makes up `file`.
    static AssetFields Open(const ResourceFolder& folder, const QString& file);

    /// These two look at a field that has not been read yet.
    bool Has(const QString& field) const { return _unread.contains(field); }
    qsizetype Length(const QString& list) const { return _unread.value(list).toArray().size(); }

    template <class Value>
    Value Required(const QString& field)
    {
        if (!Has(field))
            Fail(field, "is missing");
        Value value{};
        Convert(field, _unread.take(field), value);
        return value;
    }

    /// Leaves `value` as it is when the field is absent or null.
    template <class Value>
    void Optional(const QString& field, Value& value)
    {
        if (const QJsonValue json = _unread.take(field); !json.isUndefined() && !json.isNull())
            Convert(field, json, value);
    }

    /// A required list of objects, each turned into a value by `read`.
    template <class Reader>
    auto List(const QString& field, Reader read)
    {
        std::vector<std::invoke_result_t<Reader, AssetFields&>> values;
        for (const QJsonValue json : Required<QJsonArray>(field)) {
            const QString place = QString("%1[%2]").arg(field).arg(values.size());
            if (!json.isObject())
                Fail(place, "must be an object");
            AssetFields element(json.toObject(), _place + place + '.');
            values.push_back(read(element));
            element.RejectUnread();
        }
        return values;
    }

    void RejectUnread() const;
    [[noreturn]] void Fail(const QString& field, const QString& problem) const;

private:
    AssetFields(QJsonObject object, QString place) : _unread(std::move(object)), _place(std::move(place)) {}

    void Convert(const QString& field, const QJsonValue& json, QString& value) const;
    void Convert(const QString& field, const QJsonValue& json, bool& value) const;
    void Convert(const QString& field, const QJsonValue& json, int& value) const;
    void Convert(const QString& field, const QJsonValue& json, float& value) const;
    void Convert(const QString& field, const QJsonValue& json, QJsonArray& value) const;

    template <class Enum>
    void Convert(const QString& field, const QJsonValue& json, Enum& value) const
    {
        QString name;
        Convert(field, json, name);
        const std::optional<Enum> member = EnumFromName<Enum>(name);
        if (!member)
            Fail(field, "cannot be \"" + name + '"');
        value = *member;
    }

    QJsonObject _unread;
    QString _place; ///< What precedes a field's name in an error.
};

} // namespace brimlet
