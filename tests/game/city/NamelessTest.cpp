// A message that leaves the name of a player, guild, team or item empty gives no toast, notice or announcement that
// reads as if it named one; the same message with a name gives it.
#include "logic/logicChat/LogicChat.h"
#include "logic/logicFriend/FriendLogic.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/messages/FriendMessages.h"
#include "net/messages/TeamMessages.h"
#include "net/messages/TowerMessages.h"
#include "tests/support/WorldTest.h"
#include "util/CommonTexts.h"

#include <functional>
#include <string>

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

namespace {

constexpr std::uint64_t kStranger = 990002;

class NamelessTest : public WorldTest {
protected:
    // Counts the lines so far, not new ones, so a check for more than zero holds only while
    // nothing earlier in the scenario has written to the channel.
    static std::size_t systemLines() { return LogicChat::getSingleton()->getLines(EChannel::System).size(); }

    // Everything but the name is filled in, so an empty name is the only reason for a message with
    // this card to be ignored.
    static RoleNameCard card(std::string_view name) {
        return {.roleId = kStranger, .name = name, .career = kCareerFirst, .level = 20};
    }
};

// Only text arguments count: a zero is not empty, so (0, 1.5) passes, while one empty string or
// string_view among the arguments is enough to fail.
TEST(NamingTextTest, ATextWithAnEmptyTextArgumentNamesNothing) {
    EXPECT_TRUE(namesNothingEmpty("Wolves", 3, std::string("Brenna")));
    EXPECT_TRUE(namesNothingEmpty(0, 1.5));
    EXPECT_FALSE(namesNothingEmpty("Wolves", std::string_view()));
    EXPECT_FALSE(namesNothingEmpty(std::string(), 3));
}

TEST_F(NamelessTest, AnEmptyNameGivesNoToastNoticeOrAnnouncement) {
    enterTown(veteran());
    // Each case pairs a message with a probe for its trace. The probes look at toasts, lists and
    // lines that pile up during the scenario, and none of them clears what it finds.
    const struct {
        std::string name;
        std::function<void(std::string_view name)> send;
        std::function<bool()> shown;
    } cases[] = {
        {"joining a team", [this](std::string_view name) { push(MSG_TEAM_INFO{.name = name}); },
         [this] {
             return std::ranges::any_of(toasts(), [](const auto& text) { return text.starts_with("You have joined"); });
         }},
        {"an invitation",
         [this](std::string_view name) { push(MSG_BE_INVITE_JOIN_TEAM{.inviter = card(name), .teamName = "Wolves"}); },
         [] { return !LogicTeam::getSingleton()->invitations.empty(); }},
        {"a friend request", [this](std::string_view name) { push(MSG_BE_ADD_FRIEND{.card = card(name)}); },
         [] { return !FriendLogic::getSingleton()->beAdded.empty(); }},
        {"a tower floor",
         [this](std::string_view name) { push(MSG_BROADCAST_ROLE_TOWER_PASSED_INFO{.playerName = name, .floor = 4}); },
         [] { return systemLines() > 0; }},
    };
    // All the empty names go first. After a named message the probe stays true, so an empty one
    // sent later could no longer be told apart.
    for (const auto& sent : cases) {
        sent.send("");
        settle();
        EXPECT_FALSE(sent.shown()) << sent.name;
    }
    // Catches a sentence with a gap where the name belongs, such as "You have joined .", from
    // whichever message it came.
    EXPECT_THAT(toasts(), Not(Contains(HasSubstr(" ."))));
    // The same messages with a name must show up, which proves that the silence above came from
    // the empty name and not from a probe that sees nothing.
    for (const auto& sent : cases) {
        sent.send("Brenna");
        settle();
        EXPECT_TRUE(sent.shown()) << sent.name << ", named";
    }
    EXPECT_THAT(toasts(), Contains("You have joined Brenna."));
}

} // namespace
