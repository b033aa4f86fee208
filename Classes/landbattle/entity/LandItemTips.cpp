/*
 * Builds a sprite from the icon of a gained item and hangs it on the hero, so it moves along with
 * him. Entering the stage starts the timer that takes it off again after two seconds.
 */
#include "landbattle/entity/LandItemTips.h"

#include "engine/action/Actions.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandItem.h"
#include "logic/logicHero/LogicHeroData.h"
#include "util/FileUtils.h"

#include <string>

namespace {

constexpr float kOverHead = 25;
constexpr float kShownSeconds = 2;

} // namespace

engine::RefPtr<LandItemTips> LandItemTips::create(int rowId, MAP_OBJECT_TYPE_ENUM kind) {
    LandHero* hero = LogicHeroData::hero();
    const bool hasIcon = kind == kObjectItemDrop || kind == kObjectEquipDrop;
    const std::string icon = hasIcon ? LandItem::getItemIcon(rowId, kind) : std::string();
    // Kinds other than items and equipment arrive here with an empty icon, so one test covers them
    // and a missing picture.
    if (!hero || icon.empty()) {
        return nullptr;
    }

    auto tips = engine::makeRef<LandItemTips>();
    tips->setFrame(FileUtils::getAutoSpriteFrame(icon));
    tips->setAnchorPoint({0.5f, 0});
    tips->setPosition(hero->getPointAboveFeet(hero->getEntityHeight() + kOverHead));
    hero->addChild(tips);
    return tips;
}

void LandItemTips::onEnter() {
    BattleEntity::onEnter();
    runAction(engine::sequence(engine::delay(kShownSeconds), engine::removeSelf()));
}
