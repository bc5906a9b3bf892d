/*
 * Turns the fields of a message into little-endian bytes and back. WireWriter checks with Fit that
 * a whole field has room before it appends the first byte, and WireReader checks with Need, or
 * against the bytes that remain, before it takes any; both throw WireError on failure. The bytes
 * carry neither names nor types, so a reader must call the counterparts of the writer's methods in
 * the same order. Integers and client ids also have a packed form, whose first byte tells its
 * length.
 */
#include "platform/net/Wire.h"

#include <limits>

namespace brimlet::net {
namespace {

// The low bits of a packed integer's first byte count its bytes. A count past the packed ones marks a value too
// large to pack, which follows whole.
constexpr std::uint32_t kPackedIntLimit = std::uint32_t{1} << 29;
// The three low bits hold 1 to 4 for a packed value. 5 is also the size of the whole form: this
// marker and four bytes.
constexpr std::uint8_t kWholeInt = 5;
// The count takes four bits here, for up to 8 bytes, which leaves 60 of 64 bits for the id.
constexpr ClientId kPackedClientIdLimit = ClientId{1} << 60;
constexpr std::uint8_t kWholeClientId = 9;

constexpr std::size_t kPresenceBytes = 1;
constexpr std::size_t kCountBytes = 4;

// Interleaves the signs so that numbers near zero stay small and pack short: 0, -1, 1, -2 become
// 0, 1, 2, 3. The right shift of a negative value gives all ones, which flips every bit.
std::uint32_t ZigZag(std::int32_t value)
{
    return (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
}

// The lowest bit is the sign: 3 gives 1 with all bits flipped, which is -2.
std::int32_t UnZigZag(std::uint32_t value)
{
    return static_cast<std::int32_t>((value >> 1) ^ (0 - (value & 1)));
}

// At least 1, even for 0, since the count itself needs a byte to sit in; 256 gives 2. The size
// test comes first because a shift by 64 bits would be undefined.
std::size_t BytesToHold(std::uint64_t value)
{
    std::size_t bytes = 1;
    while (bytes < sizeof(value) && value >> (8 * bytes) != 0)
        ++bytes;
    return bytes;
}

// Throws where a plain cast would write a count smaller than the number of elements that follow.
std::uint32_t Count(std::size_t size)
{
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw WireError("wire: too many elements to count in 4 bytes");
    return static_cast<std::uint32_t>(size);
}

// Checks the count before anything is appended, so that a refused text leaves the buffer as it was.
std::size_t Utf16Bytes(const QString& text)
{
    return kCountBytes + 2 * std::size_t{Count(static_cast<std::size_t>(text.size()))};
}

bool IsContinuationByte(char byte)
{
    return (static_cast<std::uint8_t>(byte) & 0xC0) == 0x80;
}

} // namespace

// Cuts before the character that would straddle the limit: "aé" is 3 bytes, and with maxBytes 2
// the cut moves back from the second byte of "é" to its first, leaving "a". Reading utf8[end] is
// within bounds because the text is longer than maxBytes at that point.
template <std::size_t Capacity>
std::string FixedString<Capacity>::CutToWholeCharacters(std::string_view utf8, std::size_t maxBytes)
{
    if (utf8.size() <= maxBytes)
        return std::string(utf8);
    // A character is at most 4 bytes, so a cut inside one moves back at most 3. Text that is not UTF-8 is cut where
    // it overflows.
    std::size_t end = maxBytes;
    while (end > 0 && maxBytes - end < 3 && IsContinuationByte(utf8[end]))
        --end;
    return std::string(utf8.substr(0, IsContinuationByte(utf8[end]) ? maxBytes : end));
}

void WireWriter::WriteByte(std::uint8_t value)
{
    Fit(1);
    AppendLittleEndian(value, 1);
}

void WireWriter::WriteUInt32(std::uint32_t value)
{
    Fit(4);
    AppendLittleEndian(value, 4);
}

void WireWriter::WriteUInt64(std::uint64_t value)
{
    Fit(8);
    AppendLittleEndian(value, 8);
}

void WireWriter::WriteInt32(std::int32_t value)
{
    WriteUInt32(static_cast<std::uint32_t>(value));
}

// Writes no length, so the reader has to know the count or take the bytes with ReadRest.
void WireWriter::WriteBytes(std::string_view bytes)
{
    Fit(bytes.size());
    _bytes += bytes;
}

void WireWriter::WriteBool(bool value)
{
    WriteByte(value ? 1 : 0);
}

// Example: 5 becomes 10 by ZigZag, then 80 by the shift, which fits one byte; with the count 1 in
// the freed bits, the byte is 81.
void WireWriter::WritePackedInt(std::int32_t value)
{
    const std::uint32_t unsignedValue = ZigZag(value);
    // Holds for values outside -2^28 to 2^28 - 1. Below the limit, the shift by 3 cannot push bits
    // out of the 32.
    if (unsignedValue >= kPackedIntLimit) {
        Fit(1 + 4);
        AppendLittleEndian(kWholeInt, 1);
        AppendLittleEndian(unsignedValue, 4);
        return;
    }
    const std::uint32_t shifted = unsignedValue << 3;
    const std::size_t bytes = BytesToHold(shifted);
    Fit(bytes);
    AppendLittleEndian(shifted | bytes, bytes);
}

// Works like WritePackedInt without ZigZag, as ids are unsigned. Id 16 becomes 256, which needs
// two bytes; with the count it is 258, sent as 2 and 1.
void WireWriter::WritePackedClientId(ClientId value)
{
    if (value >= kPackedClientIdLimit) {
        Fit(1 + 8);
        AppendLittleEndian(kWholeClientId, 1);
        AppendLittleEndian(value, 8);
        return;
    }
    const ClientId shifted = value << 4;
    const std::size_t bytes = BytesToHold(shifted);
    Fit(bytes);
    AppendLittleEndian(shifted | bytes, bytes);
}

// A null text is a single 0 byte, while an empty one is a presence byte and a count of 0, 5 bytes
// in all.
void WireWriter::WriteString(const QString& text)
{
    if (text.isNull()) {
        WriteAbsent();
        return;
    }
    Fit(kPresenceBytes + Utf16Bytes(text));
    AppendLittleEndian(1, kPresenceBytes);
    AppendUtf16(text);
}

void WireWriter::WriteAbsent()
{
    WriteByte(0);
}

// Has no presence byte, and counts bytes of text where WriteString counts UTF-16 units. The
// capacity is not sent, so both ends must use the same one.
template <std::size_t Capacity>
void WireWriter::WriteFixedString(const FixedString<Capacity>& text)
{
    Fit(kCountBytes + text.Bytes().size());
    AppendFixedString(text.Bytes());
}

// The presence byte is 1 even for an empty vector. Three values take 1 + 4 + 12 = 17 bytes.
void WireWriter::WriteIntArray(const std::vector<std::int32_t>& values)
{
    Fit(kPresenceBytes + kCountBytes + 4 * values.size());
    AppendArrayHeader(values.size());
    for (const std::int32_t value : values)
        AppendLittleEndian(static_cast<std::uint32_t>(value), 4);
}

void WireWriter::WriteClientIdArray(const std::vector<ClientId>& values)
{
    Fit(kPresenceBytes + kCountBytes + 8 * values.size());
    AppendArrayHeader(values.size());
    for (const ClientId value : values)
        AppendLittleEndian(value, 8);
}

void WireWriter::WriteBoolArray(const std::vector<bool>& values)
{
    Fit(kPresenceBytes + kCountBytes + values.size());
    AppendArrayHeader(values.size());
    for (const bool value : values)
        AppendLittleEndian(value ? 1 : 0, 1);
}

template <std::size_t Capacity>
void WireWriter::WriteFixedStringArray(const std::vector<FixedString<Capacity>>& values)
{
    // The elements differ in length, so their sizes are added up first. Checking them one at a
    // time could throw with half of the array already written.
    std::size_t size = kPresenceBytes + kCountBytes;
    for (const FixedString<Capacity>& value : values)
        size += kCountBytes + value.Bytes().size();
    Fit(size);
    AppendArrayHeader(values.size());
    for (const FixedString<Capacity>& value : values)
        AppendFixedString(value.Bytes());
}

// Leaves out the presence byte of WriteString, so null and empty come out alike. It must be read
// with ReadText.
void WireWriter::WriteText(const QString& text)
{
    Fit(Utf16Bytes(text));
    AppendUtf16(text);
}

void WireWriter::Fit(std::size_t size) const
{
    // Subtracts instead of adding, so a huge size cannot wrap around and pass. This relies on the
    // buffer being within its capacity, which holds as long as each append follows a Fit. Without
    // a capacity there is no limit.
    if (_capacity && size > *_capacity - _bytes.size())
        throw WireError("wire: the field does not fit the message");
}

// Writes the low bytes of the value and drops the rest. It checks no room itself; the callers have
// done so with Fit.
void WireWriter::AppendLittleEndian(std::uint64_t value, std::size_t bytes)
{
    for (std::size_t i = 0; i < bytes; ++i)
        _bytes += static_cast<char>(value >> (8 * i));
}

void WireWriter::AppendArrayHeader(std::size_t count)
{
    // Count may throw, so it runs before the presence byte is appended.
    const std::uint32_t counted = Count(count);
    AppendLittleEndian(1, kPresenceBytes);
    AppendLittleEndian(counted, kCountBytes);
}

void WireWriter::AppendFixedString(std::string_view bytes)
{
    AppendLittleEndian(bytes.size(), kCountBytes);
    _bytes += bytes;
}

void WireWriter::AppendUtf16(const QString& text)
{
    AppendLittleEndian(Count(static_cast<std::size_t>(text.size())), kCountBytes);
    for (const QChar unit : text)
        AppendLittleEndian(unit.unicode(), 2);
}

std::string_view WireReader::ReadRest()
{
    return ReadBytes(Remaining());
}

std::uint8_t WireReader::ReadByte()
{
    return static_cast<std::uint8_t>(ReadLittleEndian(1));
}

std::uint32_t WireReader::ReadUInt32()
{
    return static_cast<std::uint32_t>(ReadLittleEndian(4));
}

std::uint64_t WireReader::ReadUInt64()
{
    return ReadLittleEndian(8);
}

std::int32_t WireReader::ReadInt32()
{
    return static_cast<std::int32_t>(ReadUInt32());
}

// The result is a view into the message, not a copy, and must not outlive the message's bytes. If
// too few remain, Need throws and the position stays where it was.
std::string_view WireReader::ReadBytes(std::size_t count)
{
    Need(count);
    const std::string_view bytes = _bytes.substr(_position, count);
    _position += count;
    return bytes;
}

bool WireReader::ReadBool()
{
    // Any byte but 0 is true, as it is to the peers that write them.
    return ReadByte() != 0;
}

std::int32_t WireReader::ReadPackedInt()
{
    Need(1);
    // Looks at the first byte without moving past it, because in the packed form that byte also
    // holds bits of the value.
    const std::size_t bytes = static_cast<std::uint8_t>(_bytes[_position]) & 0x07;
    if (bytes == kWholeInt) {
        Need(1 + 4);
        // The marker holds no bits of the value, so it is skipped before the four whole bytes are
        // read.
        ++_position;
        return UnZigZag(static_cast<std::uint32_t>(ReadLittleEndian(4)));
    }
    if (bytes == 0 || bytes > 4)
        throw WireError("wire: a packed integer with a bad byte count");
    // The byte 81 has the count 1; shifted right by 3 it gives 10, which UnZigZag turns into 5.
    return UnZigZag(static_cast<std::uint32_t>(ReadLittleEndian(bytes) >> 3));
}

// Mirrors ReadPackedInt with a four-bit count: 1 to 8 are packed, 9 is whole, and 0 or 10 to 15
// throw. The bytes 2 and 1 read as 258, and 258 >> 4 is 16.
ClientId WireReader::ReadPackedClientId()
{
    Need(1);
    const std::size_t bytes = static_cast<std::uint8_t>(_bytes[_position]) & 0x0F;
    if (bytes == kWholeClientId) {
        Need(1 + 8);
        ++_position;
        return ReadLittleEndian(8);
    }
    if (bytes == 0 || bytes > 8)
        throw WireError("wire: a packed client id with a bad byte count");
    return ReadLittleEndian(bytes) >> 4;
}

QString WireReader::ReadString()
{
    if (!ReadBool())
        return {};
    return ReadText();
}

template <std::size_t Capacity>
FixedString<Capacity> WireReader::ReadFixedString()
{
    const std::uint32_t size = ReadUInt32();
    // A longer text is refused, not cut, even if the message holds all its bytes.
    if (size > FixedString<Capacity>::kMaxBytes)
        throw WireError("wire: a fixed string longer than its capacity");
    return FixedString<Capacity>(ReadBytes(size));
}

// An absent array and an empty one both give an empty vector. The count is already checked against
// the message, so a forged one cannot make reserve ask for more elements than the message could
// hold.
std::vector<std::int32_t> WireReader::ReadIntArray()
{
    std::vector<std::int32_t> values;
    if (const std::optional<std::uint32_t> count = ReadArrayHeader(4)) {
        values.reserve(*count);
        for (std::uint32_t i = 0; i < *count; ++i)
            values.push_back(ReadInt32());
    }
    return values;
}

std::vector<ClientId> WireReader::ReadClientIdArray()
{
    std::vector<ClientId> values;
    if (const std::optional<std::uint32_t> count = ReadArrayHeader(8)) {
        values.reserve(*count);
        for (std::uint32_t i = 0; i < *count; ++i)
            values.push_back(ReadUInt64());
    }
    return values;
}

std::vector<bool> WireReader::ReadBoolArray()
{
    std::vector<bool> values;
    if (const std::optional<std::uint32_t> count = ReadArrayHeader(1)) {
        values.reserve(*count);
        for (std::uint32_t i = 0; i < *count; ++i)
            values.push_back(ReadBool());
    }
    return values;
}

template <std::size_t Capacity>
std::vector<FixedString<Capacity>> WireReader::ReadFixedStringArray()
{
    std::vector<FixedString<Capacity>> values;
    // Even an empty text takes its count, so that is the least an element can need.
    // ReadFixedString still checks the actual length of each.
    if (const std::optional<std::uint32_t> count = ReadArrayHeader(kCountBytes)) {
        values.reserve(*count);
        for (std::uint32_t i = 0; i < *count; ++i)
            values.push_back(ReadFixedString<Capacity>());
    }
    return values;
}

QString WireReader::ReadText()
{
    return ReadUtf16(ReadUInt32());
}

std::optional<std::uint32_t> WireReader::ReadArrayHeader(std::size_t minElementBytes)
{
    if (!ReadBool())
        return std::nullopt;
    const std::uint32_t count = ReadUInt32();
    // Divides because multiplying the count could overflow. With 10 bytes left and elements of 4,
    // a count of 3 is refused, before the caller reserves anything.
    if (count > Remaining() / minElementBytes)
        throw WireError("wire: an array longer than the message");
    return count;
}

QString WireReader::ReadUtf16(std::uint32_t units)
{
    // Checked before the text is allocated; it also means that the loop below cannot run out of
    // bytes and fills every unit of the uninitialized text.
    if (units > Remaining() / 2)
        throw WireError("wire: a text longer than the message");
    QString text(units, Qt::Uninitialized);
    for (QChar& unit : text)
        unit = QChar(static_cast<char16_t>(ReadLittleEndian(2)));
    return text;
}

void WireReader::Need(std::size_t count) const
{
    if (count > Remaining())
        throw WireError("wire: a field runs past the end of the message");
}

std::uint64_t WireReader::ReadLittleEndian(std::size_t bytes)
{
    Need(bytes);
    std::uint64_t value = 0;
    // The cast to an unsigned byte matters where char is signed: a byte from 0x80 up would
    // otherwise extend its sign over the higher bytes.
    for (std::size_t i = 0; i < bytes; ++i)
        value |= std::uint64_t{static_cast<std::uint8_t>(_bytes[_position + i])} << (8 * i);
    _position += bytes;
    return value;
}

// The template bodies are in this source file, so other files can link just the capacities
// instantiated here. A new capacity needs a line for the class and for each of the four methods.
template class FixedString<64>;
template class FixedString<128>;
template void WireWriter::WriteFixedString<64>(const FixedString64&);
template void WireWriter::WriteFixedString<128>(const FixedString128&);
template void WireWriter::WriteFixedStringArray<64>(const std::vector<FixedString64>&);
template void WireWriter::WriteFixedStringArray<128>(const std::vector<FixedString128>&);
template FixedString64 WireReader::ReadFixedString<64>();
template FixedString128 WireReader::ReadFixedString<128>();
template std::vector<FixedString64> WireReader::ReadFixedStringArray<64>();
template std::vector<FixedString128> WireReader::ReadFixedStringArray<128>();

} // namespace brimlet::net
