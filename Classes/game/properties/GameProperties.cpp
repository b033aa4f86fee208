/*
 * Fills and drives the role card from the record that PropertiesLogic holds. Opening the window
 * requests that record, and initRoleInfo draws the whole card when kRoleReady arrives. Changes to
 * the hero's attributes or worn fashion don't redraw directly: they send a new request, which ends
 * in the same drawing. m_showsHero decides which buttons show, where the figure's look comes from
 * and whether taps lead to the fashion window.
 */
#include "game/properties/GameProperties.h"

#include "app/ui/widget/NodeHostView.h"
#include "data/EquipRules.h"
#include "data/Tables.h"
#include "data/records/ArenaRecords.h"
#include "data/records/HeroRecords.h"
#include "game/backpack/BagQuestions.h"
#include "game/backpack/PropDisplay.h"
#include "game/common/Hints.h"
#include "game/common/RoleShowcase.h"
#include "game/tips/PropTips.h"
#include "logic/logicFashion/LogicFashion.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropUtil.h"
#include "logic/logicProp/PropertiesLogic.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace {

constexpr int kLayout = 10000145;
constexpr int kNoGuildText = 30075;

// View ids that run on from 15 to 22. A name inserted in the middle would shift the ids of those
// after it away from their views.
enum AttributeViewId { kHp = 15, kMp, kCritical, kDodge, kAttack, kDefence, kHit, kMpRecovery };
enum SlotPart { kIconOffset = 1, kGemHolesOffset = 2 };

// Pairs each view with the field it shows, as a member pointer, so showAttributes can fill them
// all in one loop. A further attribute needs an id and an entry here.
constexpr std::pair<AttributeViewId, I32 RoleFightAttribute::*> kAttributeViews[] = {
    {kHp, &RoleFightAttribute::maxHp},          {kMp, &RoleFightAttribute::maxMp},
    {kCritical, &RoleFightAttribute::critical}, {kDodge, &RoleFightAttribute::dodge},
    {kAttack, &RoleFightAttribute::attack},     {kDefence, &RoleFightAttribute::defence},
    {kHit, &RoleFightAttribute::hit},           {kMpRecovery, &RoleFightAttribute::mpRecovery},
};

// Null for an empty slot, and for a piece that has no icon.
const EquipSaveInfo* pieceIn(const RoleOnline& role, E_EQUIP_TYPE slot) {
    // The icon is tested inside the search, so a piece without one is passed over and a later
    // piece for the same slot can still be found. The result points into role.equips and is good
    // only as long as that list is unchanged.
    const auto piece = std::ranges::find_if(role.equips, [slot](const EquipSaveInfo& each) {
        return equip_rules::slotOf(each.typeId) == slot && !PropUtil::getPropIconPath(kPropsEquip, each.typeId).empty();
    });
    return piece != role.equips.end() ? &*piece : nullptr;
}

const ModuleRegistration<GameProperties> registration(MODULE_PROPERTIES);

} // namespace

GameProperties::GameProperties() : GameWindow(kLayout) {
    m_noAnimationOver = {MODULE_PET, MODULE_BACKPACK, MODULE_TOWER};
    bindButtons();
    // A refused query needs nothing here: the module says why, and this window stays hidden.
    subscribe(PropertiesLogic::getSingleton(), PropertiesLogic::kRoleReady, [this] { initRoleInfo(); });
    subscribe(LogicAttrib::getSingleton(), LogicAttrib::kHeroAttributesChanged, [this] { onHeroChanged(); });
    subscribe(LogicFashion::getSingleton(), LogicFashion::kWornChanged, [this] { onHeroChanged(); });
}

void GameProperties::onOpen() {
    GameWindow::onOpen();
    ModuleManager::getSingleton()->closeModule(MODULE_BACKPACK);
    ModuleManager::getSingleton()->closeModule(MODULE_PET);

    PropertiesLogic* properties = PropertiesLogic::getSingleton();
    // A first guess from the kind of query, so that the hero's card can appear at once.
    // initRoleInfo settles it again from the role id in the record that arrives.
    setShowsHero(properties->getQueryRoleSetting() == PropertiesLogic::kQueryHero);
    // Another role's card waits for its data.
    root()->setVisible(m_showsHero, true);
    properties->requestOnlineRoleProperty();
}

void GameProperties::bindButtons() {
    closeOnTap(kClose);
    onTap(kBag, [this] { leaveFor(MODULE_BACKPACK); });
    onTap(kTitles, [this] { leaveFor(MODULE_TITLE); });
    onTap(kVip, [this] { leaveFor(MODULE_VIP); });
    onTap(kPets, [this] { bag::leaveForPets(*this); });
    // updateRoleFashion hides kFashion on another role's card, but the figure stays in view there.
    // The flag is therefore read at the tap, not at binding, which happens once in the constructor
    // while it is still false.
    for (const int id : {kFashion, kFigure}) {
        onTap(id, [this] {
            if (m_showsHero) {
                open(MODULE_FASHION);
            }
        });
    }
    for (const E_EQUIP_TYPE slot : kEquipSlots) {
        // Slot 3 has its frame at 3000, its icon at 3001 and its gem holes from 3002. A slot
        // valued 10 would land on kPets. The braces make the step a plain int, so that two
        // different enum types aren't multiplied.
        onTap(slot * int{kSlotStep}, [this, slot] { openSlot(slot); });
    }
}

void GameProperties::setShowsHero(bool hero) {
    m_showsHero = hero;
    for (const int id : {kHeroPages, kHeroExtras, kTitles, kVip, kPets}) {
        setVisible(id, hero);
    }
    setSelected(kOwnButton, hero);
}

// Points the query back at the hero before asking again. The card is redrawn when the answer
// raises kRoleReady, and another role's card ignores the change.
void GameProperties::onHeroChanged() const {
    if (m_showsHero) {
        PropertiesLogic* properties = PropertiesLogic::getSingleton();
        properties->setPropRoleID(LogicHeroData::getSingleton()->roleId, PropertiesLogic::kQueryHero);
        properties->requestOnlineRoleProperty();
    }
}

// Drawing

void GameProperties::initRoleInfo() {
    const RoleOnline& role = PropertiesLogic::getSingleton()->getRole();
    setShowsHero(role.summary.roleId == LogicHeroData::getSingleton()->roleId);
    root()->setVisible(true, true);
    showStanding(role);
    showAttributes(role);
    // Another role's figure is drawn from its record. The hero's is left to updateRoleFashion,
    // which takes the current look instead.
    if (!m_showsHero) {
        initPlayer({role.summary.career, role.fashionId, role.weaponId, role.weaponGlow});
    }
    updateRoleFashion();
    // Empty slots are drawn as well, since the card is redrawn while open and a piece taken off
    // would otherwise stay on show.
    for (const E_EQUIP_TYPE slot : kEquipSlots) {
        showSlot(slot, pieceIn(role, slot));
    }
    startPulsing(get(kFashionHint));
    updateVipState();
}

void GameProperties::showStanding(const RoleOnline& role) const {
    const int level = role.summary.level;
    const std::string_view guild = role.guildName.view();
    setText(kName, role.summary.name.view());
    setText(kLevel, fmt::format("Lv {}", level));
    setText(kExperience, fmt::format("{}/{}", role.experience, PropertiesLogic::getNextExpByLevel(level)));
    setText(kGuild, guild.empty() ? clientText(kNoGuildText) : std::string(guild));
    // Without a table row for the career or the arena level, the texts concerned keep what they
    // showed before.
    if (const auto* career = findRow<CDatasetCareerData>(role.summary.career.get())) {
        setText(kCareer, career->name);
    }
    if (const auto* rank = findRow<CDatasetArena_levelData>(role.arenaLevel)) {
        setText(kArenaRank, rank->name);
        setText(kArenaPoints, fmt::format("{}/{}", role.arenaPoints, rank->points));
    }
}

void GameProperties::showAttributes(const RoleOnline& role) const {
    setNumber(kFightPower, role.fightNumber);
    setNumber(kLargeFightPower, role.fightNumber);
    for (const auto& [id, attribute] : kAttributeViews) {
        setNumber(id, role.fightAttribute.*attribute);
    }
}

void GameProperties::initPlayer(const RoleLook& look) const {
    showRole(get<NodeHostView>(kFigure), look);
}

// Only the hero's card leads to the wardrobe, and shows the hero as dressed now.
void GameProperties::updateRoleFashion() const {
    setVisible(kFashion, m_showsHero);
    if (m_showsHero) {
        const RoleLook look = RoleLook::ofHero();
        setSelected(kFashion, look.fashionId != 0);
        initPlayer(look);
    }
}

// Keeps the piece's type id as the frame's tag, which is how openSlot later finds the piece. A
// null piece counts as type 0, and that replaces the tag, colour and icon of whatever the slot
// held before.
void GameProperties::showSlot(int slot, const EquipSaveInfo* piece) const {
    const int frameId = slot * kSlotStep;
    const int typeId = piece ? piece->typeId.get() : 0;
    if (View* frame = get(frameId)) {
        frame->setTag(typeId);
        PropUtil::colorToViewBg(frame, PropUtil::getPropColor(kPropsEquip, typeId));
    }
    setImage(frameId + kIconOffset, PropUtil::getPropIconPath(kPropsEquip, typeId));
    showGemHoles(*this, frameId + kGemHolesOffset, piece);
}

// The hint is on while a VIP pack waits to be collected.
void GameProperties::updateVipState() const {
    const LogicHeroData* hero = LogicHeroData::getSingleton();
    // VIP level 3 with a pack level of 2 twinkles; once the pack level reaches 3 it stops.
    setTwinkling(get<BlinkBox>(kVipHint), hero->getVipLevel() > hero->vipPackLevel);
}

// Other windows

void GameProperties::openSlot(int slot) const {
    const View* frame = get(slot * kSlotStep);
    // A missing frame or a tag that matches no piece gives null, and the tap then does nothing.
    if (const auto* piece = frame ? PropertiesLogic::getSingleton()->getEquipSaveInfo(frame->getTag()) : nullptr) {
        PropTips::show(*piece);
    }
}

void GameProperties::leaveFor(ModuleID window) {
    close();
    open(window);
}
