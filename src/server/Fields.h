// Reads the members of a JSON object that came from a client. Whatever is missing, of the wrong type or beyond its
// limit is refused as BadRequest.
#pragma once

#include <boost/json/value.hpp>

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace brimlet::server {

namespace json = boost::json;

json::value ParseJson(std::string_view text);

class Fields {
public:
    explicit Fields(const json::value& value);
    explicit Fields(json::value&&) = delete;

    bool Has(std::string_view key) const { return _object.contains(key); }

    bool Flag(std::string_view key) const;
    std::int64_t Integer(std::string_view key) const;
    int Integer(std::string_view key, int min, int max) const;
    std::string Text(std::string_view key, std::size_t maxBytes) const;
    std::string Name(std::string_view key) const; // a short text that is not empty
    std::string Base64(std::string_view key, std::size_t maxBytes) const;

    // These may be left out, and are empty then.
    std::span<const json::value> List(std::string_view key, std::size_t maxCount) const;
    std::span<const json::key_value_pair> Entries(std::string_view key) const; // a few, with names for keys
    std::map<std::string, std::string> Texts(std::string_view key) const;

    [[noreturn]] static void Refuse(std::string_view key, const std::string& expected);

private:
    const json::value& At(std::string_view key) const;

    const json::object& _object;
};

} // namespace brimlet::server
