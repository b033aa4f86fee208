// The game's logic modules as a whole: the order in which they are made, and who receives each message.
#include "logic/LogicManager.h"

#include "landbattle/ai/aibase/ConditionFactoryManager.h"
#include "landbattle/ai/aibase/StateFactoryManager.h"
#include "logic/logicArea/ArealistCache.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicAthletics/LogicAthletics.h"
#include "logic/logicAuction/LogicAuction.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicBattle/LogicPlayerMgr.h"
#include "logic/logicBattle/LogicScene.h"
#include "logic/logicBuffer/LogicBufferMgr.h"
#include "logic/logicChat/ChatBuilderLogic.h"
#include "logic/logicChat/LogicChat.h"
#include "logic/logicDivine/LogicDivine.h"
#include "logic/logicExpedition/LogicExpedition.h"
#include "logic/logicFashion/LogicFashion.h"
#include "logic/logicFriend/FriendLogic.h"
#include "logic/logicGm/LogciGm.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicGuide/LogicFirstPlay.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "logic/logicLottery/LogicLottery.h"
#include "logic/logicMail/MailLogic.h"
#include "logic/logicMap/LogicAutoRun.h"
#include "logic/logicMap/LogicCity.h"
#include "logic/logicMap/LogicData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicMap/LogicMask.h"
#include "logic/logicModuleToggle/LogicModuleToggle.h"
#include "logic/logicPayment/LogicPayment.h"
#include "logic/logicPet/LogicPet.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/LogicSet.h"
#include "logic/logicProp/PropertiesLogic.h"
#include "logic/logicRank/LogicRank.h"
#include "logic/logicRes/LogicRes.h"
#include "logic/logicReward/LogicLinkOffer.h"
#include "logic/logicReward/LogicOnlineReward.h"
#include "logic/logicSetting/LogicSetting.h"
#include "logic/logicShop/LogicShop.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "logic/logicSkillMgr/LogicSkillPlayer.h"
#include "logic/logicTask/LogicTask.h"
#include "logic/logicTeam/LogicTeam.h"
#include "logic/logicTitle/LogicTitle.h"
#include "logic/logicTower/LogicTower.h"
#include "logic/logicUpdate/LogicAutoDown.h"
#include "logic/logicUpdate/LogicUpdate.h"
#include "logic/logicVip/LogicVip.h"
#include "net/NetDispatcher.h"
#include "net/messages/AreaMessages.h"
#include "net/messages/ArenaMessages.h"
#include "net/messages/AuctionMessages.h"
#include "net/messages/ChatMessages.h"
#include "net/messages/ExpeditionMessages.h"
#include "net/messages/FashionMessages.h"
#include "net/messages/FightMessages.h"
#include "net/messages/FriendMessages.h"
#include "net/messages/GmMessages.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/LotteryMessages.h"
#include "net/messages/MailMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/PetMessages.h"
#include "net/messages/RankMessages.h"
#include "net/messages/RechargeMessages.h"
#include "net/messages/RewardMessages.h"
#include "net/messages/RoleListMessages.h"
#include "net/messages/RoleMessages.h"
#include "net/messages/ShopMessages.h"
#include "net/messages/SkillMessages.h"
#include "net/messages/StarSoulMessages.h"
#include "net/messages/TaskMessages.h"
#include "net/messages/TeamMessages.h"
#include "net/messages/TitleMessages.h"
#include "net/messages/TowerMessages.h"
#include "tests/support/GameTest.h"

#include <type_traits>
#include <vector>

namespace {

// Names a module together with the base it is built on, and gives back its singleton as an ILogic
// pointer, so that modules of different classes fit into one vector and can be compared with what
// the manager holds.
template <class Module, template <class> class Kind>
ILogic* module() {
    // The kind is checked while compiling, against Kind<Module>, since each kind is a template
    // that takes the module itself as its argument. A module moved from LogicNet to Logic, say,
    // stops the build here until its entry below is changed as well.
    static_assert(std::is_base_of_v<Kind<Module>, Module>);
    return Module::getSingleton();
}

// Each of the messages reaches the module, and no other.
template <class Module, class... Messages>
void expectHandledBy() {
    // This conversion compiles only for a module that is a MessageHandler, so a class without
    // message handling cannot be listed by mistake.
    const MessageHandler* handler = Module::getSingleton();
    // The ids come from the message types, so a message that is renamed or removed shows up as a
    // build error. handlerOf yields one handler per id, which is why a single comparison settles
    // both halves of the rule. EXPECT lets the loop go on after a mismatch, and the id in the text
    // tells which message of a long list went astray.
    for (const MessageId id : {Messages::kId...})
        EXPECT_EQ(NetDispatcher::getInstance()->handlerOf(id), handler) << "message " << id;
}

// Adds nothing to GameTest; it only gives the two tests below their own suite name.
class LogicModulesTest : public GameTest {};

// Compares the manager's list with a written one, place by place, so a change in which modules are
// made, or when, has to be repeated here. The order matters beyond this test: the manager walks
// its modules from the first made to the last in init, in the reset on a role change and in
// teardown, so a module placed earlier is also initialised, reset and deleted earlier.
TEST_F(LogicModulesTest, TheModulesAreMadeInTheirOrder) {
    enterGame(newHero());
    // The entries stand in order of creation, not by theme: LogicBattle is tenth, while
    // LogicBattleAI comes twenty-eighth. A new module belongs at the place where it is made, with
    // the template it derives from as second argument. LogicPayment is the one LogicWorker among
    // them.
    const std::vector<ILogic*> expected = {
        module<LogicMap, LogicNet>(),
        module<LogicMask, LogicManual>(),
        module<LogicUpdate, Logic>(),
        module<LogicRes, LogicNet>(),
        module<LogicLogin, LogicNet>(),
        module<LoginLogicAccount, LogicNet>(),
        module<MailLogic, LogicNet>(),
        module<LogicScene, LogicManual>(),
        module<LogicHeroData, LogicNet>(),
        module<LogicBattle, LogicNet>(),
        module<LogicTeam, LogicNet>(),
        module<LogicProp, LogicNet>(),
        module<PropertiesLogic, LogicNet>(),
        module<LogicChat, LogicNet>(),
        module<ChatBuilderLogic, LogicNet>(),
        module<FriendLogic, LogicNet>(),
        module<LogicPlayerMgr, LogicManual>(),
        module<LogicSkillPlayer, LogicNet>(),
        module<ArealistCache, Logic>(),
        module<LogicArea, LogicNet>(),
        module<LogicEntityMgr, LogicManual>(),
        module<LogicSkillMgr, Logic>(),
        module<LogicShop, LogicNet>(),
        module<LogicCity, Logic>(),
        module<GuildLogic, LogicNet>(),
        module<LogicAutoRun, Logic>(),
        module<LogicRank, LogicNet>(),
        module<LogicBattleAI, Logic>(),
        module<LogicTask, LogicNet>(),
        module<LogicGuide, Logic>(),
        module<LogicAuction, LogicNet>(),
        module<LogicOnlineReward, LogicNet>(),
        module<LogciGm, LogicNet>(),
        module<LogicTitle, LogicNet>(),
        module<LogicAthletics, LogicNet>(),
        module<LogicVip, LogicNet>(),
        module<LogicAutoDown, Logic>(),
        module<LogicTower, LogicNet>(),
        module<LogicSetting, LogicNet>(),
        module<LogicData, LogicManual>(),
        module<LogicAttrib, LogicNet>(),
        module<LogicPet, LogicNet>(),
        module<LogicModuleToggle, Logic>(),
        module<LogicFirstPlay, Logic>(),
        module<LogicPayment, LogicWorker>(),
        module<ConditionFactoryManager, LogicManual>(),
        module<StateFactoryManager, LogicManual>(),
        module<LogicBeginner, Logic>(),
        module<LogicLottery, LogicNet>(),
        module<LogicLinkOffer, Logic>(),
        module<LogicSet, LogicNet>(),
        module<LogicBufferMgr, LogicNet>(),
        module<LogicFashion, LogicNet>(),
        module<LogicDivine, LogicNet>(),
        module<LogicExpedition, LogicNet>(),
    };
    // ASSERT rather than EXPECT, because the loop below runs over the expected entries: with fewer
    // modules than that, at(i) would be asked for places that do not exist. The check also catches
    // a surplus module at the end, which the loop alone would pass over.
    ASSERT_EQ(LogicManager::getSingleton()->count(), expected.size());
    // Positions are reported counting from one, so a mismatch at index 0 reads as module 1,
    // LogicMap. Swapping LogicProp and LogicChat would leave the count right and fail twice, at
    // module 12 and module 14.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(LogicManager::getSingleton()->at(i), expected[i]) << "module " << i + 1;
}

// Writes out which module receives which message, with one call per module. The ids in a call are
// looked up one by one, so their order has no meaning. Each module named here is a LogicNet in the
// list above, but the reverse does not hold: LogicRes, LoginLogicAccount, ChatBuilderLogic,
// LogicSetting, LogicSet and LogicBufferMgr are LogicNet too and have no entry.
TEST_F(LogicModulesTest, EachMessageFromTheServerHasItsHandler) {
    enterGame(newHero());
    expectHandledBy<LogicLogin, MSG_USER_LOGIN_R, MSG_TAKE_OVER, MSG_GET_CONNECTION_GAMESERVER_INFO_R,
                    MSG_REENTER_GAME_R, MSG_LOGIN_CHECK_RESULT, MSG_REGION_INFO, MSG_ACCOUNT_STATE_R,
                    MSG_GET_ALL_GAMESERVER_INFO_R, MSG_ROLE_LIST_R, MSG_ROLL_ROLE_NAME_R, MSG_CREATE_ROLE_R,
                    MSG_USER_DELETE_ROLE_R, MSG_USER_RESTORE_ROLE_R, MSG_ROLE_RENAME_R>();
    // MSG_ROLE_NOT_IN_ENTRANCE comes to LogicArea although it lists role ids, not areas. Those may
    // belong to teammates, who are announced through LogicTeam's messages.
    expectHandledBy<LogicArea, MSG_LOAD_PASSED_AREA_R, MSG_SUCCESSED_IN_AREA, MSG_FAILED_IN_AREA,
                    MSG_REQUEST_REVIVIFICATION_IN_AREA_R, MSG_CURRENT_SCENE_PASSED, MSG_ROLE_ABOUT_TO_ENTER_AREA,
                    MSG_REMAIN_ENTER_COUNT_R, MSG_ROLE_NOT_IN_ENTRANCE, MSG_UPDATE_SURPLUS_TIME, MSG_SWEEP_AREA_R,
                    MSG_QUERY_AREA_FREE_SWEEP_TIME_R, MSG_SEND_AREA_PASS_SCORE_INFO, MSG_GAIN_FLOP_CARD,
                    MSG_FLOP_CARD_R>();
    // Two answers about moving between places come to the team module and not to LogicArea:
    // MSG_ENTER_AREA_AFTER_SUCCESS_R and MSG_REQUEST_TRANSMIT_TO_R. Whoever changes how areas are
    // entered has to look in both modules.
    expectHandledBy<LogicTeam, MSG_ENTER_AREA_AFTER_SUCCESS_R, MSG_REQUEST_TRANSMIT_TO_R, MSG_NEARBY_TEAM_LIST_R,
                    MSG_CREATE_TEAM_R, MSG_APPLY_JOIN_TEAM_R, MSG_TEAM_INFO, MSG_TEAMMATE_JOIN, MSG_TEAMMATE_LEAVE,
                    MSG_TEAMMATE_KICK, MSG_INVITE_JOIN_TEAM_R, MSG_BE_INVITE_JOIN_TEAM, MSG_BE_INVITE_JOIN_TEAM_R_R,
                    MSG_TEAM_DISMISS, MSG_TEAM_INFO_CHANGE, MSG_TEAMMATE_EQUIP_SKILL, MSG_TEAM_ENTER_AREA_R,
                    MSG_TEAM_LEADER_CHANGE, MSG_TEAMMATE_DRESS_CHANGED>();
    // What appears, moves and dies in the scene comes here, for monsters and dummies as for
    // players. Their attribute changes do not: they go to LogicAttrib, so health and death reach
    // an entity through two modules. MSG_BROADCAST_ROLE_CHANGE_PET is here as well, and not with
    // LogicPet.
    expectHandledBy<LogicBattle, MSG_PICKUP_DROP_R, MSG_DUMMY_GENERATE_IN_SCENE, MSG_DUMMY_DIED,
                    MSG_GET_NEARBY_ROLE_INFO_R, MSG_OBJECT_ENTER, MSG_OBJECT_LEAVE, MSG_OBJECT_MOVE,
                    MSG_MONSTER_GENERATED_IN_SCENE, MSG_MONSTER_DIED, MSG_TRAP_GENERATED_IN_SCENE, MSG_TRAP_TRIGGER_R,
                    MSG_USE_SKILL, MSG_HIT_BY_SKILL, MSG_BROADCAST_ROLE_CHANGE_PET>();
    // MSG_ROLE_ARENA_INFO goes with the role's basic data, apart from the arena messages that
    // LogicAthletics receives.
    expectHandledBy<LogicHeroData, MSG_ROLE_ARENA_INFO, MSG_ROLE_BASIC_INFO>();
    expectHandledBy<LogicAthletics, MSG_ARENA_RECORD, MSG_NEW_ARENA_RECORD, MSG_GET_ARENA_CHALLENGE_LIST_R,
                    MSG_START_ARENA_CHALLENGE_R, MSG_ARENA_CHALLENGE_RESULT, MSG_GET_ARENA_RANK_R,
                    MSG_ADD_ARENA_CHALLENGE_TIME_R, MSG_QUERY_ARENA_LEFT_CHALLENGE_TIME_R>();
    expectHandledBy<LogicDivine, MSG_ROLE_ASTROLOGY_INFO, MSG_ROLE_ALL_STARSOUL_INFO, MSG_ASTROLOGY_REQUEST_R,
                    MSG_GAIN_STAR_SOUL, MSG_ASTROLOGY_GET_LOOT_R, MSG_ASTROLOGY_CURRENT_ACTIVATION_LEVEL_SYNC,
                    MSG_ASTROLOGY_LIMIT_DATA, MSG_SOUL_TRANSFER_R, MSG_ASTROLOGY_UNLOCK_STORAGE_SPACE_R,
                    MSG_STAR_STONE_TRANSFER_R, MSG_ASTROLOG_GAIN_EXTRA_STAR_STONE>();
    expectHandledBy<LogicAuction, MSG_AUCTION_INFO_LIST_R, MSG_GET_AUCTION_INFO_R, MSG_AUCTION_R, MSG_CANCEL_AUCTION_R,
                    MSG_OPEN_AUCTION_GRID_R, MSG_AUCTION_REFERENCE_PRICE_R, MSG_ROLE_AUCTION_INFO_R, MSG_BUY_AUCTION_R,
                    MSG_AUCTION_SOLD>();
    // LogicChat receives more than talk: the notice that the server is about to close and the
    // broadcasts on equipment and lottery awards come here. The answers to equipment upgrades,
    // MSG_EQUIP_UPGRAGE_R and MSG_EQUIP_STAR_LEVELUP_R, go to LogicProp instead.
    expectHandledBy<LogicChat, MSG_CHAT_MSG_FROM_SERVER, MSG_OFFLINE_CHAT_MSG, MSG_CHAT_MSG_R,
                    MSG_CHAT_MSG_BUY_TRUMPET_R, MSG_SERVER_GOING_TO_CLOSE_NOTIFY, MSG_EQUIP_UPGRADE_BROADCAST,
                    MSG_EQUIP_STAR_LEVELUP_BROADCAST, MSG_BROADCAST_LOTTERT_AWARD_INFO>();
    // One message is the least a call can name: with none, the loop in expectHandledBy would have
    // an empty braced list, whose type cannot be deduced.
    expectHandledBy<LogciGm, MSG_GM_COMMAND_R>();
    expectHandledBy<LogicFashion, MSG_ROLE_ALL_DRESS_INFO, MSG_PURCHASE_OR_RENEW_DRESS_R, MSG_PUT_ON_DRESS_R,
                    MSG_DRESS_TIME_EXPIRED, MSG_ROLE_DRESS_USED>();
    expectHandledBy<LogicAttrib, MSG_DUMMY_ATTRIBUTE_CHANGE, MSG_ROLE_ATTRIBUTE, MSG_MONSTER_ATTR_CHANGED>();
    expectHandledBy<LogicExpedition, MSG_SEND_EXPEDITION_ROLE_BASIC_INFO, MSG_QUERY_EXPEDITION_POINTS_INFO_R,
                    MSG_RESET_EXPEDITION_POINTS_R, MSG_QUERY_LAST_WEEK_GROUP_INFO_R, MSG_QUERY_THIS_WEEK_GROUP_INFO_R,
                    MSG_START_EXPEDITION_CHALLENGE_R, MSG_EXPEDITION_UPDATE_PRELOAD_INFO,
                    MSG_RECEIVE_EXPEDITION_POINTS_AWARD_R>();
    // MSG_ENTER_GUILD_AREA_R goes to the guild module rather than to LogicArea.
    expectHandledBy<GuildLogic, MSG_GUILD_INFO, MSG_GUILD_ATTRIBUTE, MSG_GUILD_MEMBER_INFO_R,
                    MSG_GUILD_MEMBER_ATTRIBUTE, MSG_GUILD_FACILITY_INFO_R, MSG_GUILD_FACILITY_ATTRIBUTE,
                    MSG_GUILD_APPLY_JOIN_INFO_R, MSG_GUILD_RECORD_INFO_R, MSG_GUILD_LIST_R, MSG_GUILD_DETAIL_R,
                    MSG_NEW_GUILD_RECORD, MSG_CREATE_GUILD_R, MSG_GUILD_DISMISS, MSG_GUILD_DECALARATION,
                    MSG_GUILD_BULLETIN, MSG_APPLY_JOIN_GUILD_R, MSG_NEW_GUILD_APPLY_JOIN_INFO, MSG_NEW_GUILD_MEMBER,
                    MSG_GUILD_MEMBER_LEAVE, MSG_GUILD_MEMBER_BE_KICK, MSG_ENTER_GUILD_AREA_R, MSG_EXCHANGE_GUILD_GOOD_R,
                    MSG_APPLY_JOIN_GUILD_RESULT, MSG_CLEAR_GUILD_FACILITY_COOL_TIME_R,
                    MSG_QUERY_GUILD_MEMBER_CONTRIBUTE_TIME_R>();
    expectHandledBy<FriendLogic, MSG_SEARCH_ROLE_R, MSG_UPDATE_SAYING_R, MSG_ROLE_SAYING, MSG_ROLE_LOGINOUT_STATE,
                    MSG_UPDATE_RELATION_R, MSG_FRIEND_INFO, MSG_BLACKLIST_INFO, MSG_BE_ADD_FRIEND>();
    expectHandledBy<PropertiesLogic, MSG_ONLINE_ROLE_INFO_R>();
    expectHandledBy<LogicOnlineReward, MSG_GET_SIGN_REWARD_R, MSG_REWARD_INFO, MSG_TURN_CARDS_R>();
    expectHandledBy<LogicProp, MSG_QUICK_BUY_GOLD_R, MSG_QUERY_ROLE_BUY_GOLD_COUNT_R, MSG_ITEM_LIST, MSG_USE_ITEM_R,
                    MSG_GAIN_ITEM, MSG_ITEM_QUANTITY_CHANGE, MSG_EQUIP_LIST, MSG_GAIN_EQUIP, MSG_LOST_EQUIP,
                    MSG_SUNDRIES_LIST, MSG_GAIN_SUNDRIES, MSG_SUNDRIES_QUANTITY_CHANGE, MSG_EQUIP_UPGRAGE_R,
                    MSG_EQUIP_STAR_LEVELUP_R, MSG_EQUIP_REFINE_REQ_R, MSG_UPDATE_EQUIP_ATTRIBUTE>();
    expectHandledBy<MailLogic, MSG_MAIL_LIST_R, MSG_READ_MAIL_R, MSG_SEND_MAIL_R, MSG_DELETE_MAIL_R, MSG_RECEIVE_MAIL,
                    MSG_EXTRACT_MAIL_ATTACHMENT_R, MSG_SEND_BACK_MAIL_R>();
    expectHandledBy<LogicMap, MSG_LOAD_MAP>();
    expectHandledBy<LogicSkillPlayer, MSG_LEARN_SKILL_R, MSG_LOAD_SKILL_INFO_R>();
    // MSG_REFRESHED_LOOP_TASK and MSG_REFRESH_LOOP_TASK are two messages, not one listed twice;
    // each needs its own route.
    expectHandledBy<LogicTask, MSG_ACCEPT_TASK_R, MSG_REFRESH_REWARD_TASK_R, MSG_REFRESHED_LOOP_TASK,
                    MSG_LOAD_TASK_INFO_R, MSG_TASK_STATUS_CHANGED, MSG_REFRESH_LOOP_TASK,
                    MSG_REFRESH_REWARD_TASK_REMAIN_COUNT_R>();
    expectHandledBy<LogicShop, MSG_BUY_GOODS_IN_SHOP_R, MSG_REQUEST_GOODS_LIST_R>();
    expectHandledBy<LogicRank, MSG_RANK_INFO_R>();
    expectHandledBy<LogicVip, MSG_RECHARGE_INFO_R>();
    expectHandledBy<LogicTitle, MSG_TITLE_INFO, MSG_GAIN_TITLE, MSG_DELETE_TITLE>();
    // Unlike the lottery and equipment broadcasts, which go to LogicChat, the tower's broadcast
    // stays with the tower's own module.
    expectHandledBy<LogicTower, MSG_TOWER_INFO, MSG_TOWER_FLOOR_AWARD_R, MSG_BROADCAST_ROLE_TOWER_PASSED_INFO>();
    expectHandledBy<LogicPet, MSG_PET_INFO, MSG_CHANGE_PET_R, MSG_ADD_PET_EXP_R, MSG_GAIN_ROLE_PET>();
    expectHandledBy<LogicLottery, MSG_GET_LOTTERY_ID_R, MSG_START_LOTTERY_R>();
}

} // namespace
