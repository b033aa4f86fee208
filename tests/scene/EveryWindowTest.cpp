// Every window of the game opens with the veteran's data in it, over the town, a stage or, for the sign-in windows, the
// start screen, and closes again. The gallery gets a picture of each.
#include "app/GameSceneManager.h"
#include "data/Tables.h"
#include "data/records/GuideRecords.h"
#include "devserver/core/Accounts.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Friends.h"
#include "devserver/features/Mail.h"
#include "devserver/features/Townsfolk.h"
#include "game/arealist/GameArealistIteminfo.h"
#include "game/backpack/PropOperateView.h"
#include "game/battle/BattleFailRemind.h"
#include "game/chat/GameChat.h"
#include "game/chat/GamePrivateChat.h"
#include "game/city/CityViews.h"
#include "game/commodity/GameCommodity.h"
#include "game/common/PriceCheck.h"
#include "game/divinestar/GameShowStar.h"
#include "game/divinestar/GameSwallowExp.h"
#include "game/forge/EquipWashRefine.h"
#include "game/forge/ForgeWindow.h"
#include "game/guide/Guide.h"
#include "game/guild/GameGrant.h"
#include "game/login/ServerChose.h"
#include "game/mail/GameMail.h"
#include "game/npcshop/NpcShop.h"
#include "game/task/GameNpcPlan.h"
#include "game/task/GameTaskPlan.h"
#include "game/task/GameTheater.h"
#include "game/tips/PropTips.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicDivine/LogicDivine.h"
#include "logic/logicExpedition/LogicExpedition.h"
#include "logic/logicGuide/GuideStep.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicProp/EquipmentGrid.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "logic/logicProp/PropertiesLogic.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/ChatMessages.h"
#include "net/messages/ExpeditionMessages.h"
#include "net/messages/StarSoulMessages.h"
#include "scene/ModuleManager.h"
#include "scene/ModuleRegistry.h"
#include "tests/support/Contrast.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/WorldTest.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

std::vector<ModuleID> windowIds() {
    std::vector<ModuleID> ids;
    for (int id = MODULE_BACKPACK; id <= MODULE_SHOW_STAR; ++id) {
        if (id != MODULE_OPERATION)
            ids.push_back(ModuleID(id));
    }
    return ids;
}

struct ScreenSize {
    int width;
    int height;
};
constexpr ScreenSize kSizes[] = {{960, 640}, {1280, 720}};

class EveryWindowTest : public WorldTest, public testing::WithParamInterface<std::tuple<ModuleID, ScreenSize>> {
protected:
    // Of the sample content.
    static constexpr int kStagePortal = 100125;
    static constexpr int kSecondStage = 20021;
    static constexpr int kLegendaryHammer = 11000504;
    static constexpr int kWren = 8;
    static constexpr int kTrader = 6;
    static constexpr int kFirstStory = 1000;
    static constexpr int kBagStep = 11;  // the guide's step over the HUD's bag button
    static constexpr int kPetFeed = 24;  // the pet window's button that opens its food
    static constexpr int kFoodServe = 6; // the food window's button that feeds the pet

    // The windows that the game never opens bare: each is opened here as its opener does, with what it hands over.
    // The others open by their id alone.
    void openWithData(ModuleID id) {
        using Opener = std::function<void(EveryWindowTest&)>;
        static const std::map<ModuleID, Opener> kOpeners{
            {MODULE_SER_CHOSE, [](EveryWindowTest& test) { test.openServerChoice(); }},
            {MODULE_PROP_CHECK, [](EveryWindowTest& test) { PropOperateView::show(kPropsEquip, test.hammer().uid); }},
            {MODULE_SHOW_ITEM,
             [](EveryWindowTest&) { PropTips::show(PropStack{.kind = kPropsEquip, .typeId = kLegendaryHammer}); }},
            {MODULE_NPC_SHOP, [](EveryWindowTest&) { NpcShop::openFor(kTrader); }},
            {MODULE_GAIN_PROP_EFFECT,
             [](EveryWindowTest&) { PropUtil::showGainPropEffect(kPropsEquip, kLegendaryHammer); }},
            {MODULE_FIGHT_CHANGE, [](EveryWindowTest&) { PropUtil::showFightChangeEffect(120); }},
            {MODULE_SHOW_STAR, [](EveryWindowTest& test) { GameShowStar::show(test.storeSouls().front()); }},
            {MODULE_AREA, [](EveryWindowTest& test) { test.openStages(0); }},
            {MODULE_AREALIST_ITEMINFO, [](EveryWindowTest& test) { test.openStages(kSecondStage); }},
            {MODULE_AREALIST_SWEEP,
             [](EveryWindowTest& test) {
                 test.open(MODULE_AREALIST_SWEEP);
                 LogicArea::getSingleton()->requestSweep(kSecondStage, 1);
                 test.stepSeconds(2.5f);
             }},
            {MODULE_PROPERTIES,
             [](EveryWindowTest& test) {
                 PropertiesLogic::getSingleton()->setPropRoleID(test.veteran().id(), PropertiesLogic::kQueryHero);
                 test.open(MODULE_PROPERTIES);
                 test.stepSeconds(0.5f);
             }},
            {MODULE_COMMODITY,
             [](EveryWindowTest& test) {
                 dynamic_cast<GameCommodity&>(*test.open(MODULE_COMMODITY))
                     .setUseMode(GameCommodity::CommodityUseMode::All);
             }},
            {MODULE_INDENTIFY, [](EveryWindowTest& test) { test.openForge<ForgeWindow>(MODULE_INDENTIFY); }},
            {MODULE_RASE_STAR, [](EveryWindowTest& test) { test.openForge<ForgeWindow>(MODULE_RASE_STAR); }},
            {MODULE_WASH_REFINE, [](EveryWindowTest& test) { test.openForge<EquipWashRefine>(MODULE_WASH_REFINE); }},
            {MODULE_NPCTASK,
             [](EveryWindowTest& test) {
                 dynamic_cast<GameNpcPlan&>(*test.open(MODULE_NPCTASK)).initNpcInfo(kWren);
                 test.stepSeconds(0.6f);
             }},
            {MODULE_THEATER,
             [](EveryWindowTest& test) {
                 dynamic_cast<GameTheater&>(*test.open(MODULE_THEATER)).setTheaterId(kFirstStory);
             }},
            {MODULE_BATTLE_REZULT,
             [](EveryWindowTest& test) {
                 test.enterBattle(test.firstStageScreen());
                 test.push(MSG_SUCCESSED_IN_AREA{.grade = 7, .clearSeconds = 95});
                 test.waitUntil([&test] { return test.isOpen(MODULE_BATTLE_REZULT); }, 10);
                 test.stepSeconds(4);
             }},
            {MODULE_EFFCET_GAMEWIN,
             [](EveryWindowTest& test) {
                 test.enterBattle(test.firstStageScreen());
                 test.push(MSG_SUCCESSED_IN_AREA{.grade = 7, .clearSeconds = 95});
                 test.waitUntil([&test] { return test.isOpen(MODULE_EFFCET_GAMEWIN); }, 10);
                 test.stepSeconds(0.3f); // on the first freeze frame, which closes by itself after about two seconds
             }},
            {MODULE_GRANT, [](EveryWindowTest& test) { test.openGrant(); }},
            // The pet's food and its feeding show open only over the pet window.
            {MODULE_FEED_PET, [](EveryWindowTest& test) { test.openPetFood(); }},
            {MODULE_EFFCET_PET_EAT,
             [](EveryWindowTest& test) {
                 test.openPetFood();
                 test.tap(kFoodServe);
                 test.stepSeconds(1);
             }},
            // After an arena fight that the rival won: the challenge named her, and the server gave the result.
            {MODULE_PVP_RESULT,
             [](EveryWindowTest& test) {
                 test.push(MSG_START_ARENA_CHALLENGE_R{
                     .result = kResultOk,
                     .opponent = {.role = {.summary = {.roleId = 77, .name = "Maelis", .career = kCareerSecond}}}});
                 test.push(MSG_ARENA_CHALLENGE_RESULT{.won = 0, .rewardAmount = 10});
                 test.open(MODULE_PVP_RESULT);
             }},
            // As the town opens it after a lost stage.
            {MODULE_BATTLE_FAIL_REMIND,
             [](EveryWindowTest&) {
                 LogicArea& area = *LogicArea::getSingleton();
                 area.failRemindKind = LogicArea::FailRemind::Stage;
                 area.failRemindText = "Dripstone Cave";
                 area.failRemindValue = 246;
                 BattleFailRemind::remindIfDue();
             }},
            // Once the career panel has dropped in and its text has faded in.
            {MODULE_ROLE_CREATE,
             [](EveryWindowTest& test) {
                 test.open(MODULE_ROLE_CREATE);
                 test.stepSeconds(1.2f);
             }},
            // Once the region's name has faded in.
            {MODULE_WORLDMAP,
             [](EveryWindowTest& test) {
                 test.open(MODULE_WORLDMAP);
                 test.stepSeconds(1.2f);
             }},
            // Once the players in sight have been named.
            {MODULE_INVITE_JOIN_TEAM,
             [](EveryWindowTest& test) {
                 test.open(MODULE_INVITE_JOIN_TEAM);
                 test.stepSeconds(1.5f);
             }},
            // Once both curtains have lifted from the maker's name.
            {MODULE_GAME_COMPANY,
             [](EveryWindowTest& test) {
                 test.open(MODULE_GAME_COMPANY);
                 test.stepSeconds(3.5f);
             }},
            {MODULE_QUICK_BUY, [](EveryWindowTest&) { offerStamina(); }},
            {MODULE_EXPEDITION_BARRIER_INFO, [](EveryWindowTest& test) { test.openExpeditionPoint(); }},
            {MODULE_EXPEDITION_BARRIER_REWARD, [](EveryWindowTest& test) { test.openExpeditionReward(); }},
            {MODULE_EXPEDITION_SUCCEED,
             [](EveryWindowTest& test) {
                 test.push(MSG_SEND_AREA_PASS_SCORE_INFO{.scoreTime = 83,
                                                         .scoreFigure2 = 420,
                                                         .scorePercent = 76,
                                                         .scoreFigure4 = 380,
                                                         .scorePoints = 800});
                 test.open(MODULE_EXPEDITION_SUCCEED);
                 test.stepSeconds(3);
             }},
            {MODULE_SWALLOW_EXP_STAR, [](EveryWindowTest& test) { test.openSoulFeeding(); }},
            {MODULE_CHAT, [](EveryWindowTest& test) { test.openChat(); }},
            {MODULE_PRIVATE_CHAT, [](EveryWindowTest& test) { test.openWhispers(); }},
            {MODULE_MAIL, [](EveryWindowTest& test) { test.openMail(); }},
            // Over the task log's daily tab, the first time that it is shown.
            {MODULE_FIRSTPLAY,
             [](EveryWindowTest&) { ModuleBase::open<GameTaskPlan>(MODULE_TASK)->setTabHighLight(kQueryDaily); }},
            {MODULE_GUIDE,
             [](EveryWindowTest& test) {
                 GuideStep(findRow<CDatasetNewbie_guideData>(kBagStep)).show();
                 test.stepSeconds(1.5f); // the step opens the HUD's menu
             }},
        };
        if (const auto opener = kOpeners.find(id); opener != kOpeners.end()) {
            opener->second(*this);
            settle();
        } else {
            open(id);
        }
    }

    void openPetFood() {
        open(MODULE_PET);
        settle();
        tap(kPetFeed);
        settle();
    }

    // What the server holds for the veteran before he signs in: friends, mail and whispers, for the social windows.
    void prepareWorld(ModuleID id) {
        switch (id) {
        case MODULE_FRIENDS:
        case MODULE_FRIENDSLIST: return befriendTownsfolk();
        case MODULE_MAIL: return fillMailbox();
        case MODULE_PRIVATE_CHAT: return whisperWhileAway();
        // The town offers the gift of a running card.
        case MODULE_MONTH_CARD_REWARD:
            veteran().set({{kAttrRechargeTotal, 1}, {kAttrMonthCardEnd, server().clock().seconds() + 1000}});
            return;
        default: return;
        }
    }

    // The townsfolk, who are always online, and two who are away.
    void befriendTownsfolk() {
        devserver::Accounts& accounts = server().accounts();
        for (devserver::Role* role : server().feature<devserver::Townsfolk>().roles())
            devserver::Friends::relate(veteran(), *role, kRelationFriend);
        for (const char* name : {"Isolde", "Tamsin"}) {
            devserver::Role& away = accounts.createRole(accounts.named(name), name, kCareerSecond);
            devserver::Friends::relate(veteran(), away, kRelationFriend);
        }
    }

    // Letters from the townsfolk beside the veteran's system mail; the last one opens the inbox.
    void fillMailbox() {
        auto& mail = server().feature<devserver::Mail>();
        const auto& folk = server().feature<devserver::Townsfolk>().roles();
        mail.post(veteran(), devserver::Letter::withProp({kPropsSundry, 1, 3}));
        mail.post(veteran(), {.title = "Market day", .text = "The stalls open at noon by the fountain."});
        mail.post(veteran(), {.title = "Ore", .text = "Bring me the ore and I will sharpen your blade."}, folk[1]);
        mail.post(veteran(), {.title = "The pass", .text = "Raiders on the pass again. Meet me at the gate?"}, folk[0]);
    }

    // A player who wrote while the veteran was away, and stays to hear the answer.
    void whisperWhileAway() {
        ScriptedClient& mira = player("Mira");
        for (const char* text : {"Are you there?", "I found a map of the old mines.", "Meet me by the well."})
            say(mira, ChatChannel::Private, text);
    }

    // World chat from two players, one line with a link to a piece.
    void openChat() {
        ScriptedClient& corin = player("Corin");
        ScriptedClient& neve = player("Neve");
        for (ScriptedClient* each : {&corin, &neve})
            server().feature<devserver::Bag>().give(each->role(), {kPropsSundry, kTrumpetSundryId, 5});
        say(corin, ChatChannel::World, "Anyone up for Bramble Road?");
        say(neve, ChatChannel::World, "Selling ore, cheap, by the smithy.");
        say(corin, ChatChannel::World, "Look/ha$^*eqp#20000102|5|6|1|0|0|0|2|0|0|0*@");
        open(MODULE_CHAT);
        stepSeconds(0.5f);
    }

    // From the town's chat notice, as a whisper's reader does, with an answer written.
    void openWhispers() {
        waitUntil([&] { return isShown(city::kChatNotice); }, 10);
        tap(city::kChatNotice);
        waitUntil([&] { return isOpen(MODULE_PRIVATE_CHAT); });
        type(GamePrivateChat::kField, "On my way.");
        tap(GamePrivateChat::kSend);
        stepSeconds(0.5f);
    }

    // On the newest letter, read.
    void openMail() {
        open(MODULE_MAIL);
        stepSeconds(0.5f);
        tapItem(MailboxPane::kInboxIds.list, 0);
        stepSeconds(0.5f);
    }

    ScriptedClient& player(const char* name) {
        return m_players.emplace_back(ScriptedClient::newPlayer(server(), name));
    }

    void say(ScriptedClient& client, ChatChannel channel, std::string_view text) {
        client.say(channel, text, veteran().id());
        step(5);
    }

    // From the role choice, once signed in, as its way back to the servers does.
    void openServerChoice() {
        waitUntil([&] { return isOpen(MODULE_ROLE_CHOSE); });
        ModuleManager::getSingleton()->closeAll();
        GameSceneManager::getInstance()->startScene(kServerScene);
        waitForScene(kServerScene);
        waitUntil([&] { return isShown(ServerChose::kLines) && !hasDialog(); });
    }

    // Through the stages' portal; with a goal, its details open over the list.
    void openStages(int goalAreaId) {
        LogicMap::getSingleton()->doTransmitEx(kStagePortal, goalAreaId);
        waitUntil([&] { return isOpen(goalAreaId ? MODULE_AREALIST_ITEMINFO : MODULE_AREA); });
        stepSeconds(1.5f);
    }

    // On the veteran's legendary hammer, as the bag's piece dialog does.
    template <class Forge>
    void openForge(ModuleID id) {
        dynamic_cast<Forge&>(*open(id)).setEquipGrid(EquipmentGrid(hammer()));
        stepSeconds(1.5f); // the costs blink once shown
    }

    // The veteran's legendary hammer, as the game knows it.
    const EquipSaveInfo& hammer() {
        const auto& equips = devserver::Bag::of(veteran()).equips;
        const auto owned =
            std::ranges::find_if(equips, [](const EquipSaveInfo& piece) { return piece.typeId == kLegendaryHammer; });
        const EquipSaveInfo* piece =
            owned == equips.end() ? nullptr : LogicProp::getSingleton()->getEquipByID(owned->uid);
        if (!piece)
            throw std::runtime_error("the veteran has no legendary hammer");
        return *piece;
    }

    // For a member of the veteran's guild, as its member list does.
    void openGrant() {
        GuildLogic& guild = *GuildLogic::getSingleton();
        guild.requestMemberInfo();
        stepSeconds(0.5f);
        const auto members = guild.getPerPageMemberList(1);
        const auto other = std::ranges::find_if(
            members, [&](const GuildMemberInfo& member) { return member.saved.roleId != veteran().id(); });
        ASSERT_NE(other, members.end());
        GameGrant::show(GameGrant::EuseMode::Post, *other);
        stepSeconds(0.5f);
    }

    // The first point of the expedition's map, whose opponent the server names.
    void openExpeditionPoint() {
        open(MODULE_EXPEDITION_BARRIER);
        stepSeconds(0.6f);
        tap(window(MODULE_EXPEDITION_BARRIER).find(kFirstPoint));
        waitUntil([&] { return isOpen(MODULE_EXPEDITION_BARRIER_INFO); });
    }

    // The award of a won point, just collected.
    void openExpeditionReward() {
        const int point = LogicExpedition::getSingleton()->stage * LogicExpedition::kIdsPerStage + 1;
        push(MSG_QUERY_EXPEDITION_POINTS_INFO_R{}, {ExpeditionPointsInfo{.pointId = static_cast<std::int16_t>(point),
                                                                         .status = ExpeditionPointStatus::Rewarded,
                                                                         .score = 1250,
                                                                         .gold = 500}});
        push(MSG_RECEIVE_EXPEDITION_POINTS_AWARD_R{.result = kResultOk, .pointId = static_cast<std::int16_t>(point)});
        open(MODULE_EXPEDITION_BARRIER_REWARD);
    }

    // Souls in the veteran's store, as the server hands them over.
    const std::vector<StarSoulSaveInfo>& storeSouls() {
        for (int soul = 0; soul < 5; ++soul) {
            push(MSG_GAIN_STAR_SOUL{.soul = {.soulId = 900 + static_cast<std::uint64_t>(soul),
                                             .typeId = 11 + soul % 3,
                                             .place = StarSoulPlace::Stored,
                                             .level = 1 + soul}});
        }
        const auto& stored = LogicDivine::getSingleton()->getStarStorageVec();
        if (stored.empty())
            throw std::runtime_error("the store took no soul");
        return stored;
    }

    // A stored soul, with the others beside it to be fed to it, as the soul's card does.
    void openSoulFeeding() {
        dynamic_cast<GameSwallowExp&>(*open(MODULE_SWALLOW_EXP_STAR)).setStarInfo(storeSouls().front());
    }

private:
    static constexpr int kFirstPoint = 101;
    std::deque<ScriptedClient> m_players;
};

TEST_P(EveryWindowTest, OpensWithDataAndCloses) {
    const auto [id, size] = GetParam();
    ASSERT_NE(ModuleRegistry::find(id), nullptr) << "window " << int{id} << " has no class";
    const LaunchOptions options{.width = size.width, .height = size.height};
    prepareWorld(id);
    if (id == MODULE_FIRSTPLAY)
        allowFirstPlayTips();
    if (id == MODULE_LOGIN || id == MODULE_SER_CHOSE)
        startAs(devserver::kVeteranAccount, options);
    else
        enterTown(veteran(), options);

    openWithData(id);
    ASSERT_TRUE(isOpen(id));
    const std::string picture = fmt::format("every_window_{:02}_{}x{}", int{id}, size.width, size.height);
    screenshot(picture);
    for (const std::string& fault : findFaintTexts(*this))
        ADD_FAILURE() << "On the screen " << picture << ": " << fault;
    ModuleManager::getSingleton()->closeModule(id);
    settle();
    EXPECT_FALSE(isOpen(id));
}

std::string testName(const testing::TestParamInfo<std::tuple<ModuleID, ScreenSize>>& info) {
    const ScreenSize size = std::get<ScreenSize>(info.param);
    return fmt::format("{}_{}x{}", ModuleRegistry::nameOf(std::get<ModuleID>(info.param)), size.width, size.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowTest,
                         testing::Combine(testing::ValuesIn(windowIds()), testing::ValuesIn(kSizes)), testName);

} // namespace
