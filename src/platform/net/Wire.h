// How values travel inside the game's network messages: bit-packed integers, UTF-16 texts, fixed-capacity UTF-8
// strings and arrays behind a presence byte. A reader never trusts a count: it checks it against the bytes that are
// left before it allocates anything, and throws WireError at the first field that does not fit.

#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brimlet::net {

/// A peer of a network session. The host's own client is 0.
using ClientId = std::uint64_t;

inline constexpr ClientId kServerClientId = 0;

/// Stands for "nobody" where a client id is expected.
inline constexpr ClientId kNoClient = ~ClientId{0};

class WireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A UTF-8 text that fits a buffer of `Capacity` bytes: at most `Capacity - 3` bytes of text. A longer text is cut
/// after the last whole character that fits.
template <std::size_t Capacity>
class FixedString {
public:
    static constexpr std::size_t kMaxBytes = Capacity - 3;

    FixedString() = default;
    explicit FixedString(std::string_view utf8) : _bytes(CutToWholeCharacters(utf8, kMaxBytes)) {}
    explicit FixedString(const char* utf8) : FixedString(std::string_view(utf8)) {}
    explicit FixedString(const QString& text) : FixedString(std::string_view(text.toStdString())) {}

    std::string_view Bytes() const { return _bytes; }
    QString ToQString() const { return QString::fromUtf8(_bytes.data(), static_cast<qsizetype>(_bytes.size())); }
    bool IsEmpty() const { return _bytes.empty(); }

    bool operator==(const FixedString&) const = default;

private:
    static std::string CutToWholeCharacters(std::string_view utf8, std::size_t maxBytes);

    std::string _bytes;
};

using FixedString128 = FixedString<128>;
using FixedString64 = FixedString<64>;

/// Writes fields one after the other. With a capacity, a field that would not fit throws WireError and the buffer
/// keeps what it had.
class WireWriter {
public:
    WireWriter() = default;
    explicit WireWriter(std::size_t capacity) : _capacity(capacity) {}

    const std::string& Bytes() const { return _bytes; }
    std::string TakeBytes() { return std::move(_bytes); }

    // Raw little-endian fields.
    void WriteByte(std::uint8_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteUInt64(std::uint64_t value);
    void WriteInt32(std::int32_t value);
    void WriteBytes(std::string_view bytes);

    // The encodings of calls and replicated values.
    void WriteBool(bool value);
    void WritePackedInt(std::int32_t value);
    void WritePackedClientId(ClientId value);
    void WriteString(const QString& text); // present, unless the text is null
    void WriteAbsent();                    // an absent string or array
    template <std::size_t Capacity>
    void WriteFixedString(const FixedString<Capacity>& text);
    void WriteIntArray(const std::vector<std::int32_t>& values);
    void WriteClientIdArray(const std::vector<ClientId>& values);
    void WriteBoolArray(const std::vector<bool>& values);
    template <std::size_t Capacity>
    void WriteFixedStringArray(const std::vector<FixedString<Capacity>>& values);

    /// A text of the lobby's messages: its count of UTF-16 code units in 4 bytes, then the units, with no presence.
    void WriteText(const QString& text);

private:
    /// Throws WireError unless `size` more bytes fit the capacity. Each field checks its whole size before it appends.
    void Fit(std::size_t size) const;
    void AppendLittleEndian(std::uint64_t value, std::size_t bytes);
    void AppendArrayHeader(std::size_t count);
    void AppendFixedString(std::string_view bytes);
    void AppendUtf16(const QString& text);

    std::string _bytes;
    std::optional<std::size_t> _capacity;
};

class WireReader {
public:
    explicit WireReader(std::string_view bytes) : _bytes(bytes) {}

    std::size_t Remaining() const { return _bytes.size() - _position; }
    bool AtEnd() const { return Remaining() == 0; }

    /// What is left, which counts as read.
    std::string_view ReadRest();

    std::uint8_t ReadByte();
    std::uint32_t ReadUInt32();
    std::uint64_t ReadUInt64();
    std::int32_t ReadInt32();
    std::string_view ReadBytes(std::size_t count);

    bool ReadBool();
    std::int32_t ReadPackedInt();
    ClientId ReadPackedClientId();
    QString ReadString(); // null when absent
    template <std::size_t Capacity>
    FixedString<Capacity> ReadFixedString();
    std::vector<std::int32_t> ReadIntArray(); // empty when absent
    std::vector<ClientId> ReadClientIdArray();
    std::vector<bool> ReadBoolArray();
    template <std::size_t Capacity>
    std::vector<FixedString<Capacity>> ReadFixedStringArray();

    QString ReadText();

private:
    /// Reads an array's presence byte and count, and checks that `count` elements of at least `minElementBytes` each
    /// can still follow. Nothing when the array is absent.
    std::optional<std::uint32_t> ReadArrayHeader(std::size_t minElementBytes);
    QString ReadUtf16(std::uint32_t units);
    void Need(std::size_t count) const;
    std::uint64_t ReadLittleEndian(std::size_t bytes);

    std::string_view _bytes;
    std::size_t _position = 0;
};

/// How one type of call argument or replicated value is written and read; the calls and variables use it.
template <class T>
struct Wire;

template <>
struct Wire<bool> {
    static void Write(WireWriter& out, bool value) { out.WriteBool(value); }
    static bool Read(WireReader& in) { return in.ReadBool(); }
};

template <>
struct Wire<std::int32_t> {
    static void Write(WireWriter& out, std::int32_t value) { out.WritePackedInt(value); }
    static std::int32_t Read(WireReader& in) { return in.ReadPackedInt(); }
};

template <>
struct Wire<ClientId> {
    static void Write(WireWriter& out, ClientId value) { out.WritePackedClientId(value); }
    static ClientId Read(WireReader& in) { return in.ReadPackedClientId(); }
};

template <>
struct Wire<QString> {
    static void Write(WireWriter& out, const QString& value) { out.WriteString(value); }
    static QString Read(WireReader& in) { return in.ReadString(); }
};

template <std::size_t Capacity>
struct Wire<FixedString<Capacity>> {
    static void Write(WireWriter& out, const FixedString<Capacity>& value) { out.WriteFixedString(value); }
    static FixedString<Capacity> Read(WireReader& in) { return in.template ReadFixedString<Capacity>(); }
};

template <>
struct Wire<std::vector<std::int32_t>> {
    static void Write(WireWriter& out, const std::vector<std::int32_t>& value) { out.WriteIntArray(value); }
    static std::vector<std::int32_t> Read(WireReader& in) { return in.ReadIntArray(); }
};

template <>
struct Wire<std::vector<ClientId>> {
    static void Write(WireWriter& out, const std::vector<ClientId>& value) { out.WriteClientIdArray(value); }
    static std::vector<ClientId> Read(WireReader& in) { return in.ReadClientIdArray(); }
};

template <>
struct Wire<std::vector<bool>> {
    static void Write(WireWriter& out, const std::vector<bool>& value) { out.WriteBoolArray(value); }
    static std::vector<bool> Read(WireReader& in) { return in.ReadBoolArray(); }
};

template <std::size_t Capacity>
struct Wire<std::vector<FixedString<Capacity>>> {
    static void Write(WireWriter& out, const std::vector<FixedString<Capacity>>& value)
    {
        out.WriteFixedStringArray(value);
    }
    static std::vector<FixedString<Capacity>> Read(WireReader& in)
    {
        return in.template ReadFixedStringArray<Capacity>();
    }
};

} // namespace brimlet::net
