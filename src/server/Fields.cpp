/*
 * Parses text from a client under limits on size and depth, then reads members by key. The readers
 * go through At, which refuses a missing key, and check type and limit before they return. Every
 * failure ends in a thrown Refusal, so no reader returns a partial result. Fields holds only a
 * reference into the parsed value, which has to outlive it and the spans it gives out.
 */
#include "server/Fields.h"

#include "platform/protocol/Limits.h"
#include "server/Base64.h"
#include "server/Refusal.h"

#include <boost/json/parse.hpp>

#include <algorithm>

namespace brimlet::server {
namespace {

constexpr std::size_t kMaxDepth = 8;

// A parsed value is many times the size of "0,". No honest request has more commas than its texts can hold.
constexpr std::ptrdiff_t kMaxCommas = 2 * protocol::kMaxDescriptionBytes;

const json::object& AsObject(const json::value& value)
{
    if (!value.is_object())
        throw Refusal(Reason::BadRequest, "expected a JSON object");
    return value.get_object();
}

bool IsName(std::string_view text)
{
    return !text.empty() && text.size() <= protocol::kMaxNameBytes;
}

} // namespace

json::value ParseJson(std::string_view text)
{
    // Counted before parsing, so that an oversized tree is never built. Commas inside texts count
    // too: 32768 pass, one more is refused.
    if (std::ranges::count(text, ',') > kMaxCommas)
        throw Refusal(Reason::BadRequest, "too many JSON values");

    json::parse_options options;
    options.max_depth = kMaxDepth;
    json::error_code error;
    // With an error code given, bad syntax or too much depth is reported there and becomes a
    // BadRequest.
    json::value value = json::parse(text, error, {}, options);
    if (error)
        throw Refusal(Reason::BadRequest, "not JSON: " + error.message());
    return value;
}

Fields::Fields(const json::value& value) : _object(AsObject(value)) {}

bool Fields::Flag(std::string_view key) const
{
    const bool* flag = At(key).if_bool();
    if (!flag)
        Refuse(key, "true or false");
    return *flag;
}

// Takes only what the parser stored as a signed 64-bit integer: 5.0 is a double and is refused, as
// is a number above the signed range.
std::int64_t Fields::Integer(std::string_view key) const
{
    const std::int64_t* number = At(key).if_int64();
    if (!number)
        Refuse(key, "an integer");
    return *number;
}

int Fields::Integer(std::string_view key, int min, int max) const
{
    const std::int64_t number = Integer(key);
    // Compared in 64 bits before the cast, so a huge number cannot wrap into the range.
    if (number < min || number > max)
        Refuse(key, "from " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(number);
}

std::string Fields::Text(std::string_view key, std::size_t maxBytes) const
{
    const json::string* text = At(key).if_string();
    if (!text || text->size() > maxBytes)
        Refuse(key, "a text of at most " + std::to_string(maxBytes) + " bytes");
    return std::string(*text);
}

std::string Fields::Name(std::string_view key) const
{
    std::string name = Text(key, protocol::kMaxNameBytes);
    if (name.empty())
        Refuse(key, "more than an empty text");
    return name;
}

std::string Fields::Base64(std::string_view key, std::size_t maxBytes) const
{
    const json::string* text = At(key).if_string();
    // The limit applies to the decoded bytes; the text itself is about a third longer. Refuse does
    // not return, so the bytes are there to be moved below.
    std::optional<std::string> bytes = text ? DecodeBase64(*text) : std::nullopt;
    if (!bytes || bytes->size() > maxBytes)
        Refuse(key, "at most " + std::to_string(maxBytes) + " bytes in base64");
    return std::move(*bytes);
}

std::span<const json::value> Fields::List(std::string_view key, std::size_t maxCount) const
{
    // Only an absent key gives an empty list. A key that is present with null is refused.
    if (!Has(key))
        return {};
    const json::array* list = At(key).if_array();
    if (!list || list->size() > maxCount)
        Refuse(key, "an array of at most " + std::to_string(maxCount));
    return {list->begin(), list->end()};
}

std::span<const json::key_value_pair> Fields::Entries(std::string_view key) const
{
    if (!Has(key))
        return {};
    const json::object* entries = At(key).if_object();
    // Keys need 1 to 64 bytes, and one bad key refuses the whole object.
    if (!entries || entries->size() > protocol::kMaxEntries ||
        !std::ranges::all_of(*entries, IsName, &json::key_value_pair::key))
        Refuse(key, "an object of at most " + std::to_string(protocol::kMaxEntries) + " members with short keys");
    return {entries->begin(), entries->end()};
}

std::map<std::string, std::string> Fields::Texts(std::string_view key) const
{
    std::map<std::string, std::string> texts;
    // Entries has checked count and keys by now; the inner Fields reads each value again as a text
    // of at most 256 bytes.
    for (const auto& entry : Entries(key))
        texts[entry.key()] = Fields(At(key)).Text(entry.key(), protocol::kMaxValueBytes);
    return texts;
}

// The expectation completes the sentence: a missing "name" gives "'name' must be present".
void Fields::Refuse(std::string_view key, const std::string& expected)
{
    throw Refusal(Reason::BadRequest, "'" + std::string(key) + "' must be " + expected);
}

const json::value& Fields::At(std::string_view key) const
{
    const json::value* value = _object.if_contains(key);
    if (!value)
        Refuse(key, "present");
    return *value;
}

} // namespace brimlet::server
