/*
 * Builds the logic modules in one fixed sequence, which LogicManager then follows in its init,
 * reset and shutdown passes. Each one derived from LogicBase adds itself to the manager's list
 * from that base's constructor, so the list here is the only place that sets the sequence.
 * Construction has to be complete before LogicManager::init runs, because an init may subscribe to
 * a module further down.
 */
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

namespace {

// A module hands itself to the manager as it is built.
template <class Module>
void create() {
    // The pointer is dropped because LogicManager holds it from here on and deletes it in
    // deleteModules, unless the module's category is Unowned.
    new Module();
}

} // namespace

// The order matters: a constructor may use the modules above it, and the first module to register a message keeps it.
void LogicManager::initSingleton() {
    // A module enters the list before its own members and constructor body run. A lazy module
    // brought to life in that body therefore comes after it, not before.
    create<LogicMap>();
    create<LogicMask>();
    create<LogicUpdate>();
    create<LogicRes>();
    create<LogicLogin>();
    create<LoginLogicAccount>();
    create<MailLogic>();
    create<LogicScene>();
    create<LogicHeroData>();
    create<LogicBattle>();
    create<LogicTeam>();
    create<LogicProp>();
    create<PropertiesLogic>();
    create<LogicChat>();
    create<ChatBuilderLogic>();
    create<FriendLogic>();
    create<LogicPlayerMgr>();
    create<LogicSkillPlayer>();
    // Its init subscribes to LogicMap above and LogicArea below, which works because both are
    // built by then. Deletion also runs from the top: LogicMap goes first and clears the back
    // pointers of its slots, then ArealistCache goes and disconnects from LogicArea, which still
    // exists.
    create<ArealistCache>();
    create<LogicArea>();
    create<LogicEntityMgr>();
    create<LogicSkillMgr>();
    create<LogicShop>();
    create<LogicCity>();
    create<GuildLogic>();
    create<LogicAutoRun>();
    create<LogicRank>();
    create<LogicBattleAI>();
    create<LogicTask>();
    create<LogicGuide>();
    create<LogicAuction>();
    create<LogicOnlineReward>();
    create<LogciGm>();
    create<LogicTitle>();
    create<LogicAthletics>();
    create<LogicVip>();
    create<LogicAutoDown>();
    create<LogicTower>();
    create<LogicSetting>();
    create<LogicData>();
    create<LogicAttrib>();
    create<LogicPet>();
    create<LogicModuleToggle>();
    create<LogicFirstPlay>();
    create<LogicPayment>();
    create<ConditionFactoryManager>();
    create<StateFactoryManager>();
    create<LogicBeginner>();
    create<LogicLottery>();
    create<LogicLinkOffer>();
    create<LogicSet>();
    create<LogicBufferMgr>();
    create<LogicFashion>();
    create<LogicDivine>();
    // A module at the end is initialised after those above it and also deleted after them. Its
    // destructor must not count on them; destory is the place for a last use, since that pass ends
    // before the first deletion.
    create<LogicExpedition>();
}
