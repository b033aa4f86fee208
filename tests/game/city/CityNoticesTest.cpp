/*
 * Checks the notices at the edge of the town's screen and the names over the townsfolk. For the
 * notices, mail, tasks and requests are set up on the server or pushed to the client, then the
 * notice is awaited, tapped and its answer read from the request log. For the names, the stick or
 * a shifted hero moves the camera, and positions and opacities are compared frame by frame. These
 * walks also count how often the awaited overlap occurred, so that a walk that meets none does not
 * pass unnoticed where a test asks for it.
 */
#include "app/ui/custom/SlicesView.h"
#include "data/records/TaskRecords.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Mail.h"
#include "devserver/features/Tasks.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/common/DialogCommon.h"
#include "game/mail/GameMail.h"
#include "landbattle/entity/LandNpc.h"
#include "landbattle/entity/LandPet.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicFriend/FriendLogic.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicHero/LogicHeroData.h"
#include "net/messages/FriendMessages.h"
#include "net/messages/MailMessages.h"
#include "net/messages/TaskMessages.h"
#include "net/messages/TeamMessages.h"
#include "scene/ModuleManager.h"
#include "tests/game/city/CityTest.h"
#include "tests/support/FightCheck.h"
#include "tests/support/ScreenAreas.h"
#include "tests/support/ScriptedClient.h"

using namespace city;
using testing::Contains;
using testing::HasSubstr;

TEST_F(CityTest, NewMailSlidesItsNoticeInOnceAndIsCounted) {
    ASSERT_TRUE(enterTown(veteran()));
    stepSeconds(6);
    EXPECT_FALSE(isShown(kUnreadNotice));
    // The place is read while the notice is still hidden, so it is where the notice comes to rest.
    const float home = centerOf(view(kUnreadNotice)).x;
    const auto post = [&] {
        server().feature<devserver::Mail>().post(veteran(), devserver::Letter::withGold(5, "a friend"));
        step(6);
    };
    // A few steps after the first letter the notice is still more than 20 to the right of its
    // place. After the same number of steps following the second letter it must be exactly at
    // home, as it does not slide in again.
    post();
    EXPECT_GT(centerOf(view(kUnreadNotice)).x, home + 20);
    stepSeconds(1);
    post();
    EXPECT_FLOAT_EQ(centerOf(view(kUnreadNotice)).x, home);

    toggleMenu();
    // The text read next belongs to this slot of the menu, so the slot must hold the friends
    // module for the count of two letters to mean anything.
    ASSERT_EQ(moduleIn(3105), MODULE_FRIENDS);
    EXPECT_EQ(textOf(310503), "2");
    push(MSG_BE_INVITE_JOIN_TEAM{.inviter = {.roleId = 5, .name = "Corwin"}});
    screenshot("town_notices");
}

// The camera carries the townsfolk's names under the notices at the left and past them, both ways: a name that a
// notice covers keeps to the side of it that it took, and glides, never leaps, once its place is clear.
TEST_F(CityTest, ANameUnderANoticeMovesSteadilyAsTheCameraCarriesIt) {
    ASSERT_TRUE(enterTown(veteran()));
    server().feature<devserver::Mail>().post(veteran(), devserver::Letter::withGold(5, "a friend"));
    push(MSG_BE_INVITE_JOIN_TEAM{.inviter = {.roleId = 5, .name = "Corwin"}});
    stepSeconds(1.5f);
    ASSERT_TRUE(isShown(kTeamNotice));
    struct Seen {
        float figure; // across the window
        float name;
    };
    // Takes one sample for each townsman: where his figure stands and where his name's left edge
    // is. The two are different points, but only their changes are compared, so the fixed distance
    // between them falls out.
    const auto look = [] {
        std::vector<Seen> seen;
        for (const LandNpc* npc : LogicEntityMgr::getSingleton()->npcs)
            seen.push_back({npc->convertToWorldSpace(npc->getAnchorPointInPoints()).x, npc->getNameBox().x});
        return seen;
    };
    // What a frame may add to the way that its figure goes, in window pixels: the glide and some slack.
    constexpr float kMostAside = 1200 * kFrameSeconds + 1;
    int framesAside = 0;
    for (const float way : {1.0f, -1.0f}) {
        press(kStick);
        moveTo(kStick + engine::Point(way, 0) * 70);
        // The first sample is taken with the stick already pushed but before any step, so the
        // first frame of the walk is measured too.
        std::vector<Seen> before = look();
        for (int frame = 0; frame < 90; ++frame) {
            step();
            const std::vector<Seen> now = look();
            ASSERT_EQ(now.size(), before.size());
            for (std::size_t i = 0; i < now.size(); ++i) {
                // This is how far the name moved beyond its figure. If the camera carries the
                // figure by -5 and the name goes by -3, the name has moved 2 aside; if both go by
                // -5, it is 0.
                const float aside = (now[i].name - before[i].name) - (now[i].figure - before[i].figure);
                ASSERT_LE(std::abs(aside), kMostAside) << "frame " << frame << " of the walk " << way << ", NPC " << i;
                // Counts a name that moved otherwise than its figure did. A name standing still in
                // the window while its figure goes on is not counted. The total must end above
                // zero, or no notice ever pushed a name aside.
                framesAside += now[i].name != before[i].name && aside != 0;
            }
            before = now;
        }
        release();
    }
    EXPECT_GT(framesAside, 0) << "no name was carried under a notice";
}

// Shares one walk through the town among tests that set up the screen differently. The walk makes
// its own checks on the way and leaves the number of figures met behind controls in
// m_figuresBehind for the test to judge.
class TownNamesTest : public CityTest {
protected:
    int walkTheTown();

    int m_figuresBehind = 0; // frames and controls with a figure behind
};

// The camera carries every townsman's name across the HUD, over the whole town and back. Each frame, each name stays
// over its own figure's head, never over another's, and reads whole: where no near place is clear, the part of the
// HUD over it gives way. Returns the frames in which a part of the HUD had faded.
int TownNamesTest::walkTheTown() {
    int framesFaded = 0;
    const engine::Size window = engine::Director::instance().getWindowSize();
    // From the middle of the town to short of the portal at its right end, to its left end, and back.
    const std::pair<float, int> walks[] = {{1.0f, 120}, {-1.0f, 220}, {1.0f, 220}};
    for (const auto& [way, frames] : walks) {
        press(kStick);
        moveTo(kStick + engine::Point(way, 0) * 70);
        for (int frame = 0; frame < frames; ++frame) {
            step();
            SCOPED_TRACE(testing::Message() << "frame " << frame << " of the walk " << way);
            EXPECT_FALSE(ModuleManager::getSingleton()->coversScene());
            const auto& npcs = LogicEntityMgr::getSingleton()->npcs;
            for (const LandNpc* npc : npcs) {
                const engine::Rect name = npc->getNameBox();
                // A name 100 wide over a head at 40 would begin at -10, outside the window, so
                // such a name is left out of the checks.
                const float head = npc->convertToWorldSpace(npc->getAnchorPointInPoints()).x;
                // A name at the window's edge moves in to be read whole.
                if (head < name.width / 2 || head > window.width - name.width / 2)
                    continue;
                // One pixel of slack on each side allows for rounding.
                EXPECT_TRUE(name.minX() <= head + 1 && head - 1 <= name.maxX())
                    << "the name of " << npc->getNameLabel()->getText() << " at " << name.minX() << " to "
                    << name.maxX() << ", his head at " << head;
                // The edges do not count here: a name may end exactly at another's head but not
                // reach across it.
                for (const LandNpc* other : npcs) {
                    const float otherHead = other->convertToWorldSpace(other->getAnchorPointInPoints()).x;
                    EXPECT_FALSE(other != npc && name.minX() < otherHead && otherHead < name.maxX())
                        << "the name of " << npc->getNameLabel()->getText() << " over the head of "
                        << other->getNameLabel()->getText();
                }
            }
            const std::vector<std::string> faults = findFightFaults(scene(), window);
            // The message is built only when the check fails, so front() is not called on an empty
            // list.
            EXPECT_TRUE(faults.empty()) << faults.front();
            // The controls over the street give way to the figures behind them, as to the names.
            for (const int control : {+kRudder, +kNavigation, +kMenuSwitch}) {
                if (!isShown(control))
                    continue;
                const engine::Rect box = screen_areas::shownArea(*view(control)->getNode());
                // Takes any list of figures, as players and pets are kept apart. Hidden figures
                // are passed over, and one visible figure whose area overlaps the control's is
                // enough.
                const auto behind = [&](const auto& entities) {
                    for (const engine::Node* figure : entities) {
                        if (figure->isVisible() && screen_areas::shownArea(*figure, false).overlaps(box))
                            return true;
                    }
                    return false;
                };
                const auto& world = *LogicEntityMgr::getSingleton();
                if (behind(world.players) || behind(world.pets)) {
                    // Adds one for each control with a figure behind it, so two such controls in a
                    // frame count twice.
                    ++m_figuresBehind;
                    EXPECT_LT(view(control)->getNode()->getGroupOpacity(), 230)
                        << "a figure under the control " << control;
                }
            }
            // The checks above let the walk go on, so this ends it in the first frame that failed
            // and keeps one fault from being reported again in each later frame.
            if (testing::Test::HasFailure())
                return framesFaded;
            // Each faded part adds one, so a frame with two of them adds two. The unary plus turns
            // the named ids into plain numbers, which lets them share a list with the others.
            for (const int part : {+kUnreadNotice, +kMenuSwitch, +kNavigation, 3101, 3105, 3111})
                framesFaded += isShown(part) && view(part)->getNode()->getGroupOpacity() < 255;
        }
        release();
    }
    return framesFaded;
}

// With the menu's upper row shown and a notice in.
TEST_F(TownNamesTest, ANameUnderTheHudKeepsOverItsOwnFigure) {
    ASSERT_TRUE(enterTown(veteran()));
    server().feature<devserver::Mail>().post(veteran(), devserver::Letter::withGold(5, "a friend"));
    toggleMenu();
    stepSeconds(1.5f);
    ASSERT_TRUE(isShown(kUnreadNotice));
    // The walk's own checks would also pass if no name or figure ever came near the HUD. Both
    // counts must therefore be above zero.
    EXPECT_GT(walkTheTown(), 0) << "no part of the HUD gave way";
    EXPECT_GT(m_figuresBehind, 0) << "no figure walked under a control";
}

// Sent on from the elder to the smith, whose name carries the task's mark.
TEST_F(TownNamesTest, TheSmithsNameKeepsOffTheEldersHead) {
    devserver::Role& hero = newHero();
    // The task is accepted on the server before the hero enters, so the smith's name has its mark
    // from the first frame.
    ASSERT_TRUE(server().feature<devserver::Tasks>().accept(hero, 10010));
    ASSERT_TRUE(enterTown(hero));
    toggleMenu();
    stepSeconds(1.5f);
    screenshot("town_smith_sent_for");
    // The returned count is not needed, as the rule about names and heads is checked inside the
    // walk.
    walkTheTown();
}

// The town's name shows a moment as the hero comes in, and the camera brings the smith's name and his task's mark
// behind it: it gives way to them.
TEST_F(TownNamesTest, TheTownsNameGivesWayToTheNamesBehindIt) {
    devserver::Role& hero = newHero();
    ASSERT_TRUE(server().feature<devserver::Tasks>().accept(hero, 10010));
    ASSERT_TRUE(enterTown(hero));
    const auto& banner = *view<SlicesView>(kBanner);
    ASSERT_TRUE(banner.isPlaying());
    const auto& npcs = LogicEntityMgr::getSingleton()->npcs;
    const LandNpc* smith = nullptr;
    // Goes through all the townsfolk and keeps the one with this name; smith stays null if nobody
    // has it.
    for (const LandNpc* npc : npcs)
        smith = npc->getNameLabel()->getText() == "Smith Brann" ? npc : smith;
    ASSERT_NE(smith, nullptr);
    LandPlayer& walker = *LogicHeroData::hero();
    const engine::Rect shown = engine::drawnBoundsOf(*banner.getNode(), {.counts = engine::isSeen});
    // The hero is shifted by the distance from the banner's middle to the smith's name, and the
    // camera follows him. With the name at 900 and the banner at 600 he goes 300 to the right,
    // which brings the name back to about 600.
    walker.setPositionX(walker.getPositionX() + smith->getNameBox().midX() - shown.midX());
    step();
    int framesBehind = 0;
    for (int frame = 0; banner.isPlaying(); ++frame) {
        step();
        // The banner's area is measured in each frame, as what can be seen of it changes while it
        // plays.
        const engine::Rect box = engine::drawnBoundsOf(*banner.getNode(), {.counts = engine::isSeen});
        for (const LandNpc* npc : npcs) {
            // A name clear of the banner sets no demand on its opacity, so only overlapping frames
            // are counted and checked.
            if (!npc->getNameBox().overlaps(box))
                continue;
            ++framesBehind;
            EXPECT_LT(banner.getNode()->getGroupOpacity(), 230)
                << "frame " << frame << ": the banner over " << npc->getNameLabel()->getText();
        }
        if (testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(framesBehind, 0) << "no name came behind the banner";
}

TEST_F(CityTest, AnInvitationAndACompensationAreAskedAbout) {
    devserver::Mail::offerCompensation(veteran(), devserver::Letter::withGold(5, "the crown"));
    ASSERT_TRUE(enterTown(veteran()));
    push(MSG_BE_INVITE_JOIN_TEAM{.inviter = {.roleId = 5, .name = "Corwin"}});
    // The left button refuses: the answer names the inviter, 5, with accepted at 0, and the notice
    // goes.
    tap(kTeamNotice);
    EXPECT_THAT(texts(dialog()), Contains(HasSubstr("Corwin")));
    tap(DialogCommon::kLeftButton);
    const auto answers = requests<MSG_BE_INVITE_JOIN_TEAM_R>();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].inviterId, 5u);
    EXPECT_EQ(answers[0].accepted, 0);
    EXPECT_FALSE(isShown(kTeamNotice));

    tap(kCompensationNotice);
    // The right button takes the offer, which then arrives as a letter. So the unread notice is
    // awaited before the compensation notice is checked to be gone.
    tap(DialogCommon::kRightButton);
    waitUntil([&] { return isShown(kUnreadNotice); });
    EXPECT_FALSE(isShown(kCompensationNotice));
}

TEST_F(CityTest, AFinishedDailyTaskCallsToTheTaskLog) {
    constexpr int kDailyTask = 30001;
    veteran().set(kAttrDiamonds, 100);
    ASSERT_TRUE(enterTown(veteran()));
    openFromMenu(MODULE_TASK);
    closeWindow(MODULE_TASK);
    ASSERT_TRUE(server().feature<devserver::Tasks>().accept(veteran(), kDailyTask));
    step(5);
    EXPECT_FALSE(isShown(kTaskNotice));

    const auto* task = server().tables().findRow<CDatasetTask_base_defineData>(kDailyTask);
    // The task's own target type is read from the table, so the progress counts towards it, and
    // 1000 is meant to be enough to finish it. An accepted but unfinished task shows no notice, as
    // checked just before.
    server().feature<devserver::Tasks>().advance(veteran(), task->targetType, 1000);
    waitUntil([&] { return isShown(kTaskNotice); });
    EXPECT_EQ(textOf(310303), "1");
    tap(kTaskNotice);
    EXPECT_TRUE(isOpen(MODULE_TASK));
}

TEST_F(CityTest, TheTaskButtonWalksANewHeroToTheFirstGiver) {
    ASSERT_TRUE(enterTown(newHero()));
    // One tap sets the hero walking by himself, and the giver's window opens when he gets there,
    // so the test waits for it and steers nothing.
    tap(kNavigation);
    waitUntil([&] { return isOpen(MODULE_NPCTASK); });
    EXPECT_THAT(texts(window(MODULE_NPCTASK)), Contains(HasSubstr("Rowan")));
}

TEST_F(CityTest, TheNewcomersGiftMailIsPointedOutUntilItIsTaken) {
    constexpr int kNewcomersGift = 311;
    devserver::Role& rookie = newHero();
    ASSERT_TRUE(enterTown(rookie));
    waitUntil([&] { return isShown(kMailHighlight); });
    EXPECT_TRUE(isShown(kUnreadNotice));
    screenshot("town_gift_mail");

    tap(kUnreadNotice);
    ASSERT_TRUE(isOpen(MODULE_MAIL));
    // Once the mail window is open the pointer leaves the town's notice, and the hint inside the
    // window takes over.
    EXPECT_FALSE(isShown(kMailHighlight, Where::current()));
    EXPECT_TRUE(isShown(GameMail::kGiftHint));
    screenshot("mail_gift_hint");
    tap(GameMail::kTakeAll);
    // The gift is counted in the server's bag, so the wait ends when the server has really handed
    // it over. The window's hint and the beginner's flag must both be off by then.
    waitUntil([&] { return devserver::Bag::count(rookie, kPropsItem, kNewcomersGift) == 1; });
    EXPECT_FALSE(isShown(GameMail::kGiftHint));
    EXPECT_FALSE(LogicBeginner::getSingleton()->giftMailHint);
}

TEST_F(CityTest, AFriendRequestIsAskedAboutAndAcceptedInKind) {
    devserver::Role& corwin = newHero("Corwin");
    // Corwin is connected before the veteran enters, and his request is sent only afterwards, so
    // the notice comes from a message received while in town.
    auto other = ScriptedClient::playing(server(), corwin);
    ASSERT_TRUE(enterTown(veteran()));
    EXPECT_FALSE(isShown(kFriendNotice));
    other.send(MSG_UPDATE_RELATION{.info = {.roleId = veteran().id(), .relation = kRelationFriend}});
    other.sync();
    step(5);
    ASSERT_TRUE(isShown(kFriendNotice));
    const devserver::Role& dara = newHero("Dara");
    // This is the veteran's own request and the first of the two counted below. It also shows that
    // a new friendship with Dara does not clear the request that Corwin made.
    FriendLogic::getSingleton()->requestUpdateSocial(dara.id(), kRelationFriend);
    waitUntil([&] { return FriendLogic::getSingleton()->isFriends(dara.id()); });
    EXPECT_TRUE(isShown(kFriendNotice)) << "another friend leaves the request waiting";

    tap(kFriendNotice);
    EXPECT_THAT(texts(dialog()), Contains(HasSubstr("Corwin")));
    tap(DialogCommon::kRightButton);
    const auto answers = requests<MSG_UPDATE_RELATION>();
    ASSERT_EQ(answers.size(), 2u);
    // Index 1 is the answer to Corwin, as the request to Dara was sent earlier. Accepting sends
    // the same kind of message back to him, with the same relation.
    EXPECT_EQ(answers[1].info.roleId, corwin.id());
    EXPECT_EQ(answers[1].info.relation, kRelationFriend);
    waitUntil([&] { return !isShown(kFriendNotice); });
    EXPECT_TRUE(FriendLogic::getSingleton()->isFriends(corwin.id()));
}
