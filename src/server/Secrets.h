// Texts that nobody can predict, drawn from the operating system's random source.
#pragma once

#include <string>
#include <string_view>

namespace brimlet::server {

// 128 bits, in hexadecimal.
std::string RandomId();

// Capitals and digits that are not mistaken for one another when read off a screen.
inline constexpr std::string_view kCodeAlphabet = "ACDEFGHJKMNPQRTUVWXY34679";

std::string RandomCode(std::size_t length);

} // namespace brimlet::server
