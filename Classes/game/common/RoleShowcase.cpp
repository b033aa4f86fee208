#include "game/common/RoleShowcase.h"

#include "app/DisplayManager.h"
#include "app/ui/widget/NodeHostView.h"
#include "battle/BattleWeapon.h"
#include "game/common/RoleFigure.h"
#include "landbattle/LandShadow.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicHero/LogicHeroData.h"

namespace {

// The first career's figure is the largest by itself.
constexpr float kFirstCareerScale = 1.1f;
constexpr float kOtherCareerScale = 1.3f;
// Where the feet are, in fractions of the host.
constexpr engine::Point kFooting{0.5f, 0.05f};

} // namespace

RoleLook RoleLook::ofHero() {
    const LandHero* hero = LogicHeroData::hero();
    if (!hero) {
        return {};
    }
    return {hero->getCareer(), hero->getFashionId(), hero->getWeaponEquipId(), hero->getWeaponLevel()};
}

void showRole(NodeHostView* host, const RoleLook& look) {
    if (!host) {
        return;
    }
    const bool firstCareer = look.career == kCareerFirst;
    const auto figure = engine::makeRef<RoleFigure>(look.career, look.weaponId, look.fashionId);
    BattleWeapon* weapon = figure->getWeaponEntity();
    weapon->setEfxVisible(LandPlayer::updateWeaponColor(weapon, look.weaponId, look.weaponLevel));
    figure->greet(firstCareer ? RoleFigure::After::HoldPose : RoleFigure::After::Stand);
    const engine::Size room = host->getDesignSize();
    figure->setPosition({room.width * kFooting.x, room.height * kFooting.y});
    figure->setScale(firstCareer ? kFirstCareerScale : kOtherCareerScale);
    ShadowMgr::getInstance()->correctShadow();
    host->setContent(figure);
}
