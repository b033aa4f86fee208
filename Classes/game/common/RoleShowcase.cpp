/*
 * Builds a hero's figure at its footing in a host view and makes it greet. showRole measures the
 * space that the poses take, then picks the smaller of the wanted scale and the one that
 * fittingScale allows. The host's design size is read at that moment, so a later resize does not
 * scale the figure again. RoleLook::ofHero supplies the player's own look, or the default one
 * while there is no hero.
 */
#include "game/common/RoleShowcase.h"

#include "app/DisplayManager.h"
#include "app/ui/widget/NodeHostView.h"
#include "battle/BattleWeapon.h"
#include "game/common/RoleFigure.h"
#include "landbattle/LandShadow.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicHero/LogicHeroData.h"

#include <algorithm>
#include <limits>

namespace {

// The first career's figure is the largest by itself.
constexpr float kFirstCareerScale = 1.1f;
constexpr float kOtherCareerScale = 1.3f;
// Where the feet are, in fractions of the host.
constexpr engine::Point kFooting{0.5f, 0.05f};

// The largest scale at which all of `reach`, drawn from `feet`, stays inside the room.
float fittingScale(const engine::Rect& reach, engine::Point feet, engine::Size room) {
    float scale = std::numeric_limits<float>::max();
    // With 100 units of room and a reach of 125, the limit is 0.8. A side without reach sets no
    // limit, and negative room counts as none, which gives scale 0.
    const auto fit = [&scale](float space, float extent) {
        if (extent > 0) {
            scale = std::min(scale, std::max(space, 0.0f) / extent);
        }
    };
    fit(room.width - feet.x, reach.maxX());
    fit(feet.x, -reach.minX());
    fit(room.height - feet.y, reach.maxY());
    fit(feet.y, -reach.minY());
    return scale;
}

} // namespace

RoleLook RoleLook::ofHero() {
    const LandHero* hero = LogicHeroData::hero();
    if (!hero) {
        return {};
    }
    return {hero->getCareer(), hero->getFashionId(), hero->getWeaponEquipId(), hero->getWeaponLevel()};
}

void showRole(NodeHostView* host, const RoleLook& look, float scale) {
    if (!host) {
        return;
    }
    const bool firstCareer = look.career == kCareerFirst;
    const auto figure = engine::makeRef<RoleFigure>(look.career, look.weaponId, look.fashionId);
    BattleWeapon* weapon = figure->getWeaponEntity();
    weapon->setEfxVisible(LandPlayer::updateWeaponColor(weapon, look.weaponId, look.weaponLevel));
    const engine::Rect reach = figure->measurePoses(); // from the feet, at scale 1
    figure->greet(firstCareer ? RoleFigure::After::HoldPose : RoleFigure::After::Stand);
    const engine::Size room = host->getDesignSize();
    const engine::Point feet(room.width * kFooting.x, room.height * kFooting.y);
    figure->setPosition(feet);
    // A given scale of zero or less means the career's own.
    figure->setScale(std::min(scale > 0 ? scale : (firstCareer ? kFirstCareerScale : kOtherCareerScale),
                              fittingScale(reach, feet, room)));
    ShadowMgr::getInstance()->correctShadow();
    host->setContent(figure);
}
