#include "devserver/features/Bag.h"
#include "devserver/features/Friends.h"
#include "game/chat/GameAskBox.h"
#include "game/chat/GameChat.h"
#include "game/chat/GameEmotion.h"
#include "game/chat/GamePrivateChat.h"
#include "game/city/CityViews.h"
#include "game/commodity/GameCommodity.h"
#include "game/friends/GameFriends.h"
#include "game/friends/GameFriendsList.h"
#include "game/mail/GameMail.h"
#include "logic/logicSetting/LogicSetting.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/MailMessages.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/WorldTest.h"

using namespace testing;
using devserver::Friends;

namespace {

constexpr char kHelmLink[] = "^*eqp#20000102|5|6|1|0|0|0|2|0|0|0*@";

class ChatTest : public WorldTest {
protected:
    void say(ScriptedClient& client, ChatChannel channel, std::string_view text) {
        MSG_CHAT_MSG line{.channel = channel, .targetId = veteran().id()};
        line.setText(text);
        client.send(line);
        client.sync();
        step(5);
    }
    void waitForCooldown(ChatChannel channel) {
        while (LogicChat::getSingleton()->getCooldownLeft(channel) > 0) {
            step(50);
        }
    }
    devserver::Role& befriend(const std::string& name) {
        devserver::Role& role = server().accounts().createRole(server().accounts().named(name), name, kCareerFirst);
        Friends::relate(veteran(), role, kRelationFriend);
        return role;
    }
};

TEST(ChatLinkTest, OnlySoundLinksAreRead) {
    for (const char* link : {kHelmLink, "^*itm#1001|5|0|1|0|3*@", "^*eqp#1|5|6|1|0|0|0|2|0|0|1|\x03|40*@"}) {
        EXPECT_EQ(writeChatLink(parseChatLink(link).value()), link);
    }
    for (const char* text : {"^*itm#1|5|0|1|0*@", "^*itm#1|5|0|1|0|3|3*@", "^*itm#1|5|0|2|0|3*@",
                             "^*itm#1|5|0|1|-1|3*@", "^*sdy#4294967297|5|0|1|0|3*@", "^*eqp#1|5|6|1|0|0|0|3|0|0|0*@",
                             "^*eqp#1|5|6|1|0|0|0|2|0|0|1|a*@", "^*itm#1|5|0|1|0|3"}) {
        EXPECT_FALSE(parseChatLink(text)) << text;
    }
}

TEST(ChatLinkTest, TypedSeparatorsSurvive) {
    for (const char* text : {"", "a$b", "a$$b", "$a", "a$", "hello$^*itm#1001|5|0|1|0|3*@$world"}) {
        ChatBuilder line;
        line.init(text, false);
        EXPECT_EQ(line.toServerMsg(), text);
    }
}

TEST_F(ChatTest, WorldChatTakesATrumpetAndCarriesLinks) {
    auto& bag = server().feature<devserver::Bag>();
    bag.take(veteran(), {kPropsSundry, kTrumpetSundryId, bag.count(veteran(), kPropsSundry, kTrumpetSundryId)});
    enterTown(veteran());
    auto other = ScriptedClient::newPlayer(server(), "Mira");
    bag.give(other.role(), PropStack{kPropsSundry, kTrumpetSundryId, 1});
    say(other, ChatChannel::World, fmt::format("Look/ha${}", kHelmLink));
    other.await<MSG_CHAT_MSG_FROM_SERVER>();
    open(MODULE_CHAT);
    type(GameChat::kField, "Hello");
    tap(GameChat::kEmotion);
    tapItem(GameEmotion::kGrid, 0);
    tap(GameChat::kSend);
    tapText("Confirm");
    waitForCooldown(ChatChannel::World);
    step(10);
    tap(GameChat::kSend);
    step(5);
    const auto heard = other.await<MSG_CHAT_MSG_FROM_SERVER>();
    EXPECT_EQ(heard.text(), "Hello/ha");
    screenshot("chat");
    tapItem(GameChat::kList, 0);
    tap(GameAskBox::kShowLink);
    EXPECT_THAT(texts(), Contains(HasSubstr(ChatBuilder::nameOf(*parseChatLink(kHelmLink)))));
}

TEST_F(ChatTest, AWhisperIsAnsweredFromTheTownsNotice) {
    enterTown(veteran());
    auto other = ScriptedClient::newPlayer(server(), "Mira");
    say(other, ChatChannel::Private, "Psst");
    waitForCooldown(ChatChannel::Private);
    step(60);
    EXPECT_EQ(FriendLogic::getSingleton()->recentContacts.size(), 1u);
    tap(city::kChatNotice);
    waitUntil([&] { return isOpen(MODULE_PRIVATE_CHAT); });
    type(GamePrivateChat::kField, "Yes, admin?");
    tap(GamePrivateChat::kSend);
    step(5);
    const auto heard = other.await<MSG_CHAT_MSG_FROM_SERVER>();
    EXPECT_EQ(heard.text(), "yes, ***?");
    screenshot("chat_private");
    tap(GamePrivateChat::kClose);
    waitUntil([&] { return !LogicChat::getSingleton()->bEventPrivateMsg(veteran().id()); });
}

TEST_F(ChatTest, TheChosenFriendStaysChosenWhileTheListSorts) {
    const devserver::Role& first = befriend("Anna");
    for (const char* name : {"Bert", "Cleo", "Dorn", "Edda", "Finn"}) {
        befriend(name);
    }
    const devserver::Role& last = befriend("Gwen");
    enterTown(veteran());
    open(MODULE_FRIENDS);
    step(30);
    screenshot("friends");
    tapText(describeRole(first.nameCard()));
    push(MSG_ROLE_LOGINOUT_STATE{.roleId = last.id(), .state = OnlineState::Online});
    EXPECT_THAT(texts(), Contains("Friends (1/7)"));
    screenshot("friends_actions");
    tap(GameFriends::kBlock);
    tapText("Confirm");
    waitUntil([&] { return FriendLogic::getSingleton()->isBlackList(first.id()); });
    EXPECT_EQ(FriendLogic::getSingleton()->friends.front().card.roleId.get(), last.id());

    open(MODULE_FRIENDSLIST);
    tapText(describeRole(last.nameCard()));
    screenshot("friends_picker");
    tap(GameFriendsList::kConfirm);
    EXPECT_THAT(texts(window(MODULE_MAIL)), Contains("Gwen"));
}

TEST_F(ChatTest, AStrangersFriendshipCanBeReturned) {
    enterTown(veteran());
    auto other = ScriptedClient::newPlayer(server(), "Mira");
    other.ask<MSG_UPDATE_RELATION_R>(MSG_UPDATE_RELATION{.info = {veteran().id(), kRelationFriend}});
    step(60);
    tap(city::kFriendNotice);
    tapText("Confirm");
    waitUntil([&] { return FriendLogic::getSingleton()->isFriends(other.role().id()); });
    EXPECT_THAT(toasts(), Contains("Mira is now your friend."));
}

TEST_F(ChatTest, APickedPropIsSentAsALinkAndTheChannelCoolsDown) {
    enterTown(veteran());
    waitForCooldown(ChatChannel::City);
    open(MODULE_CHAT);
    tap(GameChat::kCity);
    tap(GameChat::kLink);
    tap(GameCommodity::kConfirm);
    tap(GameChat::kSend);
    type(GameChat::kField, "Again");
    tap(GameChat::kSend);
    EXPECT_THAT(toasts(), Contains(HasSubstr("speak again")));
    const auto& lines = LogicChat::getSingleton()->getLines(EChannel::City);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(parseChatLink(lines.front().text));
}

TEST_F(ChatTest, OnlySystemLinesReachATickerThatIsSwitchedOff) {
    enterTown(veteran());
    LogicSetting::getSingleton()->setScrollMsg(false);
    auto other = ScriptedClient::newPlayer(server(), "Mira");
    say(other, ChatChannel::Private, "Psst");
    push(MSG_EQUIP_UPGRADE_BROADCAST{.equipTypeId = 20000102, .intensifyCode = 107, .playerName = "Mira"});
    step(40);
    EXPECT_THAT(texts(), AllOf(Contains(HasSubstr("+7")), Not(Contains("Psst"))));
    screenshot("chat_ticker");
}

TEST_F(ChatTest, ASearchIgnoresOtherAnswersAndASignatureIsSaved) {
    const devserver::Role& anna = befriend("Anna");
    enterTown(veteran());
    open(MODULE_FRIENDS);
    type(GameFriends::kSignature, "Onward");
    waitUntil([&] { return hero().getSignature() == "Onward"; });
    tap(kSearchView);
    type(GameFriends::kSearchField, "Anna");
    server().router().withhold<MSG_SEARCH_ROLE>();
    tap(GameFriends::kSearch);
    push(MSG_SEARCH_ROLE_R{.card = {.roleId = 99, .name = "Stranger"}});
    push(MSG_SEARCH_ROLE_R{.card = anna.nameCard()});
    step(3);
    EXPECT_THAT(texts(), AllOf(Contains(describeRole(anna.nameCard())), Not(Contains(HasSubstr("Stranger")))));
}

TEST_F(ChatTest, AMailToAnUnknownNameCanBeCorrected) {
    befriend("Anna");
    enterTown(veteran());
    open(MODULE_MAIL);
    ModuleBase::open<GameMail>(MODULE_MAIL)->writeTo("Nobody", 0);
    type(MailComposer::kTitle, "Hello");
    type(MailComposer::kText, "How are you?");
    tap(MailComposer::kSend);
    step(5);
    EXPECT_THAT(toasts(), Contains("There is no player named Nobody."));
    type(MailComposer::kRecipient, "Anna");
    tap(MailComposer::kSend);
    waitUntil([&] { return requests<MSG_SEND_MAIL>().size() == 1; });
}

} // namespace
