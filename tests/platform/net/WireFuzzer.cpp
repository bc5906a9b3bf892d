// Reads any bytes as a message of fields, a byte before each choosing its type and the capacity of a writer. Every
// value that decodes must be written back as bytes that decode to the same value, and a writer whose capacity cannot
// hold them must keep nothing.

#include "platform/net/Wire.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace brimlet::net {
namespace {

// Aborts rather than throws, so that the fuzzer records the input as a crash.
void Require(bool condition, const char* promise)
{
    if (!condition) {
        std::cerr << "broken: " << promise << '\n';
        std::abort();
    }
}

template <class T>
bool Same(const T& a, const T& b)
{
    return a == b;
}

// For QString this plain function wins over the template, and it tells null from empty.
bool Same(const QString& a, const QString& b)
{
    return a == b && a.isNull() == b.isNull();
}

template <class Read, class Write>
void CheckField(WireReader& in, std::size_t capacity, Read read, Write write)
{
    // A malformed field throws here and ends the whole input. Values are compared, not the bytes
    // read, because several encodings can give one value: a bool byte of 2 reads as true, just as
    // 1 does.
    const auto value = read(in);

    WireWriter out;
    write(out, value);
    WireReader again(out.Bytes());
    Require(Same(read(again), value) && again.AtEnd(), "a value reads back as it was written");

    // The size of the first encoding decides what must happen: with a capacity of 24, a field of
    // 11 bytes is kept and one of 30 throws, leaving the writer empty.
    WireWriter limited(capacity);
    try {
        write(limited, value);
        Require(limited.Bytes() == out.Bytes() && out.Bytes().size() <= capacity, "a field that fits is kept as it is");
    } catch (const WireError&) {
        Require(out.Bytes().size() > capacity && limited.Bytes().empty(), "only a field too large is refused, whole");
    }
}

template <class T>
void CheckField(WireReader& in, std::size_t capacity)
{
    CheckField(in, capacity, &Wire<T>::Read, &Wire<T>::Write);
}

bool IsUtf8(std::string_view bytes)
{
    // Decoding turns malformed bytes into U+FFFD, so what is encoded again differs from the input.
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toUtf8() ==
           QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A valid text of varied widths: a character for each 3 bytes, most of them 4 bytes long in UTF-8.
std::string WholeCharacters(std::string_view bytes)
{
    std::u32string characters;
    for (std::size_t at = 0; at + 3 <= bytes.size(); at += 3) {
        char32_t character = 0;
        for (std::size_t i = at; i < at + 3; ++i)
            character = character << 8 | static_cast<std::uint8_t>(bytes[i]);
        // Folds the 24-bit number into the Unicode range and moves surrogates, which UTF-8 cannot
        // hold, down to 0 to 0x7FF. Bytes 01 F6 00 make U+1F600, and 00 D8 01 make U+0001.
        character %= 0x110000;
        characters += (character & 0xFFFFF800) == 0xD800 ? character - 0xD800 : character;
    }
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size())).toStdString();
}

template <std::size_t Capacity>
void CheckCut(std::string_view text)
{
    const FixedString<Capacity> cut(text);
    const std::string_view kept = cut.Bytes();
    Require(kept.size() <= cut.kMaxBytes && text.starts_with(kept), "a fixed string keeps the start of its text");
    // A character has at most 4 bytes, so cutting between characters wastes at most 3: with a
    // limit of 61, a long text keeps 58 to 61 bytes. Malformed text has no such bound.
    if (text.size() <= cut.kMaxBytes)
        Require(kept == text, "a text that fits is kept whole");
    else if (IsUtf8(text))
        Require(IsUtf8(kept) && kept.size() > cut.kMaxBytes - 4, "a text is cut after its last whole character");
}

void CheckNextField(WireReader& in)
{
    const std::uint8_t choice = in.ReadByte();
    // The high half of the byte gives a capacity from 0 to 360, the low half the type: 0x35 means
    // 72 bytes and a FixedString128.
    const std::size_t capacity = std::size_t{choice} / 16 * 24;
    switch (choice % 16) {
    case 0: CheckField<bool>(in, capacity); break;
    case 1: CheckField<std::int32_t>(in, capacity); break;
    case 2: CheckField<ClientId>(in, capacity); break;
    case 3: CheckField<QString>(in, capacity); break;
    case 4: CheckField<FixedString64>(in, capacity); break;
    case 5: CheckField<FixedString128>(in, capacity); break;
    case 6: CheckField<std::vector<std::int32_t>>(in, capacity); break;
    case 7: CheckField<std::vector<ClientId>>(in, capacity); break;
    case 8: CheckField<std::vector<bool>>(in, capacity); break;
    case 9: CheckField<std::vector<FixedString64>>(in, capacity); break;
    case 10: CheckField<std::vector<FixedString128>>(in, capacity); break;
    case 11:
        // Wire<QString> expects a presence byte, which this encoding lacks; the next two cases
        // likewise read integers of fixed width instead of packed ones.
        CheckField(
            in, capacity, [](WireReader& from) { return from.ReadText(); },
            [](WireWriter& to, const QString& text) { to.WriteText(text); });
        break;
    case 12:
        CheckField(
            in, capacity, [](WireReader& from) { return from.ReadInt32(); },
            [](WireWriter& to, std::int32_t value) { to.WriteInt32(value); });
        break;
    case 13:
        CheckField(
            in, capacity, [](WireReader& from) { return from.ReadUInt64(); },
            [](WireWriter& to, std::uint64_t value) { to.WriteUInt64(value); });
        break;
    case 14: {
        const std::string_view bytes = in.ReadBytes(in.ReadByte());
        CheckCut<64>(bytes);
        CheckCut<128>(bytes);
        // Arbitrary bytes are seldom valid UTF-8, so they are also turned into real characters to
        // exercise the cut between them.
        const std::string text = WholeCharacters(bytes);
        CheckCut<64>(text);
        CheckCut<128>(text);
        break;
    }
    case 15: {
        const FixedString128 name = in.ReadFixedString<128>();
        // Up to 3 bytes of UTF-8 make one UTF-16 unit and 4 make two, so a text never has more
        // units than bytes.
        Require(name.ToQString().size() <= static_cast<qsizetype>(name.Bytes().size()), "any bytes make a text");
        break;
    }
    }
}

} // namespace
} // namespace brimlet::net

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    brimlet::net::WireReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        // Each round consumes at least its choice byte, so the loop ends.
        while (!in.AtEnd())
            brimlet::net::CheckNextField(in);
    } catch (const brimlet::net::WireError&) {
    }
    return 0;
}
