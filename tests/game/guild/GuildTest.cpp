/*
 * Drives the guild windows of the game client against a development server in the same process,
 * and checks the plain guild rules on their own. A test enters the town as some role, works the
 * windows by taps and typing, and compares what the screen shows, what GuildLogic holds and what
 * the server's guild data or message log holds. Server state is read directly while the client
 * learns of it through messages, so checks often follow a wait or some stepped time. Other players
 * are scripted clients, and a message can also be sent straight to the hero's client to stage an
 * event the server itself did not carry out.
 */
#include "app/DisplayManager.h"
#include "app/GameSceneManager.h"
#include "app/Intent.h"
#include "app/SceneID.h"
#include "app/ui/custom/BlinkBox.h"
#include "app/ui/widget/VerticalList.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Guilds.h"
#include "game/arealist/ArealistView.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicGuild/GuildPages.h"
#include "logic/logicGuild/GuildRules.h"
#include "logic/logicLogin/LogicLogin.h"
#include "net/messages/ChatMessages.h"
#include "net/messages/GuildMessages.h"
#include "tests/support/Contrast.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/ToastPlace.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr int kMembersTab = 2;

TEST(GuildRulesTest, ASearchFindsANameHoldingEveryCharacterOfTheTextInAnyOrder) {
    struct Case {
        const char* name;
        const char* text;
        bool found;
    };
    // The reversed "sevloW" matches because order does not count, while "Owl!" fails on characters
    // the name lacks. Characters are compared whole, not byte by byte, and an empty text matches
    // any name, having nothing left to find.
    for (const auto& [name, text, found] : {
             Case{"Iron Wolves", "Wolves", true},
             Case{"Iron Wolves", "sevloW", true},
             Case{"Iron Wolves", "Owl!", false},
             Case{"中国", "国中", true},
             // 丽 shares its first two bytes with 中 and its last with 国, but is in neither.
             Case{"中国", "丽", false},
             Case{"美丽", "丽", true},
             Case{"Any", "", true},
         }) {
        EXPECT_EQ(GuildLogic::hadCharacter(name, text), found) << name << " / " << text;
    }
}

TEST(GuildRulesTest, RankDecidesButTheThreeOfficersArePeers) {
    using enum guild::Appointment;
    // A smaller number is a higher rank: 1 leads, 3 to 5 are the equal officers, 6 is lowest.
    // Expelling needs a strictly higher rank, so 3 may not expel 4. An appointment is also judged
    // by the new post: 2 may raise 6 to 3 but not to its own 2, and 3 may not raise 6 to its peer
    // 5. Post 1 as target or as new post gives LeaderInvolved whoever asks.
    const struct {
        int own;
        int target;
        int newPost;
        bool expels;
        guild::Appointment appointment;
    } cases[] = {
        {1, 2, 3, true, Allowed},    {1, 6, 1, true, LeaderInvolved}, {2, 1, 6, false, LeaderInvolved},
        {2, 6, 2, true, RankTooLow}, {2, 6, 3, true, Allowed},        {3, 4, 6, false, Allowed},
        {3, 6, 5, true, RankTooLow}, {6, 6, 6, false, RankTooLow},
    };
    for (const auto& [own, target, newPost, expels, appointment] : cases) {
        SCOPED_TRACE(testing::Message() << own << " over " << target);
        EXPECT_EQ(guild::mayExpel(E_GUILD_POST(own), E_GUILD_POST(target)), expels);
        EXPECT_EQ(guild::judgeAppointment(E_GUILD_POST(own), E_GUILD_POST(target), E_GUILD_POST(newPost)), appointment);
    }
    // The 59 between the two values still costs 1, so a part is charged as a whole. Once the
    // second value has passed the first the price is 0 and does not turn negative.
    EXPECT_EQ(guild::priceToEndWait(600, 541), 1);
    EXPECT_EQ(guild::priceToEndWait(600, 9000), 0);
}

// Shared helpers for tests in which the hero's client and the server run side by side. The
// accessors reach into the server's own objects, so a test can set up or inspect a guild without
// going through the windows.
class GuildTest : public GameTest {
protected:
    devserver::Guilds& guilds() { return server().feature<devserver::Guilds>(); }
    // Looks the guild up by name on each call and dereferences the result, so it may be used only
    // while a guild of that name exists.
    devserver::Guild& ironwatch() { return *guilds().named("Ironwatch"); }

    // An experienced hero without a guild.
    devserver::Role& loner() {
        // Goes to createVeteran on each call, so a test calls this once and keeps the reference.
        return server().accounts().createVeteran(server().accounts().named("loner"), "Loner", kCareerSecond);
    }

    // Tells by its result whether the text came within the limit. A text already on screen ends
    // the wait at once, so the text chosen must be one that appears only with the awaited state.
    bool waitForText(const std::string& text, Where where = Where::current()) {
        return waitUntil([&] { return findText(text) != nullptr; }, 10, where);
    }

    // Opens the guild window only if it is closed, so a test can go from tab to tab with repeated
    // calls. The tab is compared through string_view because two const char pointers would be
    // compared by address. The wait proves no more than that the expected text is somewhere on
    // screen.
    void openTab(const char* tab, const char* expected, Where where = Where::current()) {
        if (!isOpen(MODULE_GUILDPLAN)) {
            open(MODULE_GUILDPLAN);
        }
        // A row of the information sheet has the words of a tab.
        tap(tab == std::string_view("Members") ? window(MODULE_GUILDPLAN).find(kMembersTab) : findText(tab), where);
        waitForText(expected, where);
    }

    // For a text in a row or cell.
    void tapLabel(const char* text) {
        // Moving rows must come to rest before the centre is read, or the tap would land where the
        // text used to be. The assertion leaves only this helper when the text is missing; the
        // calling test goes on.
        settle();
        ASSERT_NE(findText(text), nullptr) << text;
        tapAt(centerOf(findText(text)));
    }

    // For actions that put a question before they act. The half second at the end gives the
    // request and its answer time to pass, which lets callers check the server right after the
    // call.
    void confirm(const char* button, Where where = Where::current()) {
        tapText(button, where);
        tapText("Confirm", where);
        stepSeconds(0.5f);
    }
};

TEST_F(GuildTest, TheListPagesAndSearchesAndApplyingGoesToTheGuildShown) {
    constexpr int kList = 1, kEntry = 2, kPage = 4, kNext = 5;
    devserver::Role& hero = loner();
    enterTown(hero);
    openFromMenu(MODULE_GUILD);
    waitForText("1/3");
    screenshot("guild_list");
    // The second tap follows without a wait for page 2, and both must count for the list to reach
    // 3/3.
    tap(kNext);
    tap(kNext);
    waitForText("Quillguard");
    EXPECT_EQ(textOf(kPage), "3/3");

    type(kEntry, "zzz");
    tapText("Search");
    // The toast is waited for because the search may have to fetch pages before it can say that
    // nothing matches. A search without a match leaves the list as it was, so Quillguard is still
    // shown.
    waitUntil([&] { return !toasts().empty(); });
    EXPECT_THAT(toasts(), Contains(tipText(202)));
    EXPECT_THAT(texts(), Contains("Quillguard"));

    // Selects a row of the old page before the search replaces the list. Apply must then go to
    // Foxfire, the guild now shown, and not to the earlier selection.
    tapItem(kList, 2);
    type(kEntry, "Fox");
    tapText("Search");
    waitForText("1/1");
    screenshot("guild_search");
    tapText("Apply");
    waitUntil([&] { return !isOpen(MODULE_GUILD); });
    EXPECT_EQ(guilds().of(hero), guilds().named("Foxfire"));
    EXPECT_TRUE(isOpen(MODULE_GUILDPLAN));
}

TEST_F(GuildTest, AGuildsLeaderBrowsingTheListIsOfferedNeitherToApplyNorToFound) {
    constexpr int kApply = 9, kFound = 10;
    enterTown(veteran());
    ASSERT_TRUE(GuildLogic::getSingleton()->hasGuild());
    // Opened directly, because the town's button leads a hero with a guild to the guild's own
    // window and not to this list.
    open(MODULE_GUILD);
    waitForText("1/3");
    EXPECT_FALSE(isShown(kApply));
    EXPECT_FALSE(isShown(kFound));
}

TEST_F(GuildTest, ASearchBeforeAnyPageArrivedLooksAtOnceAndLaterSearchesFetchTheList) {
    constexpr int kEntry = 2;
    enterTown(loner());
    // With the request for the list held back, the search has no page to look through. It reports
    // no match at once, which is why the toast is checked without a wait, and the list still
    // counts as stale.
    server().router().withhold<MSG_GUILD_LIST>();
    openFromMenu(MODULE_GUILD);
    type(kEntry, "Fox");
    tapText("Search");
    EXPECT_THAT(toasts(), Contains(tipText(202)));
    EXPECT_TRUE(GuildLogic::getSingleton()->isListStale());

    server().router().restore<MSG_GUILD_LIST>();
    ASSERT_TRUE(waitForText("1/3"));
    // The entry still holds "Fox" from the first attempt, so the same search now succeeds once it
    // has fetched the pages.
    tapText("Search");
    EXPECT_TRUE(waitForText("1/1"));
    settle();
    EXPECT_THAT(texts(), Contains("Foxfire"));
}

TEST_F(GuildTest, AnotherRoleSearchesTheGuildsAfresh) {
    constexpr int kEntry = 2;
    devserver::Role& hero = loner();
    // One full round from opening the list to closing it again. The assertions leave only the
    // lambda, so a failure here does not stop the test.
    const auto search = [&] {
        openFromMenu(MODULE_GUILD);
        ASSERT_TRUE(waitForText("1/3"));
        type(kEntry, "Fox");
        tapText("Search");
        ASSERT_TRUE(waitForText("1/1"));
        pressBack();
        waitUntil([&] { return !isOpen(MODULE_GUILD); });
    };
    const auto pagesAsked = [&] { return server().log().received<MSG_GUILD_LIST>().size(); };
    enterTown(hero);
    search();
    EXPECT_EQ(pagesAsked(), 4u) << "the first page, then all three for the search";

    // Goes back to the login scene by hand. Staleness is checked there, before the role enters the
    // town again, so nothing done on entering can account for it.
    LogicLogin::getSingleton()->requestExitGame();
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kRoleChanged);
    GameSceneManager::getInstance()->startScene(kLoadMapScene, Intent::create());
    waitForScene(kGameLoginScene);
    EXPECT_TRUE(GuildLogic::getSingleton()->isListStale());
    enterTown(hero);
    search();
    // The second round costs the same 1 + 3 requests as the first, 4 + 4 = 8. Pages kept from the
    // first round would make the number smaller.
    EXPECT_EQ(pagesAsked(), 8u);
}

TEST_F(GuildTest, FoundingTakesAFreeNameAndTheGoldAndALoneLeaderMayDissolve) {
    constexpr int kName = 1, kPurpose = 9999;
    devserver::Role& hero = loner();
    // Exactly the price, so the 0 checked at the end shows that founding took it once and that the
    // refused attempt with a taken name cost nothing.
    hero.set(kAttrGold, guild::kFoundingGold);
    enterTown(hero);
    open(MODULE_GUILD);
    confirm("Found");
    type(kName, "two words");
    // A space in the name is refused while typing, before Confirm is tapped.
    EXPECT_THAT(toasts(), Contains(tipText(1761)));
    type(kName, "Ironwatch");
    type(kPurpose, "To see what lies past the hills.");
    screenshot("guild_found");
    tapText("Confirm");
    waitUntil([&] { return toasts().back() == clientText(40161); });

    // The guild ends up with fewer letters than were typed, so the entry is cut at a limit. Each ß
    // takes two bytes in UTF-8, and the cut has to fall between letters, not inside one.
    type(kName, "ßßßßßßßßßßßß");
    tapText("Confirm");
    waitUntil([&] { return !isOpen(MODULE_GUILD) && !isOpen(MODULE_GUILDCREATE); });
    EXPECT_EQ(guilds().of(hero), guilds().named("ßßßßßßßßßß"));
    EXPECT_EQ(hero.get(kAttrGold), 0);

    openTab("Members", "Dissolve");
    confirm("Dissolve");
    waitUntil([&] { return !isOpen(MODULE_GUILDPLAN); });
    EXPECT_EQ(guilds().of(hero), nullptr);
    // With the guild gone, the town's button must lead to the list again.
    openFromMenu(MODULE_GUILD);
    EXPECT_TRUE(isOpen(MODULE_GUILD));
}

TEST_F(GuildTest, TheLeaderAdmitsAppointsAndHonoursMembers) {
    enterTown(veteran());
    auto applicant = ScriptedClient::newPlayer(server(), "Wren");
    // ask returns with the server's answer, so the application is in place before the tab is
    // opened.
    applicant.ask<MSG_APPLY_JOIN_GUILD_R>(MSG_APPLY_JOIN_GUILD{.guildId = ironwatch().id()});
    openTab("Applications", "Wren");
    screenshot("guild_applications");
    tapText("Accept");
    // Ironwatch starts with 23 members, so the newcomer makes 24. The second tap on Accept must
    // not send another reply, and the log therefore still holds one.
    EXPECT_EQ(applicant.await<MSG_GUILD_INFO>().guild.summary.memberCount, 24);
    tapText("Accept");
    EXPECT_EQ(server().log().received<MSG_APPLY_JOIN_GUILD_REPLY>().size(), 1u);

    openTab("Members", "1/3");
    tapLabel("Wren");
    screenshot("guild_members");
    tapText("Appoint");
    tapLabel("Deputy");
    tapText("Confirm");
    // Refers to the server's own record, so the waits below see the post and the title change. It
    // must not be used after the member has left.
    const auto& wren = ironwatch().member(applicant.role().id())->saved;
    waitUntil([&] { return wren.post == kPostViceLeader; });
    // The wait before this watched the server; the client needs a moment more to receive and show
    // the change.
    stepSeconds(0.2f);
    screenshot("guild_posts");
    pressBack();
    tapText("Title");
    tapLabel("Benefactor");
    tapText("Confirm");
    waitUntil([&] { return wren.title == 3; });
    settle();
    pressBack();

    applicant.send(MSG_CHAT_MSG{.channel = ChatChannel::Guild, .targetId = ironwatch().id()}.setText("Thanks"));
    EXPECT_EQ(applicant.await<MSG_CHAT_MSG_FROM_SERVER>().text(), "Thanks");

    // The deputy may not expel the leader, whatever its client sends.
    applicant.send(MSG_KICK_GUILD_MEMBER{.memberId = veteran().id()});
    // A refused request brings no answer to wait for. Without the sync the check could pass merely
    // because the server had not yet read the message.
    applicant.sync();
    EXPECT_NE(guilds().of(veteran()), nullptr);

    openTab("Records", "Wren joined the guild.");
    screenshot("guild_records");
}

TEST_F(GuildTest, ExpellingConcernsTheMemberAskedAboutEvenWhenTheListMoves) {
    enterTown(veteran());
    openTab("Members", "Brannoc");
    tapLabel("Brannoc");
    tapText("Expel");
    ASSERT_THAT(texts(dialog()), Contains(HasSubstr("Brannoc")));
    // While the question is open, another member's coming online can reorder the list. Confirm has
    // to act on the member the question named, not on whoever now stands in that row. Brannoc's
    // going takes the server's count from 23 to 22.
    veteran().send(MSG_GUILD_MEMBER_ATTRIBUTE{.memberId = ironwatch().members[5].saved.roleId,
                                              .attribute = {GuildMemberAttribute::Kind::Online, 1}});
    tapText("Confirm");
    waitUntil([&] { return ironwatch().members.size() == 22; });
    EXPECT_EQ(ironwatch().records.back().memberName, "Brannoc");

    // Being expelled takes the window away, and its question with it.
    stepSeconds(0.2f);
    tapText("Hand over");
    // Sent to the client alone: the server's guild still has the leader, but the client must act
    // on the message and close both the window and the open question.
    veteran().send(MSG_GUILD_MEMBER_BE_KICK{.memberId = veteran().id()});
    waitUntil([&] { return !isOpen(MODULE_GUILDPLAN) && !hasDialog(); });
    EXPECT_FALSE(GuildLogic::getSingleton()->hasGuild());
}

TEST_F(GuildTest, TheLeadersExpulsionReachesTheExpelledAndTheMembersWhoStay) {
    devserver::Role& member = loner();
    // Both join on the server before the hero enters the town, so the client starts as a member.
    // The leader is a scripted client here, as the game itself plays the expelled member.
    guilds().join(ironwatch(), member);
    auto thorn = ScriptedClient::newPlayer(server(), "Thorn");
    guilds().join(ironwatch(), thorn.role());
    auto leader = ScriptedClient::playing(server(), veteran());
    enterTown(member);
    const GuildLogic& guild = *GuildLogic::getSingleton();
    openTab("Members", "1/3");
    // The page count can be shown before the page with Thorn on it is in, so his entry is waited
    // for. Otherwise the later check that he is gone could pass without his ever having been
    // there.
    ASSERT_TRUE(waitUntil([&] { return guild.findMember(thorn.role().id()) != nullptr; }));
    const int count = guild.getGuildInfo().summary.memberCount;

    // Another member goes: the hero stays, and sees him gone from the list and the records.
    thorn.clearInbox();
    leader.send(MSG_KICK_GUILD_MEMBER{.heroId = veteran().id(), .memberId = thorn.role().id()});
    EXPECT_EQ(thorn.await<MSG_GUILD_MEMBER_BE_KICK>().memberId, thorn.role().id());
    EXPECT_TRUE(waitUntil([&] { return guild.findMember(thorn.role().id()) == nullptr; }));
    EXPECT_EQ(guild.getGuildInfo().summary.memberCount, count - 1);
    EXPECT_TRUE(isOpen(MODULE_GUILDPLAN));
    EXPECT_TRUE(guild.hasGuild());
    openTab("Records", "Thorn was expelled.");

    // Then the hero: the guild's window goes, and the town's button leads to the list of guilds again.
    leader.send(MSG_KICK_GUILD_MEMBER{.heroId = veteran().id(), .memberId = member.id()});
    EXPECT_TRUE(waitUntil([&] { return !isOpen(MODULE_GUILDPLAN); }));
    EXPECT_FALSE(guild.hasGuild());
    EXPECT_EQ(guilds().of(member), nullptr);
    openFromMenu(MODULE_GUILD);
    EXPECT_TRUE(waitUntil([&] { return isOpen(MODULE_GUILD); }));
}

TEST_F(GuildTest, TheEventsCountWhatTheyTellAndAnExpelledHeroHearsOnlyOfTheExpulsion) {
    enterTown(veteran());
    GuildLogic& guild = *GuildLogic::getSingleton();
    const int members = guild.getGuildInfo().summary.memberCount;
    // A partly filled last page is needed to tell a page count rounded up from one rounded down:
    // 23 members in pages of ten make 3 pages, not 2.
    ASSERT_GT(members % GuildLogic::kPageSize, 0);
    std::vector<std::string> heard;
    // Declared after the vector, so it is destroyed first and no handler outlives the strings it
    // writes to.
    Subscriptions subscriptions;
    subscriptions.add(&guild, GuildLogic::kMembersArrived, [&](const EventMemberInfo& info) {
        heard.push_back(fmt::format("members {}/{}", info.pageCount, info.total));
    });
    subscriptions.add(&guild, GuildLogic::kListPageArrived, [&](const EventListInfo& info) {
        heard.push_back(fmt::format("guilds {}/{}", info.count, info.pageCount));
    });
    subscriptions.add(&guild, GuildLogic::kMemberExpelled, [&](const EventMemberInfo& info) {
        heard.push_back(fmt::format("expelled {}/{}", info.pageCount, info.total));
    });
    subscriptions.add(&guild, GuildLogic::kLeftGuild, [&] { heard.emplace_back("left"); });

    // Entering the town may already have brought member pages, so only those sent after this point
    // are counted.
    const std::size_t pagesBefore = server().log().sent<MSG_GUILD_MEMBER_INFO_R>(veteran().id()).size();
    guild.requestMemberInfo();
    EXPECT_EQ(guild.getPageCount(), 1) << "the first page, before any member is in";
    waitUntil([&] { return !heard.empty(); });
    const auto pages = server().log().sent<MSG_GUILD_MEMBER_INFO_R>(veteran().id()).size() - pagesBefore;
    guild.requestGuildList(1);
    waitUntil([&] { return heard.size() == 2; });
    const auto list = server().log().sent<MSG_GUILD_LIST_R>(veteran().id()).back();
    veteran().send(MSG_GUILD_MEMBER_BE_KICK{.memberId = veteran().id()});
    waitUntil([&] { return heard.size() == 3; });
    // Further steps after the third event give a wrong "left" event time to show up as a fourth
    // entry. The expulsion must be the only thing heard of, and its numbers already leave the hero
    // out: 23 members become 22.
    step(3);
    EXPECT_THAT(heard, testing::ElementsAre(fmt::format("members {}/{}", pages, members),
                                            fmt::format("guilds {}/{}", list.entries().size(), list.pageCount.get()),
                                            fmt::format("expelled {}/{}", guild::pagesFor(members - 1), members - 1)));
    EXPECT_FALSE(guild.hasGuild());
}

TEST_F(GuildTest, AMemberWhoLeavesTakesTheListBackToItsFirstPage) {
    constexpr int kPaneHolder = 6, kNextPage = 4;
    auto fenn = ScriptedClient::newPlayer(server(), "Fenn");
    guilds().join(ironwatch(), fenn.role());
    enterTown(veteran());
    openTab("Members", "1/3");
    // The button is looked up inside the pane's holder, since its small id has meaning only there.
    tap(Views(window(MODULE_GUILDPLAN).find(kPaneHolder)).find(kNextPage));
    ASSERT_TRUE(waitForText("2/3"));
    fenn.send(MSG_LEAVE_GUILD{.heroId = fenn.role().id()});
    fenn.sync();
    // 23 members still fill three pages, so the change from 2/3 to 1/3 comes from the list
    // returning to its start and not from a lost page.
    EXPECT_TRUE(waitForText("1/3"));
    EXPECT_EQ(GuildLogic::getSingleton()->findMember(fenn.role().id()), nullptr);
}

TEST_F(GuildTest, AMemberListAskedForTwiceComesOutWholeOnce) {
    enterTown(veteran());
    GuildLogic* logic = GuildLogic::getSingleton();
    int arrivals = 0;
    Subscriptions events;
    events.add(logic, GuildLogic::kMembersArrived, [&] { ++arrivals; });
    // The last page of an earlier answer.
    veteran().send(MSG_GUILD_MEMBER_INFO_R{.totalMembers = 23}.assign(std::span(ironwatch().members).last(3)));
    logic->requestMemberInfo();
    // A fixed time is stepped, not a wait for the first arrival, so that a second one would be
    // counted too. Page 3 must hold 23 - 20 = 3 members.
    stepSeconds(0.5f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(logic->getPerPageMemberList(3).size(), 3u);
}

TEST_F(GuildTest, BulletinPurposeAndConditionsReachTheServer) {
    constexpr int kTextBox = 2, kLevel = 52, kLevelToggle = 53, kPower = 54;
    enterTown(veteran());
    openTab("Information", "Aldric");
    screenshot("guild_overview");
    openTab("Bulletin", "Edit");
    tapText("Edit");
    type(kTextBox, "Raid at dusk.");
    screenshot("guild_bulletin_form");
    tapText("Confirm");
    waitUntil([&] { return !isOpen(MODULE_GUILDCREATE); });
    screenshot("guild_bulletin");
    // Confirm in the form only closes it with the new text; the bulletin reaches the server with
    // Publish and its question. The purpose below goes out straight from the form's Confirm.
    confirm("Publish");
    EXPECT_EQ(ironwatch().info.bulletin, "Raid at dusk.");

    openTab("Purpose", "Edit");
    tapText("Edit");
    type(kTextBox, "Onward.");
    tapText("Confirm");
    waitUntil([&] { return ironwatch().info.declaration == "Onward." && !isOpen(MODULE_GUILDCREATE); });

    openTab("Applications", "Conditions");
    tapText("Conditions");
    // A level this high is refused while typing, before Save. In the next entry the letter is
    // dropped, so "12a" is saved as 12.
    type(kLevel, "70000");
    EXPECT_THAT(toasts(), Contains(clientText(40212)));
    type(kLevel, "12a");
    type(kPower, "500");
    // Only the level's condition is switched on. The 500 typed for power has no effect without its
    // own switch, and the server keeps 0.
    tap(kLevelToggle);
    screenshot("guild_conditions");
    tapText("Save");
    waitUntil([&] { return GuildLogic::getSingleton()->getGuildInfo().joinConditions.minLevel == 12; });
    EXPECT_EQ(ironwatch().info.joinConditions.minFightPower, 0);
}

TEST_F(GuildTest, AnUpgradeStartsAWaitThatDiamondsEnd) {
    enterTown(veteran());
    openTab("Information", "Aldric");
    openTab("Buildings", "Academy");
    screenshot("guild_buildings");
    tapLabel("Great Hall");
    screenshot("guild_upgrade");
    confirm("Upgrade");
    EXPECT_THAT(toasts(), Contains(clientText(40219, 3, 3)));
    // The refused upgrade leaves its window open. One step back must close that window alone and
    // leave the guild's window, which the next taps need.
    pressBack();
    ASSERT_TRUE(isOpen(MODULE_GUILDPLAN));

    tapLabel("Academy");
    confirm("Upgrade");
    EXPECT_EQ(ironwatch().levelOf(2), 2);
    EXPECT_THAT(texts(), Contains(HasSubstr("00:")));
    // The Academy's first upgrade started a wait, and while it runs a further upgrade is refused
    // with a message of its own.
    tapLabel("Academy");
    confirm("Upgrade");
    EXPECT_THAT(toasts(), Contains(tipText(236)));
    pressBack();

    // Read just before paying, so that the difference of 20 is the price of ending the wait and
    // nothing else.
    const auto diamonds = veteran().get(kAttrDiamonds);
    confirm("End wait");
    EXPECT_EQ(veteran().get(kAttrDiamonds), diamonds - 20);
    EXPECT_EQ(GuildLogic::getSingleton()->getUpgradeCooldownTime(), 0);
}

TEST_F(GuildTest, AFullLogLosesItsOldestRecordAndAWaitClearedElsewhereBlocksNoUpgrade) {
    enterTown(veteran());
    const GuildLogic& logic = *GuildLogic::getSingleton();
    // A log kept over some days, oldest first.
    for (std::int64_t day = 0; auto& record : ironwatch().records) {
        // Gives each record its own day: with three records the times lie 3, 2 and 1 days back.
        // Distinct times let the counts below pick out a single record. This has to happen before
        // the tab fetches the log.
        record.saved.time = server().clock().seconds() - 86400 * (std::ssize(ironwatch().records) - day++);
    }
    openTab("Records", "Records");
    // The expected text "Records" is on the tab itself, so openTab returns before the log has
    // arrived and the records need a wait of their own.
    ASSERT_TRUE(waitUntil([&] { return !logic.getRecords().empty(); }));
    // The list arrived newest first; what comes later is newer still.
    const auto timeOf = [](const GuildRecordInfo& record) { return record.saved.time.get(); };
    // The times are copied out now, because the log changes as the records below arrive.
    const std::int64_t oldest = std::ranges::min(logic.getRecords(), {}, timeOf).saved.time;
    const std::int64_t newest = std::ranges::max(logic.getRecords(), {}, timeOf).saved.time;
    // Fills the log up to 64 records, each a second newer than the last. The steps inside let the
    // client take in a record before the size is read again.
    for (std::int64_t second = 1; std::ssize(logic.getRecords()) < 64; ++second) {
        veteran().send(MSG_NEW_GUILD_RECORD{.record = {.saved = {.time = newest + second}, .memberName = "Filler"}});
        step(2);
    }
    // At least one record was there before, so at most 63 fillers were sent and newest + 100 is
    // later than all of them. The 65th record must push out the oldest; dropping from the wrong
    // end would show as a missing former newest.
    veteran().send(MSG_NEW_GUILD_RECORD{
        .record = {.saved = {.kind = GuildRecordSaveInfo::Kind::Joined, .time = newest + 100}, .memberName = "Wren"}});
    step(2);
    EXPECT_EQ(logic.getRecords().size(), 64u);
    EXPECT_EQ(std::ranges::count(logic.getRecords(), oldest, timeOf), 0);
    EXPECT_EQ(std::ranges::count(logic.getRecords(), newest, timeOf), 1);

    // Another member upgraded the Academy, and then someone paid to end the wait.
    openTab("Buildings", "Academy");
    const std::uint64_t academy = ironwatch().facilities[1].facilityId;
    // Sent to the hero's client alone, as news of what others did. The first message must start
    // the wait and the second must end it, without the hero having upgraded or paid.
    veteran().send(MSG_GUILD_FACILITY_ATTRIBUTE{
        .facilityId = academy, .attribute = {.kind = GuildFacilityAttribute::Kind::Upgraded, .level = 2}});
    ASSERT_TRUE(waitUntil([&] { return logic.getUpgradeCooldownTime() > 0; }));
    veteran().send(MSG_GUILD_FACILITY_ATTRIBUTE{.facilityId = academy,
                                                .attribute = {.kind = GuildFacilityAttribute::Kind::WaitCleared}});
    EXPECT_TRUE(waitUntil([&] { return logic.getUpgradeCooldownTime() == 0; }));
}

TEST_F(GuildTest, DonationsEarnContributionThatBuysTheGoodSelected) {
    constexpr int kGoods = 2, kSundry = 1;
    devserver::Bag::of(veteran()).sundries.clear();
    enterTown(veteran());
    open(MODULE_GUILD_CONTRIBUTE);
    waitForText("1/3");
    tapText("Donate 5000 gold");
    confirm("Donate 50 diamonds");
    waitForText("1450/3850");
    EXPECT_THAT(texts(), Contains("275000"));
    screenshot("guild_donations");
    // The hero, first in the ranking, is offered no Expel; the others' buttons stand apart, each a finger's size.
    constexpr int kRanking = 1, kExpel = 108;
    // The id repeats in each row, so the button is looked up within the row's own item. It may be
    // found and still be hidden, as in the hero's row, hence the separate checks.
    const auto expelOfRow = [&](int row) { return Views(view<VerticalList>(kRanking)->getItemAt(row)).find(kExpel); };
    ASSERT_NE(expelOfRow(0), nullptr);
    EXPECT_FALSE(isShown(expelOfRow(0)));
    const View* first = expelOfRow(1);
    const View* second = expelOfRow(2);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(isShown(first));
    // The distance between the centres less one height is the clear space between two buttons of
    // equal height: centres 60 apart and a height of 44 leave 16. Both limits are scaled to the
    // display.
    const float gap = std::abs(centerOf(first).y - centerOf(second).y) - first->getHeight();
    EXPECT_GE(first->getHeight(), 44 * displayScale());
    EXPECT_GE(gap, 8 * displayScale());
    // Online and offline members, on striped rows and plain ones.
    constexpr int kName = 102;
    for (int row = 0; row < 3; ++row) {
        View* name = Views(view<VerticalList>(kRanking)->getItemAt(row)).find(kName);
        EXPECT_GE(contrastBehind(*this, name), kSmallTextContrast) << row;
    }

    tapText("Shop");
    server().router().withhold<MSG_EXCHANGE_GUILD_GOOD>();
    // Good 1 is selected first and then good 0, so the one sundry that arrives shows that the last
    // selection is what gets bought. It costs 50, taking the contribution from 1450 to 1400.
    tapItem(kGoods, 1);
    tapItem(kGoods, 0);
    tapText("Exchange");
    server().router().restore<MSG_EXCHANGE_GUILD_GOOD>();
    waitUntil([&] { return devserver::Bag::count(veteran(), kPropsSundry, kSundry) == 1; });
    stepSeconds(4);
    EXPECT_EQ(GuildLogic::getSingleton()->getContribution(), 1400);
    EXPECT_THAT(texts(window(MODULE_GUILD_EXCHANGE_SHOP)), Contains("4"));
    screenshot("guild_shop");
    EXPECT_FALSE(aToastCovers(findText("Exchange"))) << "the toasts of an exchange cover the next";

    // Checked before good 7 is tried, so that the same toast found afterwards can only come from
    // that attempt.
    EXPECT_THAT(toasts(), Not(Contains(clientText(40216))));
    tapItem(kGoods, 7);
    tapText("Exchange");
    EXPECT_THAT(toasts(), Contains(clientText(40216)));
}

TEST_F(GuildTest, TheGateLeadsToAGuildBattlefield) {
    constexpr int kBattlefields = 214, kEnter = 2, kAreas = 1000, kBossPicture = 10001, kStars = 10009, kPlate = 10010,
                  kHighlight = 10011;
    enterTown(veteran());
    openTab("Information", "Aldric");
    tap(kBattlefields);
    waitForText("Warden's Pass");
    stepSeconds(2); // the stages drop into place
    screenshot("guild_battlefields");
    // A battlefield's warlord is not drawn on its node, nor are stars.
    const Views node(window(MODULE_AREA).get<ArealistView>(kAreas)->getNodeView(0));
    EXPECT_FALSE(node.get(kBossPicture)->isVisible());
    EXPECT_FALSE(node.get(kStars)->isVisible());
    // So the ring goes round what the node does show, its plate, and the hand points at it from beside it.
    auto* ring = node.get<BlinkBox>(kHighlight);
    ASSERT_TRUE(isShown(ring));
    const engine::Rect plate = node.get(kPlate)->getNode()->getWorldBoundingBox();
    EXPECT_TRUE(ring->getNode()->getWorldBoundingBox().intersects(plate));
    // The hand's area has to begin at the plate's right edge, with 2 units of tolerance: for a
    // plate ending at 300 it may start at 298 but not further left.
    EXPECT_GE(ring->getGestureArea().minX(), plate.maxX() - 2) << "the hand over the plate's figures";
    // Aims 130 units from the name along y, at the stage itself and not at its caption.
    tapAt(centerOf(findText("Warden's Pass")) + engine::Point{0, 130});
    waitUntil([&] { return isOpen(MODULE_AREALIST_ITEMINFO); }, 3);
    tap(kEnter);
    waitForScene(kLandBattleScene);
    // By now the battle scene is running, so the request has been logged; one tap must have sent
    // it once.
    EXPECT_EQ(server().log().received<MSG_ENTER_GUILD_AREA>().size(), 1u);
}

} // namespace
