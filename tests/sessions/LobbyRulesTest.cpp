// The lobby's rules that need no server: the bytes of its messages, and who moves when two want the same avatar.

#include "sessions/AvatarConflict.h"
#include "sessions/LobbyMessages.h"

#include <gtest/gtest.h>

namespace brimlet {
namespace {

std::string Hex(const std::string& bytes)
{
    std::string hex;
    // The byte is unsigned so that values from 0x80 up do not turn negative; 5 becomes "05 ".
    for (const unsigned char byte : bytes)
        hex += QString("%1 ").arg(byte, 2, 16, QChar('0')).toStdString();
    return hex;
}

TEST(LobbyMessages, AreWrittenByteForByteAndRefuseWhatDoesNotFit)
{
    // Four bytes of length with the lowest first, two bytes for each character, then the index in
    // four: 4 + 6 + 4 = 14 bytes.
    EXPECT_EQ(Hex(LobbyMessages::WriteAvatarChanged("abc", 5).Bytes()), "03 00 00 00 61 00 62 00 63 00 05 00 00 00 ");
    EXPECT_EQ(Hex(LobbyMessages::WriteAuthId("").Bytes()), "00 00 00 00 ");
    EXPECT_EQ(Hex(LobbyMessages::WritePingUpdate({{"a", 42}}).Bytes()), "01 00 00 00 01 00 00 00 61 00 2a 00 00 00 ");
    // 124 characters make 4 + 248 + 4 = 256 bytes, which still fit; one more makes 258 and must
    // throw.
    EXPECT_NO_THROW(LobbyMessages::WriteAvatarChanged(QString(124, 'x'), 1));
    EXPECT_THROW(LobbyMessages::WriteAvatarChanged(QString(125, 'x'), 1), net::WireError);
}

TEST(LobbyMessages, APingTableThatBreaksOffKeepsThePairsBeforeTheBreak)
{
    const std::string whole = LobbyMessages::WritePingUpdate({{"host", 0}, {"guest", 120}}).Bytes();
    // Without its last two bytes, the number 120 of the second pair is only half there. The first
    // pair is whole, and must have been handed over before the reader throws.
    net::WireReader cut(std::string_view(whole).substr(0, whole.size() - 2));
    std::vector<std::pair<QString, int>> read;
    EXPECT_THROW(LobbyMessages::ReadPingUpdate(cut, [&](const QString& id, int ms) { read.emplace_back(id, ms); }),
                 net::WireError);
    EXPECT_EQ(read, (std::vector<std::pair<QString, int>>{{"host", 0}}));

    const net::WireWriter written = LobbyMessages::WriteAvatarChanged("abc", 5);
    net::WireReader change(written.Bytes());
    const LobbyMessages::AvatarChange avatar = LobbyMessages::ReadAvatarChanged(change);
    EXPECT_EQ(avatar.playerId, "abc");
    EXPECT_EQ(avatar.avatarIndex, 5);
}

TEST(FreeAvatarAfter, TakesTheNextFreeOneRoundTheCatalogueOrKeepsTheChoice)
{
    // With 9 and 0 taken, a choice of 9 goes round the end to 1. When all ten are taken, 3 stays
    // 3. Choices outside the catalogue still end inside it: 12 of 10 with 2 taken gives 3, and -1
    // gives 0.
    const struct {
        int chosen, count;
        std::set<int> taken;
        int resolved;
    } cases[] = {
        {3, 10, {3}, 4}, {3, 10, {3, 4, 5}, 6}, {9, 10, {9, 0}, 1}, {3, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3},
        {0, 1, {0}, 0},  {12, 10, {2}, 3},      {-1, 10, {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FreeAvatarAfter(c.chosen, c.count, c.taken), c.resolved) << c.chosen << " of " << c.count;
}

} // namespace
} // namespace brimlet
