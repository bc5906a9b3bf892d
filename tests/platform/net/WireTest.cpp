// Peers read these bytes, so each encoding is pinned byte for byte, and a reader survives whatever arrives.

#include "platform/net/Wire.h"

#include "platform/engine/Random.h"

#include <gmock/gmock.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace brimlet::net {
namespace {

// Takes two digits at a time and skips spaces. The increment inside substr and the one of the loop
// together step over a pair: in "02 01" the index goes from 0 to 2, skips the space and reads the
// next pair at 3.
std::string FromHex(std::string_view hex)
{
    std::string bytes;
    for (std::size_t at = 0; at < hex.size(); ++at)
        if (hex[at] != ' ')
            bytes += static_cast<char>(std::stoi(std::string(hex.substr(at++, 2)), nullptr, 16));
    return bytes;
}

std::string ToHex(std::string_view bytes)
{
    std::string hex;
    for (const char byte : bytes) {
        constexpr const char* kDigits = "0123456789abcdef";
        hex += hex.empty() ? "" : " ";
        // Without the cast, a byte from 0x80 up would be negative where char is signed, and would
        // index before the digits.
        hex += kDigits[static_cast<std::uint8_t>(byte) >> 4];
        hex += kDigits[static_cast<std::uint8_t>(byte) & 0xF];
    }
    return hex;
}

// Qt counts a null and an empty text equal; on the wire they differ.
template <class T>
bool Same(const T& a, const T& b)
{
    return a == b;
}

bool Same(const QString& a, const QString& b)
{
    return a == b && a.isNull() == b.isNull();
}

// Checks both directions against the same literal. Reading starts from the expected bytes and not
// from the writer's output, so a mistake shared by writer and reader cannot cancel out. The check
// for the end catches a reader that takes too few bytes.
template <class T>
void ExpectEncoding(const T& value, std::string_view hex)
{
    SCOPED_TRACE(hex);
    WireWriter out;
    Wire<T>::Write(out, value);
    EXPECT_EQ(ToHex(out.Bytes()), hex);

    const std::string bytes = FromHex(hex);
    WireReader in(bytes);
    EXPECT_TRUE(Same(Wire<T>::Read(in), value));
    EXPECT_TRUE(in.AtEnd());
}

// Puts all values into one buffer with nothing between them, so a value that reads too many or too
// few bytes also spoils those after it. No count is written: reading goes on to the end, and the
// caller compares the sizes.
template <class T>
std::vector<T> RoundTrip(const std::vector<T>& values)
{
    WireWriter out;
    for (const T& value : values)
        Wire<T>::Write(out, value);
    WireReader in(out.Bytes());
    std::vector<T> read;
    while (!in.AtEnd())
        read.push_back(Wire<T>::Read(in));
    return read;
}

TEST(WireEncoding, PacksIntegersIntoTheFewestBytes)
{
    // The sign is folded into the lowest bit first (0, -1, 1, -2 become 0, 1, 2, 3). Up to four
    // bytes, the result is shifted left by 3 and the low three bits hold the byte count: 16
    // becomes 32, then 256 | 2, which is "02 01". From 2 to the 28th on, a byte of 5 is followed
    // by the folded number in four whole bytes.
    constexpr std::int32_t k2To20 = 1 << 20;
    constexpr std::int32_t k2To28 = 1 << 28;
    // The first pair is spelled out to give the list its element type; the braces after it convert
    // to that.
    for (auto [value, hex] : {std::pair{0, "01"},
                              {-1, "09"},
                              {1, "11"},
                              {-2, "19"},
                              {15, "f1"},
                              {-16, "f9"},
                              {16, "02 01"},
                              {-k2To20, "fb ff ff"},
                              {k2To20, "04 00 00 01"},
                              {-k2To28, "fc ff ff ff"},
                              {k2To28, "05 00 00 00 20"},
                              {INT32_MAX, "05 fe ff ff ff"},
                              {INT32_MIN, "05 ff ff ff ff"}})
        ExpectEncoding(value, hex);
}

TEST(WireEncoding, PacksClientIdsIntoTheFewestBytes)
{
    // Ids have no sign to fold and use four bits for the byte count: 16 becomes 256 | 2, which is
    // "02 01". Eight bytes leave 60 bits for the id, so 2 to the 60th is the first to need a 9
    // followed by all eight bytes.
    constexpr ClientId k2To60 = ClientId{1} << 60;
    for (auto [value, hex] : {std::pair{ClientId{0}, "01"},
                              {ClientId{1}, "11"},
                              {ClientId{15}, "f1"},
                              {ClientId{16}, "02 01"},
                              {ClientId{1} << 52, "08 00 00 00 00 00 00 01"},
                              {k2To60 - 1, "f8 ff ff ff ff ff ff ff"},
                              {k2To60, "09 00 00 00 00 00 00 00 10"},
                              {kNoClient, "09 ff ff ff ff ff ff ff ff"}})
        ExpectEncoding(value, hex);
}

TEST(WireEncoding, WritesStringsAsUtf16BehindAPresenceByte)
{
    // The count is in UTF-16 units, not characters or bytes: the cup takes one unit and the face
    // two, so that text counts 3. Units are copied as they are, which is why the lone surrogate
    // 0xDC00 survives; a conversion to UTF-8 would lose it.
    for (auto [text, hex] : {std::pair{QString(), "00"},
                             {QString(""), "01 00 00 00 00"},
                             {QString("aé"), "01 02 00 00 00 61 00 e9 00"},
                             {QString("☕😀"), "01 03 00 00 00 15 26 3d d8 00 de"},
                             {QString(QChar(0xDC00)) + 'x', "01 02 00 00 00 00 dc 78 00"}})
        ExpectEncoding(text, hex);
}

TEST(WireEncoding, WritesFixedStringsAsUtf8AfterTheirLength)
{
    // The length counts bytes, 2 for the accent and 3 for the cup, and only the bytes in use are
    // sent, not the whole capacity.
    ExpectEncoding(FixedString128("abc"), "03 00 00 00 61 62 63");
    ExpectEncoding(FixedString128(QString("é☕")), "05 00 00 00 c3 a9 e2 98 95");
    ExpectEncoding(FixedString64(), "00 00 00 00");
}

TEST(WireEncoding, WritesArraysBehindAPresenceByteAndACount)
{
    // Array elements are not packed: 300 takes four bytes, "2c 01 00 00", and each id takes eight.
    // Fixed strings carry their own lengths inside the array.
    ExpectEncoding(std::vector<std::int32_t>{}, "01 00 00 00 00");
    ExpectEncoding(std::vector<std::int32_t>{1, -1, 300}, "01 03 00 00 00 01 00 00 00 ff ff ff ff 2c 01 00 00");
    ExpectEncoding(std::vector<ClientId>{1, kNoClient},
                   "01 02 00 00 00 01 00 00 00 00 00 00 00 ff ff ff ff ff ff ff ff");
    ExpectEncoding(std::vector<bool>{true, false, true}, "01 03 00 00 00 01 00 01");
    ExpectEncoding(std::vector{FixedString64("a"), FixedString64()}, "01 02 00 00 00 01 00 00 00 61 00 00 00 00");
    ExpectEncoding(std::vector{FixedString128("xy")}, "01 01 00 00 00 02 00 00 00 78 79");

    WireWriter absent;
    absent.WriteAbsent();
    EXPECT_EQ(ToHex(absent.Bytes()), "00");
    // An absent array is a single zero byte, whatever its type, so five copies serve the five
    // readers below. It reads as empty, although an empty array is written differently, with a
    // presence byte and a count of 0.
    const std::string fiveAbsent(5, absent.Bytes()[0]);
    WireReader in(fiveAbsent);
    EXPECT_THAT(in.ReadIntArray(), testing::IsEmpty());
    EXPECT_THAT(in.ReadClientIdArray(), testing::IsEmpty());
    EXPECT_THAT(in.ReadBoolArray(), testing::IsEmpty());
    EXPECT_THAT(in.ReadFixedStringArray<64>(), testing::IsEmpty());
    EXPECT_THAT(in.ReadFixedStringArray<128>(), testing::IsEmpty());
    EXPECT_TRUE(in.AtEnd());
}

TEST(WireEncoding, WritesLobbyTextsAndRawFieldsLittleEndian)
{
    // A text has no presence byte and counts UTF-16 units: "abc" is a 3 followed by six bytes, and
    // an empty text is only its four zero bytes.
    WireWriter out;
    out.WriteText("abc");
    out.WriteInt32(5);
    out.WriteText("");
    out.WriteInt32(-2);
    out.WriteUInt32(0x01020304);
    out.WriteUInt64(0x0102030405060708);
    out.WriteByte(0xAB);
    out.WriteBytes("z");
    EXPECT_EQ(ToHex(out.Bytes()), "03 00 00 00 61 00 62 00 63 00 05 00 00 00 "
                                  "00 00 00 00 fe ff ff ff 04 03 02 01 08 07 06 05 04 03 02 01 ab 7a");

    // Nothing on the wire tells one field from another, so the reads must follow the order and the
    // types of the writes.
    WireReader in(out.Bytes());
    EXPECT_EQ(in.ReadText(), "abc");
    EXPECT_EQ(in.ReadInt32(), 5);
    EXPECT_EQ(in.ReadText(), "");
    EXPECT_EQ(in.ReadInt32(), -2);
    EXPECT_EQ(in.ReadUInt32(), 0x01020304U);
    EXPECT_EQ(in.ReadUInt64(), 0x0102030405060708U);
    EXPECT_EQ(in.ReadByte(), 0xAB);
    EXPECT_EQ(in.ReadRest(), "z");
    EXPECT_TRUE(in.AtEnd());
}

TEST(WireRoundTrip, KeepsEveryValue)
{
    // A fixed seed makes a failure repeat on the next run.
    Random random(20240);
    std::vector<std::int32_t> ints{INT32_MIN, INT32_MAX};
    std::vector<ClientId> ids{kNoClient};
    for (int shift = 0; shift < 64; ++shift)
        for (const std::int64_t offset : {-1, 0, 1}) {
            // Covers each power of two and its neighbours, where the packed size may change. The
            // power is held in 64 bits so that 2 to the 31st can be negated and offset before the
            // cast wraps it into 32 bits.
            const std::int64_t power = std::int64_t{1} << (shift % 32);
            ints.push_back(static_cast<std::int32_t>(power + offset));
            ints.push_back(static_cast<std::int32_t>(-power + offset));
            // For an id, an offset of -1 becomes the largest unsigned value, and adding it wraps
            // round to one less.
            ids.push_back((ClientId{1} << shift) + static_cast<ClientId>(offset));
        }
    std::vector<QString> texts{QString(), QString("")};
    for (int i = 0; i < 2000; ++i) {
        ints.push_back(static_cast<std::int32_t>(random.Below(ClientId{1} << 32)));
        // The random shift spreads ids over the packed sizes. Evenly drawn 64-bit numbers would
        // reach 2 to the 60th about 15 times in 16 and so mostly test the nine-byte form.
        ids.push_back(random.Below(kNoClient) >> random.Below(64));
        QString text;
        // Units are drawn from the full 16-bit range, so lone surrogates occur and must come back
        // unchanged.
        for (std::uint64_t unit = random.Below(8); unit > 0; --unit)
            text += QChar(static_cast<char16_t>(random.Below(0x10000)));
        texts.push_back(text);
    }

    EXPECT_EQ(RoundTrip(ints), ints);
    EXPECT_EQ(RoundTrip(ids), ids);
    const std::vector<QString> read = RoundTrip(texts);
    // Comparing the vectors directly would let an empty text pass for a null one. The sizes are
    // asserted first because the loop indexes both.
    ASSERT_EQ(read.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_TRUE(Same(read[i], texts[i])) << i;
}

TEST(FixedString, CutsALongTextAfterItsLastWholeCharacter)
{
    // A FixedString128 holds 125 bytes. After 122 letters the cup ends at exactly 125 and stays,
    // while the face would end at 126 and goes whole, so three free bytes are left unused.
    const auto a = [](std::size_t count) { return std::string(count, 'a'); };
    for (auto [text, kept] : {std::pair{a(130), a(125)},
                              {a(125), a(125)},
                              {a(124) + "é", a(124)},
                              {a(123) + "é", a(123) + "é"},
                              {a(123) + "☕", a(123)},
                              {a(122) + "☕!", a(122) + "☕"},
                              {a(122) + "😀", a(122)},
                              {a(124) + "😀", a(124)},
                              {a(121) + "😀😀", a(121) + "😀"}})
        EXPECT_EQ(FixedString128(text).Bytes(), kept) << text.size() << " bytes";

    // The limit here is 61 bytes, which falls inside the 31st two-byte accent, so 30 accents or 60
    // bytes remain.
    std::string accents;
    for (int i = 0; i < 40; ++i)
        accents += "é";
    EXPECT_EQ(FixedString64(accents).Bytes(), accents.substr(0, 60));
    EXPECT_EQ(FixedString64(a(61) + "x").Bytes(), a(61));
    EXPECT_EQ(FixedString128(QString(130, 'a')).Bytes(), a(125));
}

TEST(FixedString, KeepsTheBytesAPeerSendsUpToItsCapacity)
{
    // The reader keeps the bytes as sent, even the lone ff, which is not UTF-8. Only the
    // conversion to QString replaces it with U+FFFD; c3 80 is a valid character and stays.
    const std::string invalid = FromHex("03 00 00 00 ff c3 80");
    WireReader in(invalid);
    const FixedString64 read = in.ReadFixedString<64>();
    EXPECT_EQ(read.Bytes(), "\xff\xc3\x80");
    EXPECT_EQ(read.ToQString(), QString("\uFFFDÀ"));

    // A constructor cuts a long text, but a reader throws when the length exceeds the limit. All
    // 62 bytes are present, so the error comes from the limit and not from the end of the input.
    for (auto [length, fits] : {std::pair{61U, true}, {62U, false}}) {
        WireWriter out;
        out.WriteUInt32(length);
        out.WriteBytes(std::string(length, 'a'));
        WireReader peer(out.Bytes());
        if (fits)
            EXPECT_EQ(peer.ReadFixedString<64>().Bytes().size(), length);
        else
            EXPECT_THROW(peer.ReadFixedString<64>(), WireError);
    }
    const std::string tooLong = FromHex("7e 00 00 00") + std::string(126, 'a');
    WireReader peer(tooLong);
    EXPECT_THROW(peer.ReadFixedString<128>(), WireError);
}

// ReadSample mirrors this field by field, so a change to one needs the same change in the other.
void WriteSample(WireWriter& out)
{
    out.WriteBool(true);
    out.WritePackedInt(-300);
    out.WritePackedInt(INT32_MIN);
    out.WritePackedClientId(7);
    out.WritePackedClientId(kNoClient);
    out.WriteString("Žofie");
    out.WriteString(QString());
    out.WriteFixedString(FixedString128("table ☕"));
    out.WriteFixedString(FixedString64(""));
    out.WriteIntArray({4, -5});
    out.WriteClientIdArray({0, 9});
    out.WriteBoolArray({false, true});
    out.WriteFixedStringArray(std::vector{FixedString64("x"), FixedString64("")});
    out.WriteFixedStringArray(std::vector{FixedString128("yz")});
    out.WriteAbsent();
    out.WriteText("ok");
    out.WriteUInt64(1);
    out.WriteBytes("end");
}

// Also runs on cut messages: the fields before the cut still have their right values, so the
// expectations hold until a read throws.
void ReadSample(WireReader& in)
{
    EXPECT_TRUE(in.ReadBool());
    EXPECT_EQ(in.ReadPackedInt(), -300);
    EXPECT_EQ(in.ReadPackedInt(), INT32_MIN);
    EXPECT_EQ(in.ReadPackedClientId(), 7U);
    EXPECT_EQ(in.ReadPackedClientId(), kNoClient);
    EXPECT_EQ(in.ReadString(), "Žofie");
    EXPECT_TRUE(in.ReadString().isNull());
    EXPECT_EQ(in.ReadFixedString<128>(), FixedString128("table ☕"));
    EXPECT_EQ(in.ReadFixedString<64>(), FixedString64());
    EXPECT_EQ(in.ReadIntArray(), (std::vector<std::int32_t>{4, -5}));
    EXPECT_EQ(in.ReadClientIdArray(), (std::vector<ClientId>{0, 9}));
    EXPECT_EQ(in.ReadBoolArray(), (std::vector<bool>{false, true}));
    EXPECT_EQ(in.ReadFixedStringArray<64>(), (std::vector{FixedString64("x"), FixedString64("")}));
    EXPECT_EQ(in.ReadFixedStringArray<128>(), std::vector{FixedString128("yz")});
    EXPECT_THAT(in.ReadIntArray(), testing::IsEmpty());
    EXPECT_EQ(in.ReadText(), "ok");
    EXPECT_EQ(in.ReadUInt64(), 1U);
    // Asks for exactly three bytes, because ReadRest would accept a shortened end and the last
    // cuts would not throw.
    EXPECT_EQ(in.ReadBytes(3), "end");
}

TEST(WireReader, ThrowsAtEveryCutOfAMessage)
{
    WireWriter out;
    WriteSample(out);
    // Reading the whole message first proves that the two functions agree; otherwise a mismatch
    // between them could be what throws below.
    WireReader whole(out.Bytes());
    ReadSample(whole);
    EXPECT_TRUE(whole.AtEnd());

    for (std::size_t size = 0; size < out.Bytes().size(); ++size) {
        // A copy of its own, so that reading past it is caught by the address sanitizer.
        const std::string prefix = out.Bytes().substr(0, size);
        WireReader in(prefix);
        EXPECT_THROW(ReadSample(in), WireError) << "cut after " << size << " bytes";
    }
}

// Lets the process map only a little more than it has, so that an allocation sized by an untrusted count fails.
class AddressSpaceLimit {
public:
    // The first number in statm is the mapped size in pages, while the limit is in bytes: 50,000
    // pages of 4096 bytes and a headroom of 256 MiB give 473,235,456. Only the soft limit is
    // lowered, since a process without privileges could not raise the hard one again.
    explicit AddressSpaceLimit(rlim_t headroom)
    {
        getrlimit(RLIMIT_AS, &_usual);
        rlim_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlimit limited{pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom, _usual.rlim_max};
        setrlimit(RLIMIT_AS, &limited);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &_usual); }

    // A copy would restore the usual limit when destroyed, while the first object still relies on
    // the lower one.
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit _usual{};
};

TEST(WireReader, RefusesCountsThatTheRestCannotHold)
{
    struct Case {
        const char* field;
        std::function<void(WireReader&)> read;
        std::string header; // as far as the count
        // The least an element can take on the wire: 2 bytes for a UTF-16 unit, and 4 for a fixed
        // string, whose length is written even when it is empty.
        std::size_t minElementBytes;
    };
    const std::string present = "\x01";
    for (const auto& [field, read, header, minElementBytes] :
         {Case{"string", [](WireReader& in) { in.ReadString(); }, present, 2},
          Case{"text", [](WireReader& in) { in.ReadText(); }, "", 2},
          Case{"int[]", [](WireReader& in) { in.ReadIntArray(); }, present, 4},
          Case{"client id[]", [](WireReader& in) { in.ReadClientIdArray(); }, present, 8},
          Case{"bool[]", [](WireReader& in) { in.ReadBoolArray(); }, present, 1},
          Case{"FS64[]", [](WireReader& in) { in.ReadFixedStringArray<64>(); }, present, 4},
          Case{"FS128[]", [](WireReader& in) { in.ReadFixedStringArray<128>(); }, present, 4}}) {
        SCOPED_TRACE(field);
        // The count claims 4,294,967,295 elements with only 64 bytes behind it.
        const std::string absurd = header + FromHex("ff ff ff ff") + std::string(64, '\0');
        WireReader absurdReader(absurd);
        {
            // Even a vector<bool> packed into bits would need 512 MiB for that count, twice the
            // headroom. A reader that allocated before comparing the count with the bytes left
            // would thus fail with bad_alloc and not the expected WireError. The block ends the
            // limit before the checks that follow.
            const AddressSpaceLimit limit(256 << 20);
            EXPECT_THROW(read(absurdReader), WireError);
        }

        // Three of the smallest elements (empty, zero or false) fit exactly, and one byte less does not.
        const std::string exact = header + FromHex("03 00 00 00") + std::string(3 * minElementBytes, '\0');
        WireReader exactReader(exact);
        EXPECT_NO_THROW(read(exactReader));
        EXPECT_TRUE(exactReader.AtEnd());
        WireReader shortReader(std::string_view(exact).substr(0, exact.size() - 1));
        EXPECT_THROW(read(shortReader), WireError);
    }
}

TEST(WireReader, RefusesPackedIntegersWithABadByteCount)
{
    // The low three bits give the byte count, first byte included, and only 1 to 5 are valid. Each
    // input is long enough for the count it claims, so a missing byte cannot be the reason for the
    // error.
    for (const char* hex : {"00 00 00 00 00", "06 00 00 00 00 00", "07 00 00 00 00 00 00"}) {
        const std::string bytes = FromHex(hex);
        WireReader in(bytes);
        EXPECT_THROW(in.ReadPackedInt(), WireError) << hex;
    }
    // For ids the low four bits count, and 1 to 9 are valid. The high bits are set to show that
    // they do not matter, and the 16 zeros cover even a count of 15.
    for (const std::uint8_t low : {0, 10, 11, 12, 13, 14, 15}) {
        const std::string bytes = static_cast<char>(0xF0 | low) + std::string(16, '\0');
        WireReader in(bytes);
        EXPECT_THROW(in.ReadPackedClientId(), WireError) << int{low};
    }
}

TEST(WireReader, TakesAnyByteButZeroForTrue)
{
    const std::string bytes = FromHex("02 ff 00 80 00 00 00 00");
    WireReader in(bytes);
    EXPECT_TRUE(in.ReadBool());
    EXPECT_TRUE(in.ReadBool());
    EXPECT_FALSE(in.ReadBool());
    // The presence byte is 80. A null string would also equal "", so it is the check for the end
    // that shows the four count bytes were read and the string was taken as present.
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_TRUE(in.AtEnd());
}

TEST(WireWriter, RefusesAFieldPastItsCapacityAndKeepsWhatItHad)
{
    // Each entry writes one field, so that its size can be measured alone and then set against a
    // capacity.
    const std::vector<std::function<void(WireWriter&)>> fields{
        [](WireWriter& out) { out.WriteByte(1); },
        [](WireWriter& out) { out.WriteUInt32(1); },
        [](WireWriter& out) { out.WriteUInt64(1); },
        [](WireWriter& out) { out.WriteInt32(-1); },
        [](WireWriter& out) { out.WriteBytes("abc"); },
        [](WireWriter& out) { out.WriteBool(true); },
        [](WireWriter& out) { out.WritePackedInt(300); },
        [](WireWriter& out) { out.WritePackedInt(INT32_MIN); },
        [](WireWriter& out) { out.WritePackedClientId(ClientId{1} << 40); },
        [](WireWriter& out) { out.WritePackedClientId(kNoClient); },
        [](WireWriter& out) { out.WriteString("tea"); },
        [](WireWriter& out) { out.WriteString(QString(126, 'a')); },
        [](WireWriter& out) { out.WriteAbsent(); },
        [](WireWriter& out) { out.WriteFixedString(FixedString128("coffee")); },
        [](WireWriter& out) { out.WriteFixedString(FixedString64("tea")); },
        [](WireWriter& out) {
            out.WriteIntArray({1, 2});
        },
        [](WireWriter& out) {
            out.WriteClientIdArray({1, 2});
        },
        [](WireWriter& out) {
            out.WriteBoolArray({true, false, true});
        },
        [](WireWriter& out) {
            out.WriteFixedStringArray(std::vector{FixedString64("a"), FixedString64("bc")});
        },
        [](WireWriter& out) { out.WriteFixedStringArray(std::vector{FixedString128("abc")}); },
        [](WireWriter& out) { out.WriteText("scone"); },
    };
    const std::string before = "had";
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(i);
        WireWriter unlimited;
        fields[i](unlimited);
        // The room that the earlier bytes and the field need together. For "tea" as a string that
        // is 3 + 1 + 4 + 6 = 14.
        const std::size_t room = before.size() + unlimited.Bytes().size();

        WireWriter exact(room);
        exact.WriteBytes(before);
        fields[i](exact);
        EXPECT_EQ(exact.Bytes(), before + unlimited.Bytes());

        // With one byte less, the first parts of a field would still fit: at 13, the presence byte
        // and the count of "tea" have room. None of them may stay behind, or a peer would read a
        // broken field.
        WireWriter tight(room - 1);
        tight.WriteBytes(before);
        EXPECT_THROW(fields[i](tight), WireError);
        EXPECT_EQ(tight.Bytes(), before);
    }

    // 126 units need 1 + 4 + 252 = 257 bytes and are refused; 125 need 255 and fit, which also
    // shows that a writer stays usable after a refusal.
    WireWriter buffer(256);
    EXPECT_THROW(buffer.WriteString(QString(126, 'a')), WireError);
    buffer.WriteString(QString(125, 'a'));
    EXPECT_EQ(buffer.Bytes().size(), 255U);
}

} // namespace
} // namespace brimlet::net
