/*
 * Drives the chat, friends and mail windows of one client, the veteran's, against a development
 * server in the same process. Other players are scripted clients, or bare roles with no
 * connection, and their messages pass through the server unless a test pushes one straight to the
 * client. Results are read from the windows' texts, from the log of requests and sent messages,
 * and from the shared LogicChat and FriendLogic singletons. Steps must run between sending and
 * checking, and a channel's cooldown must end before the hero speaks there again.
 */
#include "app/ui/widget/RecyclingView.h"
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
#include "logic/logicProp/PropUtil.h"
#include "logic/logicSetting/LogicSetting.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/LotteryMessages.h"
#include "net/messages/MailMessages.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/WorldTest.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <deque>

using namespace testing;
using devserver::Friends;

namespace {

// The last number is 0 and nothing follows it. The equipment link in the test below that has 1
// there carries two more fields after it.
constexpr char kHelmLink[] = "^*eqp#20000102|5|6|1|0|0|0|2|0|0|0*@";
constexpr int kHammer = 11000504;
constexpr int kHammerLevelZero = 405000; // the row of its intensify and star level 0
constexpr engine::Color3B kOfflineColor{0x70, 0x70, 0x70};

class ChatTest : public WorldTest {
protected:
    // The veteran's id goes along on public channels too. The steps give the client time to take
    // in what the server passes on.
    void say(ScriptedClient& client, ChatChannel channel, std::string_view text) {
        client.say(channel, text, veteran().id());
        step(5);
    }
    // Steps go by fifty at a time, so the wait may run a little past the end of the cooldown.
    void waitForCooldown(ChatChannel channel) {
        while (LogicChat::getSingleton()->getCooldownLeft(channel) > 0) {
            step(50);
        }
    }
    // The role gets an account of its own name but no client, so it counts as offline. The tests
    // call this before the veteran enters the town. They keep the returned reference while further
    // roles are created, so the accounts must not move their roles.
    devserver::Role& befriend(const std::string& name) {
        devserver::Role& role = server().accounts().createRole(server().accounts().named(name), name, kCareerFirst);
        Friends::relate(veteran(), role, kRelationFriend);
        return role;
    }
};

TEST(ChatLinkTest, OnlySoundLinksAreRead) {
    // Reading a link and writing it back must give the same characters, including the extra fields
    // of the last one.
    for (const char* link : {kHelmLink, "^*itm#1001|5|0|1|0|3*@", "^*eqp#1|5|6|1|0|0|0|2|0|0|1|\x03|40*@"}) {
        EXPECT_EQ(writeChatLink(parseChatLink(link).value()), link);
    }
    // Each text breaks one rule: a field missing, a field too many, a 2 where the good link has 1,
    // a negative number, an id too large, a 3 in place of 2, a letter for a number, and no closing
    // mark. The large id is 2^32 + 1, which would pass as 1 if it were cut to 32 bits.
    for (const char* text : {"^*itm#1|5|0|1|0*@", "^*itm#1|5|0|1|0|3|3*@", "^*itm#1|5|0|2|0|3*@",
                             "^*itm#1|5|0|1|-1|3*@", "^*sdy#4294967297|5|0|1|0|3*@", "^*eqp#1|5|6|1|0|0|0|3|0|0|0*@",
                             "^*eqp#1|5|6|1|0|0|0|2|0|0|1|a*@", "^*itm#1|5|0|1|0|3"}) {
        EXPECT_FALSE(parseChatLink(text)) << text;
    }
}

TEST(ChatLinkTest, TypedSeparatorsSurvive) {
    // The dollar sign parts the pieces of a line, so a typed one must not be lost. The cases put
    // it in the middle, doubled, first and last, and around a link.
    for (const char* text : {"", "a$b", "a$$b", "$a", "a$", "hello$^*itm#1001|5|0|1|0|3*@$world"}) {
        ChatBuilder line;
        line.init(text, false);
        EXPECT_EQ(line.toServerMsg(), text);
    }
}

TEST_F(ChatTest, WorldChatTakesATrumpetAndCarriesLinks) {
    auto& bag = server().feature<devserver::Bag>();
    // With every trumpet taken away, the first tap on send cannot spend one and leads to the offer
    // to buy. The line itself goes out with the second tap, after the purchase.
    bag.take(veteran(), {kPropsSundry, kTrumpetSundryId, bag.count(veteran(), kPropsSundry, kTrumpetSundryId)});
    enterTown(veteran());
    auto other = ScriptedClient::newPlayer(server(), "Mira");
    bag.give(other.role(), PropStack{kPropsSundry, kTrumpetSundryId, 1});
    say(other, ChatChannel::World, fmt::format("Look/ha${}", kHelmLink));
    // Mira hears her own line as well. It is taken off here, so that the next await returns the
    // veteran's line.
    other.await<MSG_CHAT_MSG_FROM_SERVER>();
    open(MODULE_CHAT);
    type(GameChat::kField, "Hello");
    tap(GameChat::kEmotion);
    screenshot("chat_emotions");
    // The first emotion is added to the typed text as "/ha", which makes the "Hello/ha" that Mira
    // hears.
    tapItem(GameEmotion::kGrid, 0);
    tap(GameChat::kSend);
    tapText("Confirm");
    waitForCooldown(ChatChannel::World);
    step(10);
    tap(GameChat::kSend);
    step(5);
    const auto heard = other.await<MSG_CHAT_MSG_FROM_SERVER>();
    EXPECT_EQ(heard.text(), "Hello/ha");
    EXPECT_THAT(requests<MSG_CHAT_MSG_BUY_TRUMPET>(), SizeIs(1));
    EXPECT_EQ(server().log().sent<MSG_CHAT_MSG_FROM_SERVER>(veteran().id()).size(), 2u) << "the speaker hears it too";
    screenshot("chat");
    // With a trumpet in the bag, the cooldown is what holds the next line back. The count is still
    // 1 afterwards, so a refused line costs nothing.
    bag.give(veteran(), PropStack{kPropsSundry, kTrumpetSundryId, 1});
    step(3);
    type(GameChat::kField, "Again");
    tap(GameChat::kSend);
    EXPECT_THAT(toasts(), Contains(HasSubstr("speak again")));
    EXPECT_EQ(bag.count(veteran(), kPropsSundry, kTrumpetSundryId), 1);
    tapItem(GameChat::kList, 0);
    screenshot("chat_askbox");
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
    // The private field masks words and lowers letters as the public one does: "Yes, admin?"
    // arrives as "yes, ***?".
    type(GamePrivateChat::kField, "Yes, admin?");
    tap(GamePrivateChat::kSend);
    step(5);
    const auto heard = other.await<MSG_CHAT_MSG_FROM_SERVER>();
    EXPECT_EQ(heard.text(), "yes, ***?");
    screenshot("chat_private");
    tap(GamePrivateChat::kClose);
    waitUntil([&] { return !LogicChat::getSingleton()->bEventPrivateMsg(veteran().id()); });
}

TEST_F(ChatTest, AWhisperWrittenWhileAwayWaitsForTheLogin) {
    auto mira = ScriptedClient::newPlayer(server(), "Mira");
    // This is said before the veteran enters the town, so the server has to keep it. On login the
    // client then looks up the writer by name, which is the one search expected below.
    say(mira, ChatChannel::Private, "Are you there?");
    enterTown(veteran());
    step(10);
    ASSERT_THAT(requests<MSG_SEARCH_ROLE>(), SizeIs(1));
    EXPECT_EQ(requests<MSG_SEARCH_ROLE>()[0].name.view(), "Mira");
    ASSERT_EQ(FriendLogic::getSingleton()->recentContacts.size(), 1u);
    EXPECT_EQ(FriendLogic::getSingleton()->recentContacts[0].card.roleId.get(), mira.role().id());

    open(MODULE_FRIENDS);
    tap(kRecentView);
    auto nico = ScriptedClient::newPlayer(server(), "Nico");
    say(nico, ChatChannel::Private, "Hello");
    step(10);
    EXPECT_EQ(FriendLogic::getSingleton()->recentContacts.size(), 2u);
    EXPECT_THAT(texts(window(MODULE_FRIENDS)), AllOf(Contains(HasSubstr("Mira")), Not(Contains(HasSubstr("Nico")))))
        << "a new contact waits for the list's next showing";
    tap(kRecentView);
    EXPECT_THAT(texts(window(MODULE_FRIENDS)), Contains(HasSubstr("Nico")));
    tap(GameFriends::kClose);
    settle();

    tap(city::kChatNotice);
    waitUntil([&] { return isOpen(MODULE_PRIVATE_CHAT); });
    EXPECT_THAT(texts(window(MODULE_PRIVATE_CHAT)), Contains(HasSubstr("Are you there?")));
    // Mira is searched for at login and Nico when he writes; the tap on the notice makes the third
    // search.
    EXPECT_THAT(requests<MSG_SEARCH_ROLE>(), SizeIs(3)) << "the notice looks the writer up again";
}

TEST_F(ChatTest, AKnownContactWritingAgainPushesOutNoOtherContact) {
    enterTown(veteran());
    // A deque grows at its end without moving the clients already in it.
    std::deque<ScriptedClient> writers;
    for (const char* name : {"Anna", "Bert", "Cleo", "Dorn", "Edda"}) {
        say(writers.emplace_back(ScriptedClient::newPlayer(server(), name)), ChatChannel::Private, "Hello");
        step(10);
    }
    const auto& contacts = FriendLogic::getSingleton()->recentContacts;
    ASSERT_EQ(contacts.size(), 5u);
    say(writers.back(), ChatChannel::Private, "Me again");
    step(10);
    // Five first lines and one repeated line make six searches. A known writer is looked up again,
    // yet the list keeps its five entries.
    EXPECT_THAT(requests<MSG_SEARCH_ROLE>(), SizeIs(6));
    EXPECT_EQ(contacts.size(), 5u);

    auto finn = ScriptedClient::newPlayer(server(), "Finn");
    say(finn, ChatChannel::Private, "Hi");
    step(10);
    ASSERT_EQ(contacts.size(), 5u);
    // The size is still five although Finn is in, so an older contact had to go.
    EXPECT_TRUE(std::ranges::any_of(contacts, [&](const FriendLogic::RecentContacts& contact) {
        return contact.card.roleId.get() == finn.role().id();
    })) << "a new partner takes the place of the first";
}

TEST_F(ChatTest, FriendsArriveInPagesOnlineFirstAndGreyWhenTheyLeave) {
    for (const char* name : {"Anna", "Bert", "Cleo", "Dorn", "Edda", "Finn"}) {
        befriend(name);
    }
    auto gwen = ScriptedClient::newPlayer(server(), "Gwen");
    Friends::relate(veteran(), gwen.role(), kRelationFriend);
    enterTown(veteran());
    std::vector<std::size_t> pages;
    for (const auto& page : server().log().sent<MSG_FRIEND_INFO>(veteran().id())) {
        pages.push_back(page.entries().size());
    }
    // Six offline friends and Gwen make seven entries, sent as a page of five and a page of two.
    EXPECT_THAT(pages, ElementsAre(5, 2));
    open(MODULE_FRIENDS);
    EXPECT_THAT(texts(window(MODULE_FRIENDS)), Contains("Friends (1/7)"));
    EXPECT_EQ(textOf(GameFriends::kRowText), describeRole(gwen.role().nameCard())) << "online first";
    // Finds the row by its exact text, so the colour is that of the label now on screen. A text
    // that is not shown, or not in a label, gives a default colour.
    const auto colourOf = [&](const std::string& text) {
        auto* row = dynamic_cast<LabelView*>(findText(text));
        return row ? row->getFontColor() : engine::Color3B{};
    };
    EXPECT_NE(colourOf(describeRole(gwen.role().nameCard())), kOfflineColor);

    server().leaveGame(gwen.role());
    step(5);
    EXPECT_THAT(server().log().sent<MSG_ROLE_LOGINOUT_STATE>(veteran().id()),
                Contains(Field(&MSG_ROLE_LOGINOUT_STATE::state, OnlineState::Offline)));
    EXPECT_THAT(texts(window(MODULE_FRIENDS)), Contains("Friends (0/7)"));
    EXPECT_EQ(colourOf(describeRole(gwen.role().nameCard())), kOfflineColor);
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
    // The message goes to the client alone and moves Gwen to the front while Anna is chosen.
    // Blocking must then still strike Anna: the choice has to follow the role and not the row's
    // place.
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

TEST_F(ChatTest, ATapOnARowChoosesItsPlayerAndNearbyCountsEveryIdTheServerNamed) {
    const devserver::Role& anna = befriend("Anna");
    enterTown(veteran());
    open(MODULE_FRIENDS);
    // The strip of the row below its button.
    const auto* list = view<RecyclingView>(GameFriends::listOf(kFriendsView));
    ASSERT_TRUE(list && list->getItemAt(0));
    const engine::Rect row = list->getItemAt(0)->getNode()->getWorldBoundingBox();
    // World coordinates grow upwards, so two above the row's lowest edge is inside the row.
    tapAt({row.midX(), row.minY() + 2});
    EXPECT_TRUE(isShown(GameFriends::kActions));
    EXPECT_EQ(textOf(GameFriends::kTargetName), anna.name);

    // A player named nearby whose figure has not reached the scene yet.
    auto& nearby = FriendLogic::getSingleton()->aroundIds;
    // The id goes straight into the client's own list, at its end, which is why the row tapped
    // below is size minus one. As nearby is a reference, each size read after this counts the new
    // id. With no figure to inspect, the tap gives a toast.
    nearby.push_back(987654321);
    tap(kAroundView);
    EXPECT_THAT(texts(window(MODULE_FRIENDS)), Contains(fmt::format("Nearby ({})", nearby.size())));
    tapItem(GameFriends::listOf(kAroundView), static_cast<int>(nearby.size()) - 1);
    tap(GameFriends::kInspect);
    EXPECT_THAT(toasts(), Contains(clientText(40120)));
}

TEST_F(ChatTest, AStrangersFriendshipCanBeReturned) {
    enterTown(veteran());
    auto other = ScriptedClient::newPlayer(server(), "Mira");
    // Mira's side of the friendship is made first. The veteran's side follows once the notice's
    // question is confirmed.
    other.ask<MSG_UPDATE_RELATION_R>(MSG_UPDATE_RELATION{.info = {veteran().id(), kRelationFriend}});
    step(60);
    tap(city::kFriendNotice);
    EXPECT_THAT(texts(dialog()), Contains(HasSubstr("Mira")));
    tapText("Confirm");
    waitUntil([&] { return FriendLogic::getSingleton()->isFriends(other.role().id()); });
    EXPECT_THAT(toasts(), Contains("Mira is now your friend."));
}

// The private chat shows the change itself: its button to add the partner goes.
TEST_F(ChatTest, APartnerBefriendedFromTheChatJoinsOnlineWithoutAToast) {
    enterTown(veteran());
    const devserver::Role& mira =
        server().accounts().createRole(server().accounts().named("Mira"), "Mira", kCareerFirst);
    // The partner's id and name card are set before the request, which is what sets this
    // friendship apart from the one above that ends in a toast. Mira has no client here, yet her
    // entry is expected to be online.
    LogicChat::getSingleton()->setChatObjectId(mira.id());
    LogicChat::getSingleton()->setChatobjectNameCard(mira.nameCard());
    FriendLogic::getSingleton()->requestUpdateSocial(mira.id(), kRelationFriend);
    waitUntil([&] { return FriendLogic::getSingleton()->isFriends(mira.id()); });
    ASSERT_EQ(FriendLogic::getSingleton()->friends.size(), 1u);
    EXPECT_EQ(FriendLogic::getSingleton()->friends[0].online, 1);
    EXPECT_EQ(FriendLogic::getSingleton()->friends[0].card.name.view(), "Mira");
    EXPECT_THAT(toasts(), Not(Contains(HasSubstr("is now your friend"))));
}

TEST_F(ChatTest, APickedPropIsSentAsALinkAndTheChannelCoolsDown) {
    enterTown(veteran());
    auto other = ScriptedClient::newPlayer(server(), "Mira");
    waitForCooldown(ChatChannel::City);
    open(MODULE_CHAT);
    tap(GameChat::kCity);
    tap(GameChat::kLink);
    // The test picks nothing itself, so the window must open with a prop already chosen for the
    // confirmation to give a link.
    tap(GameCommodity::kConfirm);
    tap(GameChat::kSend);
    type(GameChat::kField, "Again");
    tap(GameChat::kSend);
    EXPECT_THAT(toasts(), Contains(HasSubstr("speak again")));
    const auto& lines = LogicChat::getSingleton()->getLines(EChannel::City);
    // The single line is the link; the refused "Again" left none behind.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(parseChatLink(lines.front().text));
    EXPECT_EQ(other.await<MSG_CHAT_MSG_FROM_SERVER>().text(), lines.front().text) << "the town hears the link";
}

TEST_F(ChatTest, OnlySystemLinesReachATickerThatIsSwitchedOff) {
    enterTown(veteran());
    LogicSetting::getSingleton()->setScrollMsg(false);
    auto other = ScriptedClient::newPlayer(server(), "Mira");
    say(other, ChatChannel::Private, "Psst");
    // The code 107 is shown as +7. This news has to reach the ticker, while the whisper sent just
    // before it must not.
    push(MSG_EQUIP_UPGRADE_BROADCAST{.equipTypeId = 20000102, .intensifyCode = 107, .playerName = "Mira"});
    step(40);
    EXPECT_THAT(texts(), AllOf(Contains(HasSubstr("+7")), Not(Contains("Psst"))));
    screenshot("chat_ticker");
}

TEST_F(ChatTest, ATickerLineComesDownIntoPlaceFromTheFrameItIsMadeIn) {
    enterTown(veteran());
    const std::string news = "The harbour is open again";
    LogicChat::getSingleton()->addChatMsgInSysChannel(news);
    // The text is looked for before each step, so the loop ends in the very frame that makes the
    // line. One step more and the starting height checked below would be missed.
    for (int frame = 0; frame < 300 && !findText(news); ++frame) {
        step();
    }
    ASSERT_TRUE(findText(news));
    View* ticker = view(city::kChatTicker);
    // The distance is measured anew at each call and is positive while the line is higher than the
    // ticker's middle.
    const auto above = [&] { return centerOf(findText(news)).y - centerOf(ticker).y; };
    EXPECT_NEAR(above(), ticker->getHeight(), 2) << "it starts a line above";
    step();
    EXPECT_GT(above(), ticker->getHeight() / 2) << "and comes down from there";
    stepSeconds(0.6f);
    EXPECT_NEAR(above(), 0, 1) << "to rest in the ticker";
    // A forced layout must not put the line back to where it began or anywhere else.
    ticker->requestLayout(true);
    step();
    EXPECT_NEAR(above(), 0, 1) << "where a layout pass leaves it";
    screenshot("chat_ticker_line");
}

TEST_F(ChatTest, ForgingAndLotteryNewsIsTickedEvenWithTheTickerOff) {
    enterTown(veteran());
    LogicSetting::getSingleton()->setScrollMsg(false);
    auto mira = ScriptedClient::newPlayer(server(), "Mira");
    devserver::Role& smith = mira.role();
    // Two thousand million still fits a signed 32-bit number, whose limit is 2,147,483,647.
    smith.set(kAttrGold, 2'000'000'000);
    smith.set(kAttrDiamonds, 2'000'000'000);
    smith.set(kAttrGiftGold, 2'000'000'000);
    smith.set(kAttrVipLevel, 10);
    server().feature<devserver::Bag>().give(smith, PropStack{kPropsEquip, kHammer, 1});
    EquipSaveInfo& hammer = devserver::Bag::of(smith).equips.back();
    // Level 4 is one short of 5, and the broadcast checked below must name a multiple of five. One
    // success is therefore enough to make the news.
    hammer.attribute.intensifyCode = kHammerLevelZero + 4;
    hammer.attribute.starCode = kHammerLevelZero + 6;
    // Repeats a request until the server has sent the veteran news of the given type, at most 200
    // times, since a single try need not succeed. The second argument serves only to name that
    // type. Each sync lets the server answer before the log is read again, and the last steps
    // bring the news to the client.
    const auto until = [&]<class News>(const _SMNET& request, News) {
        for (int tries = 0; tries < 200 && server().log().sent<News>(veteran().id()).empty(); ++tries) {
            mira.send(request);
            mira.sync();
        }
        step(3);
        return server().log().sent<News>(veteran().id());
    };
    const auto intensified = until(MSG_EQUIP_UPGRAGE{.equipId = hammer.uid}, MSG_EQUIP_UPGRADE_BROADCAST{});
    ASSERT_THAT(intensified, SizeIs(1));
    EXPECT_EQ(intensified[0].intensifyCode % EquipAttribute::kLevelsPerCode % 5, 0);
    ASSERT_THAT(until(MSG_EQUIP_STAR_LEVELUP{.equipId = hammer.uid}, MSG_EQUIP_STAR_LEVELUP_BROADCAST{}), SizeIs(1));
    // The kinds of lottery are tried from 1 to 5, each with its own run of tries, and the first
    // news ends the loop. So exactly one such message is expected.
    for (std::uint8_t kind = 1; kind <= 5 && server().log().sent<MSG_BROADCAST_LOTTERT_AWARD_INFO>().empty(); ++kind) {
        until(MSG_START_LOTTERY{.kind = kind}, MSG_BROADCAST_LOTTERT_AWARD_INFO{});
    }
    ASSERT_THAT(server().log().sent<MSG_BROADCAST_LOTTERT_AWARD_INFO>(veteran().id()), SizeIs(1));

    const std::string hammerName = PropUtil::getPropName(kPropsEquip, kHammer);
    const auto& system = LogicChat::getSingleton()->getLines(EChannel::System);
    ASSERT_EQ(system.size(), 3u);
    EXPECT_THAT(system[0].text, AllOf(StartsWith("||"), HasSubstr("Mira has intensified"), HasSubstr(hammerName)));
    EXPECT_THAT(system[1].text, AllOf(StartsWith("||"), HasSubstr("Mira has raised")));
    EXPECT_THAT(system[2].text, AllOf(StartsWith("||"), HasSubstr("Mira has won")));
    // The ticker need not show all three at once, so each piece of news is waited for in the order
    // in which it was made.
    for (const char* news : {"has intensified", "has raised", "has won"}) {
        EXPECT_TRUE(waitUntil([&] {
            return std::ranges::any_of(texts(),
                                       [&](const std::string& text) { return text.find(news) != std::string::npos; });
        })) << news;
    }
    stepSeconds(1);
    screenshot("chat_ticker_news");
}

TEST_F(ChatTest, ASearchIgnoresOtherAnswersAndASignatureIsSaved) {
    const devserver::Role& anna = befriend("Anna");
    enterTown(veteran());
    open(MODULE_FRIENDS);
    type(GameFriends::kSignature, "Onward");
    waitUntil([&] { return hero().getSignature() == "Onward"; });
    tap(kSearchView);
    type(GameFriends::kSearchField, "Anna");
    // The server's own answer is held back, so the two pushed answers are all that arrive. The
    // stranger's comes first and must not be taken for the one asked for.
    server().router().withhold<MSG_SEARCH_ROLE>();
    tap(GameFriends::kSearch);
    push(MSG_SEARCH_ROLE_R{.card = {.roleId = 99, .name = "Stranger"}});
    push(MSG_SEARCH_ROLE_R{.card = anna.nameCard()});
    step(3);
    EXPECT_THAT(texts(), AllOf(Contains(describeRole(anna.nameCard())), Not(Contains(HasSubstr("Stranger")))));
}

TEST_F(ChatTest, AMailToAnUnknownNameCanBeCorrected) {
    const devserver::Role& anna = befriend("Anna");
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
    // The failed search for "Nobody" sends no mail. The second search finds Anna, and its answer
    // gives the id that the mail goes to, hence two searches and one mail.
    waitUntil([&] { return requests<MSG_SEND_MAIL>().size() == 1; });
    const auto searches = requests<MSG_SEARCH_ROLE>();
    ASSERT_THAT(searches, SizeIs(2));
    EXPECT_EQ(searches[1].purpose, kSearchForMail);
    EXPECT_EQ(requests<MSG_SEND_MAIL>()[0].bytes().size(), 303u);
    EXPECT_EQ(requests<MSG_SEND_MAIL>()[0].receiverId.get(), anna.id());
}

} // namespace
