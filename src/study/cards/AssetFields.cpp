/*
 * Opens a JSON file as an object and converts its values to typed fields, throwing an AssetError
 * at the first problem. Required and Optional take a field out of _unread, so that RejectUnread,
 * called after the last read, finds just the names nobody asked for. The place built in Open goes
 * before a field's name in an error, and List lengthens it for nested objects.
 */
#include "study/cards/AssetFields.h"

#include "platform/engine/ResourceFolder.h"

#include <QJsonDocument>

namespace brimlet {

AssetFields AssetFields::Open(const ResourceFolder& folder, const QString& file)
{
    const std::optional<QByteArray> text = folder.Read(file);
    if (!text)
        throw AssetError{file + ": cannot be read"};

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*text, &error);
    if (document.isNull())
        throw AssetError{file + ": " + error.errorString() + " at byte " + QString::number(error.offset)};
    if (!document.isObject())
        throw AssetError{file + ": must be an object"};
    // A nested error then reads like "cards/A/B.json: transactions[1].label is missing".
    return {document.object(), file + ": "};
}

void AssetFields::RejectUnread() const
{
    if (!_unread.isEmpty())
        Fail(_unread.begin().key(), "is not a known field");
}

void AssetFields::Fail(const QString& field, const QString& problem) const
{
    throw AssetError{_place + field + ' ' + problem};
}

void AssetFields::Convert(const QString& field, const QJsonValue& json, QString& value) const
{
    if (!json.isString())
        Fail(field, "must be a text");
    value = json.toString();
}

void AssetFields::Convert(const QString& field, const QJsonValue& json, bool& value) const
{
    if (!json.isBool())
        Fail(field, "must be true or false");
    value = json.toBool();
}

void AssetFields::Convert(const QString& field, const QJsonValue& json, int& value) const
{
    if (!json.isDouble() || json.toInt() != json.toDouble())
        Fail(field, "must be a whole number of 32 bits");
    value = json.toInt();
}

void AssetFields::Convert(const QString& field, const QJsonValue& json, float& value) const
{
    if (!json.isDouble())
        Fail(field, "must be a number");
    value = static_cast<float>(json.toDouble());
}

void AssetFields::Convert(const QString& field, const QJsonValue& json, QJsonArray& value) const
{
    if (!json.isArray())
        Fail(field, "must be a list");
    value = json.toArray();
}

} // namespace brimlet
