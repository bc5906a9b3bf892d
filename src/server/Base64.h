// Strict base64, in which a bug report carries its files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brimlet::server {

// Nothing unless the text is padded and holds no other characters.
std::optional<std::string> DecodeBase64(std::string_view text);

} // namespace brimlet::server
