/*
 * Plays stretches of the story through the game's windows and checks them on both the client and
 * the server. A test usually makes a hero whose main line stops just before the task, brings him
 * to town or into a stage, and then acts by taps or moves the journal on directly. Changes reach
 * the other side by messages, so waits for a status or a window stand between the steps. The
 * server's log shows what was sent and how often, while views and the client's task list show what
 * the player sees.
 */
#include "app/ui/widget/ColorTextView.h"
#include "app/ui/widget/TextLayout.h"
#include "app/ui/widget/VerticalList.h"
#include "data/TableSet.h"
#include "data/Tables.h"
#include "data/TaskRules.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Skills.h"
#include "engine/text/Label.h"
#include "game/battle/BattleHudIds.h"
#include "game/task/GameTheater.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicMap/LogicData.h"
#include "logic/logicMap/LogicMap.h"
#include "tests/game/task/TaskTest.h"

using testing::Contains;
using testing::HasSubstr;

namespace {
enum TheaterView { kRightPanel = 1, kLeftPanel = 2, kRightLine = 10, kLeftName = 21 };
// Also the first of the three reward entries that ReadWholeInTheTalk measures.
constexpr int kFirstRewardProp = 10041;
constexpr int kNavigationButton = 8; // of the town's HUD
} // namespace

// Follows one task from the offer to the reward, with each message counted in the server's log, so
// that a repeated tap cannot accept or submit twice unnoticed.
TEST_F(TaskTest, TheFirstTaskIsTalkedThroughHandedInAndLeadsToTheSecond) {
    devserver::Role& role = newHero();
    enterTown(role);
    ASSERT_EQ(tasks().getNavigationTask()->getTaskId(), 10010);
    EXPECT_EQ(tasks().getNavigationTask()->getNavigationType(), CTask::kNavigateToNpc);

    EXPECT_EQ(server().log().sent<MSG_LOAD_TASK_INFO_R>(role.id()).size(), 1u);
    tap(kNavigationButton);
    waitUntil([&] { return isOpen(MODULE_NPCTASK); });
    tapItem(kNpcRows, 0);
    tapItem(kNpcRows, 0); // too soon
    stepSeconds(0.6f);
    // The second tap came before the dialogue took taps again, so the first line must still be
    // showing. Had it counted, the speech would have moved on.
    EXPECT_THAT(textOf(kSpeech), HasSubstr("pulled from the wreck"));
    screenshot("npc_dialogue");
    tapText("Where am I?");
    step(3);
    // Asking a question only continues the talk. The task is accepted with the closing answer.
    EXPECT_EQ(journal().statusOf(role, 10010), kTaskNotShown);
    tapText("I'll go and see him.");
    waitForStatus(10010, kTaskDone);
    const auto accepted = server().log().received<MSG_ACCEPT_TASK>(role.id());
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].taskId, 10010);
    const auto acceptance = server().log().sent<MSG_ACCEPT_TASK_R>(role.id());
    ASSERT_EQ(acceptance.size(), 1u);
    // The acceptance itself still says under way, and a separate status message then reports the
    // task as done. The order matters to a client that handles them one by one.
    EXPECT_EQ(task_rules::statusOf(acceptance[0].task.data), kTaskUnderWay);
    EXPECT_EQ(task_rules::statusOf(server().log().sent<MSG_TASK_STATUS_CHANGED>(role.id()).back().data), kTaskDone);

    talkTo(kBrann);
    // Rewards belong to a chosen task, so none may show while the dialogue still lists its rows.
    EXPECT_FALSE(isShown(kFirstRewardProp));
    stepSeconds(2);
    screenshot("npc_list");
    EXPECT_THAT(texts(window(MODULE_NPCTASK)), Contains("Armoury"));
    chooseTask();
    tapText("Thank you.");
    waitForStatus(10010, kTaskFinished);
    EXPECT_EQ(server().log().received<MSG_SUBMIT_TASK>(role.id()).size(), 1u);
    EXPECT_EQ(task_rules::statusOf(server().log().sent<MSG_TASK_STATUS_CHANGED>(role.id()).back().data), kTaskFinished);
    EXPECT_EQ(devserver::Bag::count(role, kPropsEquip, 20000012), 1);
    EXPECT_TRUE(tasks().isTaskFinish(10010));
    EXPECT_EQ(tasks().getNavigationTask()->getTaskId(), 10020);

    talkTo(kBrann);
    chooseTask();
    tap(kFirstRewardProp);
    EXPECT_TRUE(isOpen(MODULE_SHOW_ITEM)) << "the weapon exists only with a career added";
}

// The story opens on acceptance and holds the fight's AI until its last line is tapped away. After
// it the two characters must be visited in order, and each talk raises the progress by one.
TEST_F(TaskTest, AcceptingPlaysAStoryAndATalkTaskVisitsBothNpcs) {
    standAtPortal(heroAt(10030, 3));
    talkTo(kWren);
    chooseTask();
    tapItem(kNpcRows, 0);
    waitUntil([&] { return isOpen(MODULE_THEATER); });
    EXPECT_THAT(textOf(kRightLine), HasSubstr("One more thing, Rookie."));
    EXPECT_TRUE(LogicBattleAI::getSingleton()->aiPaused);
    stepSeconds(2);
    screenshot("story_right");
    // Each tap turns one line: the first brings the left speaker, the second leaves the theater
    // open, and the third closes it.
    tapAt({480, 400});
    EXPECT_EQ(textOf(kLeftName), "Rookie");
    EXPECT_TRUE(isShown(kLeftPanel) && !isShown(kRightPanel));
    screenshot("story_left");
    tapAt({480, 400});
    EXPECT_TRUE(isOpen(MODULE_THEATER));
    tapAt({480, 400});
    step(2);
    EXPECT_FALSE(isOpen(MODULE_THEATER));
    EXPECT_FALSE(LogicBattleAI::getSingleton()->aiPaused);

    const CTask& task = *tasks().getTaskByTypeid(10030);
    // Maren is second in the task's order, so she has nothing to say about it until Garrick has
    // been visited.
    EXPECT_TRUE(tasks().QueryTaskByNpc(kMaren).empty());
    for (const auto& [npc, line, progress] :
         {std::tuple{kGarrick, "Green lights", "1/2"}, {kMaren, "cold as ice", "2/2"}}) {
        talkTo(npc);
        chooseTask();
        EXPECT_THAT(textOf(kSpeech), HasSubstr(line));
        tapItem(kNpcRows, 0);
        EXPECT_EQ(requests<MSG_TALK_WITH_NPC>().back().npcId, npc);
        // The task object is read live through the reference, so the wait ends when the server's
        // answer has raised its count.
        waitUntil([&, expected = progress] { return task.getTaskStatusDes() == expected; });
    }
    // With both visits made, the task is tied to the one who takes it back.
    EXPECT_TRUE(task.isTaskBindNpc(kRowan));
}

// A task accepted elsewhere changes the list while a dialogue is open. The dialogue must keep to
// the chosen task and not fall back to the character's whole list.
TEST_F(TaskTest, TheChosenTaskStaysChosenWhenTheListChanges) {
    devserver::Role& role = heroAt(10080, 10);
    journal().accept(role, 10080);
    standAtPortal(role);
    talkTo(kMaren);
    chooseTask();
    journal().accept(role, 20010);
    waitForStatus(20010, kTaskUnderWay);
    step(2);
    // "Remedies" is Maren's shop row, so its presence would mean that her full list had come back.
    EXPECT_THAT(texts(window(MODULE_NPCTASK)), testing::Not(Contains("Remedies")));
    EXPECT_EQ(view<VerticalList>(kNpcRows)->getAdapter()->getCount(), 1) << "the dialogue keeps its one row";
    // The answer must still accept 20020, the task chosen before the list changed.
    tapText("Yes, Sister.");
    waitForStatus(20020, kTaskUnderWay);
}

// Here the list's order changes under the open dialogue, so a choice remembered by row number
// would point at another task.
TEST_F(TaskTest, TheChosenTaskIsFoundAgainWhenAnotherComesBeforeIt) {
    devserver::Role& role = heroAt(10070, 10);
    ASSERT_TRUE(journal().accept(role, 10070));
    standAtPortal(role);
    talkTo(kMaren);
    chooseTask();
    journal().advance(role, kTargetClearArea);
    ASSERT_TRUE(waitForStatus(10070, kTaskDone)); // Maren takes it back, so it goes first in her list
    step(2);
    tapText("Yes, Sister.");
    EXPECT_TRUE(waitForStatus(20020, kTaskUnderWay));
    // Had the answer gone to the first row, 10070 would have been handed in and 20020 left alone.
    EXPECT_TRUE(server().log().received<MSG_SUBMIT_TASK>(role.id()).empty());
}

TEST_F(TaskTest, ATaskWithoutLinesIsAcceptedAtTheFirstTapOfItsRow) {
    devserver::Role& role = newHero();
    enterTown(role);
    // The table row is shared and outlives the test, so its lines are moved into the guard, whose
    // destructor puts them back even when the test ends early. The guard must live until the
    // dialogue has been used.
    auto& define = const_cast<CDatasetTask_base_defineData&>(*findRow<CDatasetTask_base_defineData>(10010));
    struct Restore {
        CDatasetTask_base_defineData& define;
        decltype(define.offerLines) lines;
        ~Restore() { define.offerLines = lines; }
    } restore{define, std::exchange(define.offerLines, {})};

    talkTo(kRowan);
    chooseTask();
    tapItem(kNpcRows, 0);
    settle();
    // One tap both accepts the task and closes the dialogue, since there are no lines to turn.
    EXPECT_EQ(server().log().received<MSG_ACCEPT_TASK>(role.id()).size(), 1u);
    EXPECT_FALSE(isOpen(MODULE_NPCTASK));
}

// Fights through both screens of the stage: two waves before the portal, then one wave, a story,
// the last wave and a closing story. The waves and stories must be taken in this order, because
// tapThroughStory waits for a theater to open.
TEST_F(TaskTest, ABossHuntShowsInTheHudAndHasStoriesRoundTheFight) {
    devserver::Role& role = heroAt(10060, 30);
    // The earlier areas are marked as passed so that the hero can go straight to 20041.
    for (const int area : {20011, 20021, 20031}) {
        stages().markPassed(role, area);
    }
    ASSERT_TRUE(journal().accept(role, 10060));
    enterStage(role, 20041);
    EXPECT_THAT(textOf(BattleHud::kFirstTask + 1), HasSubstr("Warlord Grask 0/1"));
    stepSeconds(1);
    screenshot("battle_tasks");

    killWave();
    killWave();
    // Uses the portal directly instead of walking the hero to it.
    LogicMap::getSingleton()->doTransmit(LogicData::getSingleton()->portals.Query(200411).front()->id);
    waitForFight();
    killWave();
    tapThroughStory();
    killWave();
    waitForStatus(10060, kTaskDone);
    tapThroughStory();
}

// A story in the middle of a fight holds it on the server too: the stage's time leaves out its reading.
TEST_F(TaskTest, AStoryInTheFightIsLeftOutOfTheStagesTime) {
    devserver::Role& role = heroAt(10060, 30);
    for (const int area : {20011, 20021, 20031}) {
        stages().markPassed(role, area);
    }
    ASSERT_TRUE(journal().accept(role, 10060));
    enterStage(role, 20041);
    killWave();
    killWave();
    LogicMap::getSingleton()->doTransmit(LogicData::getSingleton()->portals.Query(200411).front()->id);
    waitForFight();
    killWave();
    ASSERT_TRUE(waitUntil([&] { return isOpen(MODULE_THEATER); }));
    // The server holds a fight for as long as pausedSince has a value.
    const auto paused = [&] { return battlefield().state<devserver::Fight>().pausedSince.has_value(); };
    stepSeconds(1);
    EXPECT_TRUE(paused()) << "while the story is read";
    // Five minutes of reading are 300 seconds. If they counted, the clear time could not stay
    // below the 60 checked at the end.
    stepSeconds(5 * 60);
    tapThroughStory();
    // Gives the end of the pause time to reach the server before the stage is won.
    step(2);
    EXPECT_FALSE(paused()) << "after the story";
    stages().win(battlefield());
    const auto won = server().log().sent<MSG_SUCCESSED_IN_AREA>(role.id());
    ASSERT_EQ(won.size(), 1u);
    EXPECT_LT(won.front().clearSeconds, 60);
}

TEST_F(TaskTest, TheResultWaitsForTheStoryOfAClearedStage) {
    standAtPortal(veteran());
    ASSERT_TRUE(journal().accept(veteran(), 10150));
    ASSERT_EQ(stages().enter(veteran(), 20121), kResultOk);
    waitForFight();
    stages().win(battlefield());
    waitUntil([&] { return isOpen(MODULE_THEATER); });
    // The stage is already won, so ten seconds with the story left open show that the result waits
    // for the story's end and not for a short delay.
    stepSeconds(10);
    EXPECT_FALSE(isOpen(MODULE_BATTLE_REZULT));
    tapThroughStory();
    waitUntil([&] { return isOpen(MODULE_BATTLE_REZULT); });
}

TEST_F(TaskTest, ATimedTaskCountsDownAndIsNotMetLate) {
    devserver::Role& role = heroAt(10050, 30);
    stages().markPassed(role, kSecondStage);
    ASSERT_TRUE(journal().accept(role, 10050));
    enterStage(role, kTimedStage);
    // The limit is 167 seconds, shown as 2 * 60 + 47. The server's clock then moves on by 170,
    // three seconds past it, so the win comes too late and the task stays under way.
    waitUntil([&] { return textOf(BattleHud::kFirstTask + 2) == "02:47"; });
    EXPECT_EQ(tasks().getTaskByTypeid(10050)->getTime(), 167);
    server().clock().advance(std::chrono::seconds(170));
    stages().win(battlefield());
    EXPECT_EQ(journal().statusOf(role, 10050), kTaskUnderWay);
}

// What a hint or a story holds of the fight is left out of a task's time limit, on the server and on the timer.
TEST_F(TaskTest, ATimedTaskLeavesOutTheTimeThatTheFightIsHeld) {
    devserver::Role& role = heroAt(10050, 30);
    stages().markPassed(role, kSecondStage);
    ASSERT_TRUE(journal().accept(role, 10050));
    enterStage(role, kTimedStage);
    waitUntil([&] { return textOf(BattleHud::kFirstTask + 2) == "02:47"; });
    const auto paused = [&] { return battlefield().state<devserver::Fight>().pausedSince.has_value(); };
    // Sets the flag that a hint or a story would set, without opening either. The server must have
    // noted the pause before its clock moves, or the time would count.
    LogicBattleAI::getSingleton()->aiPaused = true;
    ASSERT_TRUE(waitUntil(paused, 1));
    const std::string shown = textOf(BattleHud::kFirstTask + 2);
    stepSeconds(5);
    EXPECT_EQ(textOf(BattleHud::kFirstTask + 2), shown) << "the timer runs behind the hint";
    // Longer than the whole limit of 167 seconds, so the task can be met only if the held time is
    // left out.
    server().clock().advance(std::chrono::seconds(170));
    LogicBattleAI::getSingleton()->aiPaused = false;
    // The win must come after the server has resumed the fight, so that the pause is closed and
    // its length known.
    ASSERT_TRUE(waitUntil([&] { return !paused(); }, 1));
    stages().win(battlefield());
    EXPECT_EQ(journal().statusOf(role, 10050), kTaskDone);
}

TEST_F(TaskTest, AnAutomaticTaskIsAcceptedAndHandedInOnItsScreen) {
    devserver::Role& role = heroAt(10100, 20);
    // Puts the hero on the screen of the automatic task. Nothing is tapped after he enters, so
    // both the acceptance and the handing in come from the client itself.
    role.position = {10021, 400, 125};
    enterTown(role);
    waitForStatus(20030, kTaskFinished);
}

// The name contains the placeholder itself. Replacement must go on after the inserted name, since
// reading it again would expand "a%nameb" once more.
TEST_F(TaskTest, AHeroNameIsNotExpandedAgain) {
    enterTown(newHero("a%nameb"));
    EXPECT_EQ(GameTheater::replaceHeroName("%name, %name!"), "a%nameb, a%nameb!");
}

// The hint is armed by handing the task in, not by finishing its goal, and it lasts into the next
// fight until the skill is used.
TEST_F(TaskTest, HandingInTheSecondTaskPointsAtTheThirdSkillInTheNextFight) {
    devserver::Role& role = heroAt(10020, 10);
    // The hint needs a skill in the third slot to point at, which is asserted again once the fight
    // has begun.
    server().feature<devserver::Skills>().teachAll(role);
    ASSERT_TRUE(journal().accept(role, 10020));
    standAtPortal(role);
    const auto* define = server().tables().findRow<CDatasetTask_base_defineData>(10020);
    journal().advance(role, define->targetType);
    waitForStatus(10020, kTaskDone);
    EXPECT_FALSE(LogicBeginner::getSingleton()->skillThreeHint);
    tasks().sendSubmitTask(tasks().getTaskByTypeid(10020));
    waitForStatus(10020, kTaskFinished);
    EXPECT_TRUE(LogicBeginner::getSingleton()->skillThreeHint);

    ASSERT_EQ(stages().enter(role, kFirstStage), kResultOk);
    waitForFight();
    ASSERT_NE(hero().getSkillAt(kSkillSlot3), 0);
    EXPECT_TRUE(isShown(BattleHud::kSkill3Highlight));
    stepSeconds(0.5f);
    screenshot("battle_skill3_hint");
    tap(BattleHud::kSkill3);
    EXPECT_FALSE(isShown(BattleHud::kSkill3Highlight));
    EXPECT_FALSE(LogicBeginner::getSingleton()->skillThreeHint);
}

TEST_F(TaskTest, AJourneyTaskBelongsToTheAreaOfItsScreenAndEndsOnArrival) {
    constexpr int kJourney = 20040;
    constexpr int kFrostmere = 10021;
    devserver::Role& role = heroAt(10090, 20);
    ASSERT_TRUE(journal().accept(role, kJourney));
    standAtPortal(role);
    waitForStatus(kJourney, kTaskUnderWay);
    const CTask& task = *tasks().getTaskByTypeid(kJourney);
    EXPECT_TRUE(task.isTaskNavigation(LogicMap::areaOf(kFrostmere)));
    // Plain division of the screen's id gives 10021 / 9 = 1113, which must not pass for its area.
    EXPECT_FALSE(task.isTaskNavigation(kFrostmere / 9));

    auto& maps = server().feature<devserver::Maps>();
    // Moves the hero on the server, so the client goes through the loading scene and then the
    // city. The two waits must keep that order.
    maps.send(role, *maps.open(kFrostmere), {kFrostmere, 900, 125});
    waitForScene(kLoadMapScene);
    waitForScene(kCityScene);
    waitForStatus(kJourney, kTaskDone);
    // Once the hero has arrived, the task guides him back to a character to hand it in.
    EXPECT_EQ(tasks().getTaskByTypeid(kJourney)->getNavigationType(), CTask::kNavigateToNpc);
}

TEST_F(TaskTest, AnNpcsServiceRowOpensItsWindow) {
    enum Npc { kMarenShop = 2, kCourier = 5, kAuctioneer = 7 };
    standAtPortal(veteran());
    const struct {
        int npcId;
        std::string_view row;
        ModuleID window;
    } cases[] = {
        {kMarenShop, "Remedies", MODULE_NPC_SHOP},
        {kCourier, "Post", MODULE_MAIL},
        {kAuctioneer, "Auction", MODULE_AUCTION},
    };
    for (const auto& [npcId, row, window] : cases) {
        talkTo(npcId);
        tapText(row);
        waitUntil([&] { return isOpen(window) && !isOpen(MODULE_NPCTASK); });
        EXPECT_TRUE(isOpen(window)) << row;
        // Presses back until the window is gone, however many presses it takes, so that the next
        // case does not begin behind it.
        while (isOpen(window)) {
            pressBack();
            settle();
        }
    }
}

namespace {

// One talk to measure: the hero is placed before the task at the given level, name is the row to
// tap, and rewards is how many entries must show.
struct RewardCase {
    int task;
    int level;
    int npc;
    std::string_view name;
    int rewards;
};

class TaskRewardsTest : public TaskTest, public testing::WithParamInterface<RewardCase> {};

} // namespace

// The reward's item names read whole under their icons, on two lines at a space where they are long: two rewards at the
// smith, among them "[Minor Stamina Potion]x1", and three at the elder. No name runs past its own entry, onto another's
// icon or out of the panel.
TEST_P(TaskRewardsTest, ReadWholeInTheTalk) {
    const RewardCase& c = GetParam();
    enterTown(heroAt(c.task, c.level));
    talkTo(c.npc);
    tapText(c.name);
    stepSeconds(0.6f);
    const engine::Rect panel = view(1000)->getNode()->getWorldBoundingBox();
    std::vector<engine::Rect> taken;
    int shown = 0;
    // Each entry's views are numbered from its own id: 10041 is the cell, 10042 the name and 10043
    // the icon. Entries that are not shown are skipped and not counted.
    for (const int entry : {10041, 10051, 10061}) {
        if (!isShown(entry))
            continue;
        ++shown;
        const auto& name = *view<ColorTextView>(entry + 1);
        std::string plain;
        // The name's text carries markup, so its blocks are joined into the plain words that the
        // laid-out lines must add up to.
        for (const TextLine& line : TextLayout::parseMarkup(name.getText())) {
            for (const TextBlock& block : line)
                plain += block.text;
        }
        std::string lines;
        engine::Rect letters;
        for (const auto& line : name.getLines()) {
            // Checked before a line's letters are added: what has been gathered so far must end in
            // a space, which stays at the end of the line it closes. The first line finds the
            // string empty.
            EXPECT_TRUE(lines.empty() || lines.back() == ' ') << "broken inside a word: " << lines;
            for (const engine::Label* label : line.labels) {
                lines += label->getText();
                // The first label sets the rectangle and the others widen it, since joining with
                // an empty one could pull in its origin.
                letters =
                    letters.isEmpty() ? label->getWorldBoundingBox() : letters.united(label->getWorldBoundingBox());
            }
        }
        EXPECT_EQ(lines, plain);
        EXPECT_LE(name.getLines().size(), 2u) << plain;
        const engine::Rect cell = view(entry)->getNode()->getWorldBoundingBox();
        EXPECT_TRUE(letters.minX() >= cell.minX() && letters.maxX() <= cell.maxX()) << plain << " past its entry";
        // Height is held against the panel and not the cell, because a second line may reach below
        // its entry.
        EXPECT_TRUE(letters.minY() >= panel.minY() && letters.maxY() <= panel.maxY()) << plain << " out of the panel";
        const engine::Rect icon = view(entry + 2)->getNode()->getWorldBoundingBox();
        // Compares with the entries before this one, so each pair is checked once. An entry's own
        // name and icon are not compared with each other.
        for (const engine::Rect& other : taken)
            EXPECT_FALSE(other.overlaps(letters) || other.overlaps(icon)) << plain << " on another entry";
        taken.push_back(letters);
        taken.push_back(icon);
    }
    EXPECT_EQ(shown, c.rewards);
    // The count is part of the picture's name, so two cases with equally many rewards would write
    // to the same name.
    screenshot(fmt::format("npc_rewards_{}", c.rewards));
}

INSTANTIATE_TEST_SUITE_P(Tasks, TaskRewardsTest,
                         testing::Values(RewardCase{10020, 1, 4 /* Brann */, "Trouble on Bramble Road", 2},
                                         RewardCase{10090, 12, 3 /* Rowan */, "The Lich's Vault", 3}),
                         [](const auto& info) { return std::to_string(info.param.task); });
