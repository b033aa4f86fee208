/*
 * Turns the defeat recorded in LogicArea into a window with advice and four shortcuts to other
 * windows. remindIfDue opens the window before it wipes the record, because the constructor builds
 * the advice from it. A shortcut that leads somewhere closes this window first.
 */
#include "game/battle/BattleFailRemind.h"

#include "game/forge/ForgeWindow.h"
#include "game/mall/ModuleMall.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "scene/ModuleRegistry.h"
#include "util/CommonTexts.h"

namespace {

constexpr int kLayout = 10000032;
enum ViewId { kSkills = 100, kMall = 101, kIntensify = 102, kGems = 103, kClose = 200, kAdvice = 300 };
enum Text { kRivalAdviceText = 30079, kStageAdviceText = 30080 };
constexpr int kNothingToIntensifyTip = 1757;
constexpr int kFirstLevel = 5; // below it none of the ways is unlocked
constexpr int kTopIntensifyLevel = 20;

// Empty without a recorded defeat. Any kind other than Stage gets the rival text.
std::string advice() {
    const LogicArea& area = *LogicArea::getSingleton();
    if (area.failRemindKind == LogicArea::FailRemind::None) {
        return {};
    }
    return clientText(area.failRemindKind == LogicArea::FailRemind::Stage ? kStageAdviceText : kRivalAdviceText,
                      area.failRemindText, area.failRemindValue);
}

const ModuleRegistration<BattleFailRemind> registration(MODULE_BATTLE_FAIL_REMIND);

} // namespace

void BattleFailRemind::remindIfDue() {
    LogicArea& area = *LogicArea::getSingleton();
    if (area.failRemindKind != LogicArea::FailRemind::None &&
        LogicHeroData::getSingleton()->getLevel() >= kFirstLevel) {
        open(MODULE_BATTLE_FAIL_REMIND);
    }
    // Cleared even if the hero is below level 5 and nothing opened, so that an early defeat does
    // not come up after she has levelled.
    area.failRemindKind = LogicArea::FailRemind::None;
    area.failRemindValue = 0;
    area.failRemindText.clear();
}

BattleFailRemind::BattleFailRemind() : GameWindow(kLayout) {
    setText(kAdvice, advice());
    closeOnTap(kClose);
    onTap(kSkills, [this] { goTo(MODULE_SKILL); });
    onTap(kGems, [this] { goTo(MODULE_GEM); });
    onTap(kMall, [this] {
        if (auto* mall = dynamic_cast<ModuleMall*>(goTo(MODULE_MALL))) {
            mall->showMallDirect(kShopTab2);
        }
    });
    onTap(kIntensify, [this] { strengthenEquip(); });
}

ModuleBase* BattleFailRemind::goTo(ModuleID window) {
    close();
    return open(window);
}

// Takes the first worn piece below level 20: with levels 20, 20 and 7, the third goes to the
// forge. The tip is reached when no such piece is found, also when nothing is worn, and the window
// then stays open.
void BattleFailRemind::strengthenEquip() {
    for (const auto& [slot, piece] : LogicProp::getSingleton()->getBodyEquipData()) {
        if (piece.m_info.attribute.intensifyLevel() < kTopIntensifyLevel) {
            if (auto* forge = dynamic_cast<ForgeWindow*>(goTo(MODULE_INDENTIFY))) {
                forge->setEquipGrid(piece);
            }
            return;
        }
    }
    toastTip(kNothingToIntensifyTip);
}
