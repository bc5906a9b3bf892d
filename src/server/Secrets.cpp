/*
 * Picks characters by the remainder of random bytes, and discards the bytes that would make some
 * characters likelier. With 25 characters the limit is 250, so each has exactly ten byte values.
 */
#include "server/Secrets.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>
#include <system_error>

namespace brimlet::server {
namespace {

std::string RandomText(std::string_view alphabet, std::size_t length)
{
    // Bytes from here up would favour the start of the alphabet.
    const std::size_t fairLimit = 256 - 256 % alphabet.size();

    std::string text;
    while (text.size() < length) {
        std::array<unsigned char, 32> bytes{};
        if (getentropy(bytes.data(), bytes.size()) != 0)
            throw std::system_error(errno, std::generic_category(), "no random source");
        for (const unsigned char byte : bytes)
            if (byte < fairLimit && text.size() < length)
                text += alphabet[byte % alphabet.size()];
    }
    return text;
}

} // namespace

std::string RandomId()
{
    // 16 divides 256, so no byte is discarded and one block of 32 yields the whole id.
    return RandomText("0123456789abcdef", 32);
}

std::string RandomCode(std::size_t length)
{
    return RandomText(kCodeAlphabet, length);
}

} // namespace brimlet::server
