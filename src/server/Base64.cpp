/*
 * Decodes by a table, built at compile time, that gives each byte its six-bit value or marks it as
 * no digit.
 */
#include "server/Base64.h"

#include <array>
#include <cstdint>

namespace brimlet::server {
namespace {

constexpr std::uint8_t kNoDigit = 0xff;

constexpr auto kDigits = [] {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::array<std::uint8_t, 256> digits{};
    digits.fill(kNoDigit);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        digits[kAlphabet[i]] = i;
    return digits;
}();

} // namespace

std::optional<std::string> DecodeBase64(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Takes off two at most, so in "A===" one '=' stays and is refused as no digit.
    for (int padding = 0; padding < 2 && text.ends_with('='); ++padding)
        text.remove_suffix(1);

    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const unsigned char c : text) {
        if (kDigits[c] == kNoDigit)
            return std::nullopt;
        bits = bits << 6 | kDigits[c];
        bitCount += 6;
        // "TWE=" brings 18 bits: 8 make 'M', 8 make 'a', and the last 2 are dropped. The cast cuts
        // off bits already used.
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>(bits >> bitCount);
        }
    }
    return bytes;
}

} // namespace brimlet::server
