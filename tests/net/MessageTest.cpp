// Client and server share one declaration of each message, so only literal bytes can show a mistake in it.
#include "net/messages/AreaMessages.h"
#include "net/messages/ChatMessages.h"
#include "net/messages/FightMessages.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/PetMessages.h"
#include "net/messages/RoleMessages.h"
#include "net/messages/ShopMessages.h"
#include "net/messages/TaskMessages.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;

std::string hex(const _SMNET& message) {
    const auto* first = reinterpret_cast<const unsigned char*>(message.bytes().data());
    return fmt::format("{:02x}", fmt::join(first, first + message.bytes().size(), " "));
}

// Sized exactly, so that the address sanitizer sees a read past the end.
std::vector<std::byte> bytes(const std::string& hexText) {
    std::vector<std::byte> parsed;
    std::istringstream input(hexText);
    // Read as an int, since extraction into a character type would take single digits. Any white
    // space separates the values, so literals may be joined freely.
    for (int value = 0; input >> std::hex >> value;)
        parsed.push_back(static_cast<std::byte>(value));
    parsed.shrink_to_fit();
    return parsed;
}

// A message as a careless peer might send it: `length` bytes, whatever the count says.
template <class Msg>
std::vector<std::byte> received(Msg message, std::size_t length) {
    // The claimed length and the real one agree. A length below the fixed size cuts the message
    // short; beyond it the tail is filled with 'x', which is 0x78.
    message.msgLength = length;
    std::vector<std::byte> sent(length, std::byte{'x'});
    std::memcpy(sent.data(), &message, std::min(length, Msg::fixedSize()));
    return sent;
}

template <class Field>
std::ptrdiff_t offsetIn(const _SMNET& message, const Field& field) {
    // The field must lie inside the message itself, not in a copy. The result counts from the
    // start of the message, header included.
    return reinterpret_cast<const std::byte*>(&field) - message.bytes().data();
}

TEST(Message, TravelsAsTheseBytes) {
    // The header takes eight bytes: four that are the same in each message here, then the id and
    // the whole length, two bytes each with the low byte first. This message is the header alone,
    // so its length is 8.
    EXPECT_EQ(hex(MSG_PULSE{}), "77 41 78 55 13 00 08 00");
    EXPECT_EQ(hex(MSG_USE_ITEM{.itemId = 0x0102030405060708, .paid = true}),
              "77 41 78 55 15 27 11 00 08 07 06 05 04 03 02 01 01");
    EXPECT_EQ(hex(MSG_OPEN_BAG_GRID{.bag = kPropsSundry, .openCells = 300}), "77 41 78 55 3b 27 0b 00 03 2c 01");
    EXPECT_EQ(hex(MSG_OBJECT_FACE_TO{.facing = WireFacing::Left}), "77 41 78 55 a9 0f 09 00 ff");
    EXPECT_EQ(hex(MSG_GUILD_MEMBER_CONTRIBUTE{.heroId = 9, .gold = 5000, .diamonds = 50}),
              "77 41 78 55 69 4a 18 00 09 00 00 00 00 00 00 00 88 13 00 00 32 00 00 00");
    // Only the text in use travels, without a closing NUL: 8 header bytes, 1 of channel, 8 of
    // target and 2 of text length make 19, and "hi" brings it to 21, or 0x15.
    EXPECT_EQ(hex(MSG_CHAT_MSG{.channel = ChatChannel::World, .targetId = 7}.setText("hi")),
              "77 41 78 55 59 1b 15 00 02 07 00 00 00 00 00 00 00 02 00 68 69");

    MSG_OBJECT_MOVE move;
    EXPECT_EQ(hex(move), "77 41 78 55 41 1f 0a 00 00 00");
    // An entry takes 20 bytes after the 10 of header and count, which gives 30, or 0x1e. The count
    // of 3 below gives 10 + 3 * 20 = 70, and 31 is cut to the capacity of 30, giving 610.
    move.add({.objectId = 5, .velocityX = 1.0F, .velocityY = -2.0F, .x = -1, .y = 256});
    EXPECT_EQ(hex(move), "77 41 78 55 41 1f 1e 00 01 00 05 00 00 00 00 00 00 00 00 00 80 3f 00 00 00 c0 ff ff 00 01");
    EXPECT_EQ(move.CalcuLen(), 30U);
    move.count = 3;
    EXPECT_EQ(move.CalcuLen(), 70U) << "a count written directly";
    move.count = 31;
    EXPECT_EQ(move.CalcuLen(), 610U) << "no more than the capacity";
    move.count = -1;
    EXPECT_EQ(move.CalcuLen(), 10U);
    MSG_CHAT_MSG chat;
    chat.textLength = 5;
    EXPECT_EQ(chat.CalcuLen(), 24U);
    // One more than the 400 bytes of text that fit, so the length stays at 19 + 400.
    chat.textLength = 401;
    EXPECT_EQ(chat.CalcuLen(), 419U);
    move.Reset();
    EXPECT_EQ(hex(move), hex(MSG_OBJECT_MOVE{}));

    EXPECT_EQ(MSG_USER_LOGIN{}.bytes().size(), 106U);
}

TEST(Message, IsReadFromTheseBytes) {
    // The first four bytes are zero and the message is still accepted, so accepts() does not
    // insist on them. The entry begins at offset 11, where no eight-byte integer is aligned, and
    // its low byte comes first.
    const auto died = bytes("00 00 00 00 b4 36 13 00 01 01 00 ff 00 00 00 00 00 00 80");
    ASSERT_TRUE(MSG_MONSTER_DIED::accepts(died));
    EXPECT_THAT(MSG_MONSTER_DIED::view(died)->entries(), ElementsAre(0x80000000000000FFU));

    const auto accepted = bytes("77 41 78 55 52 46 1c 00 00 00 00 00 1a 27 00 00 02 00 00 00 01 00 00 00 03 00 00 04");
    ASSERT_TRUE(MSG_ACCEPT_TASK_R::accepts(accepted));
    const TaskInfo& task = MSG_ACCEPT_TASK_R::view(accepted)->task;
    EXPECT_EQ(task.taskId, 10010);
    EXPECT_EQ(task.serverId, 0x100000002U);
    EXPECT_EQ(task.data, 0x04000003U);

    // The id 200 is the single byte c8, which would come out negative if it were read as signed.
    // The price follows as 2c 01, which is 0x012c or 300.
    const auto goods = bytes("77 41 78 55 24 4e 13 00 01 54 0a 03 c8 2c 01 67 00 00 00");
    ASSERT_TRUE(MSG_REQUEST_GOODS_LIST_R::accepts(goods));
    const auto entries = MSG_REQUEST_GOODS_LIST_R::view(goods)->entries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].tab(), kShopTabGiftGold);
    EXPECT_EQ(entries[0].propKind(), kPropsItem);
    EXPECT_EQ(entries[0].listMark(), 2);
    EXPECT_EQ(entries[0].goodsId, 200);
    EXPECT_EQ(entries[0].price, 300);
    EXPECT_EQ(entries[0].propTypeId, 103);

    // A member's join time is four bytes, and the four after it are not read.
    std::string memberRest;
    // Fills the record up to the claimed length of 0x5f, or 95: 20 bytes before the list, 34
    // spelled out and these 41.
    for (int i = 0; i < 41; ++i)
        memberRest += " 00";
    const auto members = bytes("77 41 78 55 3e 4a 5f 00 00 00 00 00 00 00 00 00 01 00 01 00"
                               " 09 00 00 00 00 00 00 00 ee ee ee ee ee ee ee ee 00 f1 53 65 ff ff ff ff 02 00"
                               " 2c 01 00 00 58 02 00 00" +
                               memberRest);
    ASSERT_TRUE(MSG_GUILD_MEMBER_INFO_R::accepts(members));
    const auto member = MSG_GUILD_MEMBER_INFO_R::view(members)->entries();
    ASSERT_EQ(member.size(), 1U);
    EXPECT_EQ(member[0].saved.roleId, 9U);
    EXPECT_EQ(member[0].saved.joinTime, 1700000000);
    EXPECT_EQ(member[0].saved.contribution, 300);
    EXPECT_EQ(member[0].saved.totalContribution, 600);

    // Whether a pet follows is its byte 18 alone.
    const auto pets = bytes("77 41 78 55 ea 80 26 00 00 00 00 00 00 00 00 00 01 00"
                            " 05 00 00 00 00 00 00 00 02 00 00 00 10 27 00 00 03 00 01 ff");
    ASSERT_TRUE(MSG_PET_INFO::accepts(pets));
    const auto pet = MSG_PET_INFO::view(pets)->entries();
    ASSERT_EQ(pet.size(), 1U);
    EXPECT_EQ(pet[0].typeId, 2);
    EXPECT_EQ(pet[0].experience, 10000);
    EXPECT_EQ(pet[0].level, 3);
    // The byte after the flag is ff, so reading the two together would give 0xff01 instead of 1.
    EXPECT_TRUE(pet[0].follows());
}

TEST(Message, KeepsTheOffsetsOfItsLongRecords) {
    const MSG_ROLE_BASIC_INFO basic;
    EXPECT_EQ(offsetIn(basic, basic.info.gold), 140);
    EXPECT_EQ(offsetIn(basic, basic.info.vipLevel), 170);
    EXPECT_EQ(offsetIn(basic, basic.info.titleId), 178);
    EXPECT_EQ(offsetIn(basic, basic.info.staminaTime), 188);

    const MSG_GAIN_EQUIP gain;
    // Written as the 8 bytes of the header plus the offset within the record.
    EXPECT_EQ(offsetIn(gain, gain.equip.attribute.intensifyCode), 8 + 59);
    EXPECT_EQ(offsetIn(gain, gain.equip.attribute.gamData), 8 + 69);

    const MSG_ONLINE_ROLE_INFO_R profile;
    // The attributes begin at byte 60 of the message; the second number is the offset within them.
    EXPECT_EQ(offsetIn(profile, profile.attributes.attack), 60 + 24);
    EXPECT_EQ(offsetIn(profile, profile.attributes.mpRecovery), 60 + 56);
    EXPECT_EQ(offsetIn(profile, profile.fightPower), 160);
}

TEST(Message, IsRefusedUnlessItsFixedPartIsThere) {
    // Twenty bytes are exactly the fixed part of this message, so 19 are refused below, while 500
    // are accepted.
    auto whole = received(MSG_USE_ITEM_R{}, 20);
    EXPECT_TRUE(MSG_USE_ITEM_R::accepts(whole));
    EXPECT_TRUE(MSG_USE_ITEM_R::decode(received(MSG_USE_ITEM_R{}, 500)));
    EXPECT_FALSE(MSG_EQUIP_UPGRAGE_R::accepts(whole)) << "same size, other id";
    EXPECT_FALSE(MSG_USE_ITEM_R::view(received(MSG_USE_ITEM_R{}, 19)));
    // Three bytes do not even hold a header, so the size has to be checked before the id or the
    // length is read.
    EXPECT_FALSE(MSG_PULSE::accepts(std::span(whole).first(3)));

    for (const int claimedLength : {7, 19, 21}) {
        // Byte 6 is the low byte of the length; the high byte is already 0. With 20 bytes present,
        // 7 is less than a header, 19 less than the fixed part, and 21 more than arrived.
        whole[6] = static_cast<std::byte>(claimedLength);
        EXPECT_FALSE(MSG_USE_ITEM_R::decode(whole)) << claimedLength;
    }
}

// The least of three limits holds: the count, the whole entries of 8 bytes in the tail, and the
// capacity of 5. So 15 bytes hold one entry, and 800 bytes would hold 100 but yield 5. A negative
// count yields none.
TEST(Message, ReadsNoMoreEntriesThanAreCountedPresentAndAllowed) {
    const struct {
        int count;
        std::size_t tailBytes;
        std::size_t readable;
    } cases[] = {{2, 16, 2}, {1, 16, 1}, {2, 15, 1}, {30000, 0, 0}, {30000, 24, 3}, {30000, 800, 5}, {-1, 16, 0}};

    for (const auto& [count, tailBytes, readable] : cases) {
        SCOPED_TRACE(fmt::format("count {} with {} bytes", count, tailBytes));
        const auto sent = received(MSG_ROLE_NOT_IN_ENTRANCE{.count = count}, 10 + tailBytes);
        const auto* inPlace = MSG_ROLE_NOT_IN_ENTRANCE::view(sent);
        // The count itself stays as it was sent; only entries() is bounded, so code that loops
        // must go by entries() and not by the count.
        EXPECT_EQ(inPlace->count, count);
        EXPECT_THAT(inPlace->entries(), testing::Each(0x7878787878787878U));
        EXPECT_EQ(inPlace->entries().size(), readable);
        EXPECT_EQ(MSG_ROLE_NOT_IN_ENTRANCE::decode(sent)->entries().size(), readable);
    }

    // The count is written over the first two bytes of the record, as it would come off the wire.
    // size() bounds it to 0 through 4.
    for (const auto& [count, readable] : {std::pair<std::int16_t, std::size_t>{30000, 4}, {-3, 0}}) {
        EquippedSkills skills;
        std::memcpy(static_cast<void*>(&skills), &count, sizeof count);
        EXPECT_EQ(skills.size(), readable);
    }
}

TEST(Message, BoundsItsTrailingText) {
    const auto readable = [](int claimed, std::size_t present) {
        // The fixed part is 54 bytes, so `present` is the number of text bytes that really follow,
        // whatever length is claimed.
        const auto sent = received(MSG_CHAT_MSG_FROM_SERVER{.textLength = claimed}, 54 + present);
        return std::string(MSG_CHAT_MSG_FROM_SERVER::view(sent)->text()).size();
    };
    EXPECT_EQ(readable(350, 350), 350U);
    EXPECT_EQ(readable(350, 3), 3U);
    EXPECT_EQ(readable(900, 900), 400U);
    EXPECT_EQ(readable(-5, 10), 0U);

    EXPECT_EQ(MSG_CHAT_MSG{}.setText(std::string(399, 'a')).bytes().size(), 418U);
    // The é takes two bytes and only one is left of the 400, so it is dropped whole and not cut in
    // half.
    EXPECT_EQ(MSG_CHAT_MSG{}.setText(std::string(399, 'a').append("é")).text().size(), 399U);
}

TEST(Message, SplitsALongListIntoPages) {
    const auto pageSizes = [](std::size_t total) {
        std::vector<std::uint64_t> ids(total);
        std::iota(ids.begin(), ids.end(), 1);
        std::vector<std::uint64_t> carried;
        std::vector<std::size_t> sizes;
        // Each page is 10 bytes plus 8 for each id, with at most 10 ids: 23 ids go as 90, 90 and
        // 34 bytes. An empty list calls back not even once.
        MSG_GET_NEARBY_ROLE_INFO{}.forEachPage(ids, [&](const MSG_GET_NEARBY_ROLE_INFO& page) {
            sizes.push_back(page.bytes().size());
            carried.insert(carried.end(), page.entries().begin(), page.entries().end());
        });
        EXPECT_EQ(carried, ids);
        return sizes;
    };
    EXPECT_THAT(pageSizes(23), ElementsAre(90, 90, 34));
    EXPECT_THAT(pageSizes(10), ElementsAre(90));
    EXPECT_THAT(pageSizes(0), ElementsAre());

    // Unlike forEachPage(), assign() fills one page and leaves out what does not fit.
    EXPECT_EQ(MSG_GET_NEARBY_ROLE_INFO{}.assign(std::vector<int>(11)).count, 10);
}

TEST(Text, NeedsNoNulWhenReadAndKeepsOneWhenWritten) {
    auto sent = received(MSG_SEARCH_ROLE{}, 34);
    // Overwrites the whole name, from byte 9 to the end, so that no NUL is left to stop at:
    // reading must end with the field's 25 bytes. Writing a name keeps the last byte for the NUL,
    // hence 24 below.
    std::fill(sent.begin() + 9, sent.end(), std::byte{'n'});
    EXPECT_EQ(MSG_SEARCH_ROLE::view(sent)->name.str(), std::string(25, 'n'));

    EXPECT_EQ(RoleName(std::string(40, 'n')).str(), std::string(24, 'n'));
    // The euro sign takes three bytes. Six bytes less the NUL leave room for "ab" and one sign;
    // with five, even one sign does not fit.
    EXPECT_EQ(Text<6>("ab€€").str(), "ab€");
    EXPECT_EQ(Text<5>("ab€€").str(), "ab");
}

} // namespace
