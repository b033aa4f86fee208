#include "logic/LogicManager.h"

// TODO(LogicMap): include its header here

// TODO(LogicMask): include its header here

#include "logic/logicUpdate/LogicUpdate.h"

// TODO(LogicRes): include its header here

#include "logic/logicLogin/LogicLogin.h"

#include "logic/logicLogin/LoginLogicAccount.h"

// TODO(MailLogic): include its header here

// TODO(LogicScene): include its header here

// TODO(LogicHeroData): include its header here

// TODO(LogicBattle): include its header here

// TODO(LogicTeam): include its header here

// TODO(LogicProp): include its header here

// TODO(PropertiesLogic): include its header here

// TODO(LogicChat): include its header here

// TODO(ChatBuilderLogic): include its header here

// TODO(FriendLogic): include its header here

// TODO(LogicPlayerMgr): include its header here

// TODO(LogicSkillPlayer): include its header here

// TODO(ArealistCache): include its header here

// TODO(LogicArea): include its header here

// TODO(LogicEntityMgr): include its header here

// TODO(LogicSkillMgr): include its header here

// TODO(LogicShop): include its header here

// TODO(LogicCity): include its header here

// TODO(GuildLogic): include its header here

// TODO(LogicAutoRun): include its header here

// TODO(LogicRank): include its header here

// TODO(LogicBattleAI): include its header here

// TODO(LogicTask): include its header here

// TODO(LogicGuide): include its header here

// TODO(LogicAuction): include its header here

// TODO(LogicOnlineReward): include its header here

// TODO(LogciGm): include its header here

// TODO(LogicTitle): include its header here

// TODO(LogicAthletics): include its header here

// TODO(LogicVip): include its header here

#include "logic/logicUpdate/LogicAutoDown.h"

// TODO(LogicTower): include its header here

// TODO(LogicSetting): include its header here

// TODO(LogicData): include its header here

// TODO(LogicAttrib): include its header here

// TODO(LogicPet): include its header here

// TODO(LogicModuleToggle): include its header here

// TODO(LogicFirstPlay): include its header here

// TODO(LogicPayment): include its header here

// TODO(ConditionFactoryManager): include its header here

// TODO(StateFactoryManager): include its header here

// TODO(LogicBeginner): include its header here

// TODO(LogicLottery): include its header here

// TODO(LogicLinkOffer): include its header here

// TODO(LogicSet): include its header here

// TODO(LogicBufferMgr): include its header here

// TODO(LogicFashion): include its header here

// TODO(LogicDivine): include its header here

// TODO(LogicExpedition): include its header here

namespace {

// A module hands itself to the manager as it is built.
template <class Module>
void create() {
    new Module();
}

} // namespace

// The order matters: a constructor may use the modules above it, and the first module to register a message keeps it.
void LogicManager::initSingleton() {
    // TODO(LogicMap): create<LogicMap>();

    // TODO(LogicMask): create<LogicMask>();

    create<LogicUpdate>();

    // TODO(LogicRes): create<LogicRes>();

    create<LogicLogin>();

    create<LoginLogicAccount>();

    // TODO(MailLogic): create<MailLogic>();

    // TODO(LogicScene): create<LogicScene>();

    // TODO(LogicHeroData): create<LogicHeroData>();

    // TODO(LogicBattle): create<LogicBattle>();

    // TODO(LogicTeam): create<LogicTeam>();

    // TODO(LogicProp): create<LogicProp>();

    // TODO(PropertiesLogic): create<PropertiesLogic>();

    // TODO(LogicChat): create<LogicChat>();

    // TODO(ChatBuilderLogic): create<ChatBuilderLogic>();

    // TODO(FriendLogic): create<FriendLogic>();

    // TODO(LogicPlayerMgr): create<LogicPlayerMgr>();

    // TODO(LogicSkillPlayer): create<LogicSkillPlayer>();

    // TODO(ArealistCache): create<ArealistCache>();

    // TODO(LogicArea): create<LogicArea>();

    // TODO(LogicEntityMgr): create<LogicEntityMgr>();

    // TODO(LogicSkillMgr): create<LogicSkillMgr>();

    // TODO(LogicShop): create<LogicShop>();

    // TODO(LogicCity): create<LogicCity>();

    // TODO(GuildLogic): create<GuildLogic>();

    // TODO(LogicAutoRun): create<LogicAutoRun>();

    // TODO(LogicRank): create<LogicRank>();

    // TODO(LogicBattleAI): create<LogicBattleAI>();

    // TODO(LogicTask): create<LogicTask>();

    // TODO(LogicGuide): create<LogicGuide>();

    // TODO(LogicAuction): create<LogicAuction>();

    // TODO(LogicOnlineReward): create<LogicOnlineReward>();

    // TODO(LogciGm): create<LogciGm>();

    // TODO(LogicTitle): create<LogicTitle>();

    // TODO(LogicAthletics): create<LogicAthletics>();

    // TODO(LogicVip): create<LogicVip>();

    create<LogicAutoDown>();

    // TODO(LogicTower): create<LogicTower>();

    // TODO(LogicSetting): create<LogicSetting>();

    // TODO(LogicData): create<LogicData>();

    // TODO(LogicAttrib): create<LogicAttrib>();

    // TODO(LogicPet): create<LogicPet>();

    // TODO(LogicModuleToggle): create<LogicModuleToggle>();

    // TODO(LogicFirstPlay): create<LogicFirstPlay>();

    // TODO(LogicPayment): create<LogicPayment>();

    // TODO(ConditionFactoryManager): create<ConditionFactoryManager>();

    // TODO(StateFactoryManager): create<StateFactoryManager>();

    // TODO(LogicBeginner): create<LogicBeginner>();

    // TODO(LogicLottery): create<LogicLottery>();

    // TODO(LogicLinkOffer): create<LogicLinkOffer>();

    // TODO(LogicSet): create<LogicSet>();

    // TODO(LogicBufferMgr): create<LogicBufferMgr>();

    // TODO(LogicFashion): create<LogicFashion>();

    // TODO(LogicDivine): create<LogicDivine>();

    // TODO(LogicExpedition): create<LogicExpedition>();
}
