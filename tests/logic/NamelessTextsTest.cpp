// A record whose name is empty or blank still counts, but no text shown to the player names it: a teammate without a
// name is "a teammate", and a private line without a speaker's name is not looked up by that name.
#include "logic/logicTeam/LogicTeam.h"
#include "net/messages/AreaMessages.h"
#include "net/messages/ChatMessages.h"
#include "net/messages/RoleMessages.h"
#include "net/messages/TeamMessages.h"
#include "tests/support/WorldTest.h"
#include "util/CommonTexts.h"

#include <gmock/gmock.h>

#include <span>

using testing::Contains;
using testing::Each;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace {

constexpr std::uint64_t kNameless = 990'002;

class NamelessTextsTest : public WorldTest {};

TEST_F(NamelessTextsTest, ABlankTeammateIsATeammateInEveryToast) {
    enterTown(veteran());
    push(MSG_TEAM_INFO{.targetAreaId = 20201, .name = "Owls"}.assign(std::span<const TeammateInfo>{}));
    for (const char* blank : {"", " "}) {
        push(MSG_TEAMMATE_JOIN{.member = {.roleId = kNameless, .name = blank, .career = kCareerFirst, .level = 9}});
        push(MSG_ROLE_NOT_IN_ENTRANCE{}, {U64(kNameless)});
        push(MSG_TEAMMATE_LEAVE{.roleId = kNameless});
    }
    EXPECT_THAT(toasts(), Contains(clientText(10098)));
    EXPECT_THAT(toasts(), Contains(clientText(10096)));
    EXPECT_THAT(toasts(), Contains(clientText(10099)));
    EXPECT_THAT(toasts(), Each(Not(StartsWith(" "))));
}

TEST_F(NamelessTextsTest, APrivateLineWithoutASpeakersNameLooksNobodyUp) {
    enterTown(veteran());
    server().log().clear();
    MSG_CHAT_MSG_FROM_SERVER line{.channel = ChatChannel::Private, .senderId = kNameless, .senderName = " "};
    line.setText("Psst");
    push(line);
    MSG_OFFLINE_CHAT_MSG kept{.receiverId = veteran().id(), .sender = {.roleId = kNameless, .name = ""}};
    kept.setText("While you were away");
    push(kept);
    stepSeconds(1);
    EXPECT_THAT(requests<MSG_SEARCH_ROLE>(), IsEmpty());
    EXPECT_THAT(toasts(), Each(Not(testing::HasSubstr("There is no player named"))));
}

} // namespace
