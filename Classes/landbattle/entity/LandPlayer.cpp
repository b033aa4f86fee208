/*
 * Holds what the server tells about a human figure and turns it into a look and into marks over
 * its head. Records and single attributes are first stored in fields, and the update methods then
 * draw from those fields. The marks are drawn only while the figure is running in a scene, so what
 * arrives earlier waits for onEnter. The VIP badge hangs on the name label, so the name has to be
 * updated before it. Weapon and fashion share one weapon action, and a worn fashion has the say
 * over it.
 */
#include "landbattle/entity/LandPlayer.h"

#include "app/Toast.h"
#include "battle/BattleWeapon.h"
#include "data/Tables.h"
#include "data/records/ForgeRecords.h"
#include "data/records/HeroRecords.h"
#include "data/records/PropRecords.h"
#include "data/records/SkillRecords.h"
#include "data/records/WorldRecords.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "landbattle/buffer/BufferHelper.h"
#include "landbattle/controller/ControllerEntity.h"
#include "landbattle/entity/LandEffectNormal.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/entity/LandTitle.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicModuleToggle/LogicModuleToggle.h"
#include "logic/logicSetting/LogicSetting.h"
#include "logic/logicTitle/LogicTitle.h"
#include "net/messages/RoleMessages.h"
#include "net/records/RoleRecords.h"
#include "net/records/TeamRecords.h"
#include "util/PlayerUtil.h"
#include "util/StringUtil.h"
#include "util/TextFormat.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr int kLevelUpEffect = 700001;
constexpr int kVipEffect = 700002;
constexpr int kCityUnlockedText = 40214;
constexpr std::string_view kGuestMark = "GUEST";

constexpr float kNameSize = 24;
constexpr float kTitleGap = 42;
// The middle of the right edge, so that the badge ends where the name begins.
constexpr engine::Point kVipAnchor{1, 0.5f};
constexpr engine::Color3B kOpponentNameColor{216, 10, 234};

constexpr float kStandUpInvincibleTime = 1;
constexpr float kArenaStandUpInvincibleTime = 2;

// Narrows each channel to a byte, so a value outside 0 to 255 wraps: 256 becomes 0.
engine::Color4B colorOf(const GlowColor& color) {
    const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
    return {byte(color.red), byte(color.green), byte(color.blue), byte(color.alpha)};
}

} // namespace

engine::RefPtr<LandPlayer> LandPlayer::create(std::uint64_t objectId, int career, int weaponEquipId) {
    auto player = engine::makeRef<LandPlayer>(objectId, career, weaponEquipId);
    player->setDisplayShadow(true);
    return player;
}

LandPlayer::LandPlayer(std::uint64_t objectId, int career, int weaponEquipId) {
    setObjectId(objectId);
    setObjectType(kObjectPlayer);
    // The career comes before the weapon, because a weapon id of 0 is looked up through m_career.
    setCarrer(career);
    setBaseAction(career);
    setEquipID(weaponEquipId, 0);
    // Kept until the player is destroyed, not just until onExit. Outside a scene the handler
    // leaves the name alone and drops the badges, and onEnter draws them all again.
    m_subscriptions.add(LogicSetting::getSingleton(), LogicSetting::kPlayerNameChanged,
                        {&LandPlayer::updateSurface, this});
}

void LandPlayer::onEnter() {
    // The marks are placed by the figure's frame, so one has to be shown.
    if (!getController())
        attachController<ControllerEntity>();
    getController()->resume();
    LandEntityAttr::onEnter();
    // Last, because the marks test isRunning, and the records may have come before the figure
    // entered.
    updateSurface();
}

// Once the controller is gone, resetWeaponEntityByEquip does nothing, and changes of weapon or
// fashion are only stored until onEnter attaches another.
void LandPlayer::onExit() {
    resetController();
    LandEntityAttr::onExit();
}

// Career, weapon and fashion

void LandPlayer::setCarrer(int career) {
    m_career = static_cast<EDT_CAREER>(career);
    m_careerRow = findRow<CDatasetCareerData>(career);
    // For an unknown career the speed and the resistance stay as they were, and getEntityHeight
    // falls back to the default.
    if (!m_careerRow)
        return;
    setGroundSpeed(static_cast<float>(m_careerRow->speed));
    setResistance(static_cast<float>(m_careerRow->resistX), static_cast<float>(m_careerRow->resistZ));
}

float LandPlayer::getEntityHeight() const {
    return m_careerRow ? static_cast<float>(m_careerRow->height) : kDefaultHeight;
}

int LandPlayer::getDeadSoundID() const {
    // A career's cry has the number of its action of lying dead.
    const bool playable = std::ranges::find(kPlayableCareers, m_career) != std::end(kPlayableCareers);
    return playable ? getActionAnimId(kActionLieDead) : 0;
}

// Any id but 0 comes back unchanged, without a look at the tables. An unknown career with 0 gives
// 0.
int LandPlayer::getDefaultEquip(int career, int equipId) {
    const auto* row = equipId == 0 ? findRow<CDatasetCareerData>(career) : nullptr;
    return row ? row->defaultWeaponId : equipId;
}

// A fashion settles the weapon's action alone: equipId counts only while fashionId is 0.
int LandPlayer::getEquipWeapon(int career, int equipId, int fashionId) {
    if (fashionId == 0)
        return PlayerUtil::getEquipWeapon(career, equipId);
    const auto* fashion = findRow<CDatasetFashionData>(fashionId);
    return fashion ? fashion->weaponAnim : 0;
}

int LandPlayer::convertEquipCarrerAnimId(int career, int equipId, int action) {
    return PlayerUtil::getRoleWeaponAction(career, action, equipId, 0);
}

// A glow needs both the weapon's glow group and a row whose levels include this one. Without a
// match the weapon is left untouched, and the caller has to hide its old effect by the result. The
// period is turned from milliseconds into seconds: 1500 becomes 1.5.
bool LandPlayer::updateWeaponColor(BattleWeapon* weapon, int equipId, int level) {
    const auto* equip = findRow<CDatasetEquipData>(equipId);
    const auto* glow = findRowIf<CDatasetStrengthen_colorData>(
        [&](const auto& row) { return equip && row.glowGroup == equip->glowGroup && row.levels.contains(level); });
    if (glow)
        weapon->setEffect(colorOf(glow->firstColor), colorOf(glow->secondColor),
                          static_cast<float>(glow->periodMs) * 0.001f);
    return glow != nullptr;
}

// The weapon goes first, because the glow is chosen by m_weaponEquipId and put on the weapon
// entity that updateWeapon may just have reset. The level is applied even when the weapon id has
// no row and the old weapon stays.
void LandPlayer::setEquipID(int equipId, int level) {
    updateWeapon(equipId);
    updateWeaponEfx(level);
}

void LandPlayer::updateWeapon(int equipId) {
    const auto* equip = findRow<CDatasetEquipData>(getDefaultEquip(m_career, equipId));
    if (!equip)
        return;
    // Stores the new id and looks up the old one in one step. The entity is reset only if the
    // action differs and no fashion is worn; under a fashion the id just waits in the field, and
    // setFashionID uses it when the fashion comes off.
    const auto* old = findRow<CDatasetEquipData>(std::exchange(m_weaponEquipId, equip->id));
    if (m_fashionId != 0 || (old && old->weaponAnim == equip->weaponAnim))
        return;
    setWeaponAction(equip->weaponAnim);
    resetWeaponEntityByEquip();
}

void LandPlayer::updateWeaponEfx(int level) {
    // Kept so that setFashionID can put the same glow on again.
    m_weaponLevel = level;
    BattleWeapon* weapon = getWeaponEntity();
    weapon->setEfxVisible(updateWeaponColor(weapon, m_weaponEquipId, level));
}

// 0 takes the fashion off. An id without a row is ignored, and the fashion worn before stays.
void LandPlayer::setFashionID(int fashionId) {
    const auto* fashion = findRow<CDatasetFashionData>(fashionId);
    if (fashionId == m_fashionId || (fashionId != 0 && !fashion))
        return;
    m_fashionId = fashionId;
    setFashionAction(fashion ? fashion->look : 0);
    setWeaponAction(getEquipWeapon(m_career, m_weaponEquipId, fashionId));
    resetWeaponEntityByEquip();
    // After the reset, so that the glow goes to the weapon entity now in use.
    updateWeaponEfx(m_weaponLevel);
}

void LandPlayer::resetWeaponEntityByEquip() {
    if (!getController())
        return;
    resetWeaponEntity();
    getController()->refreshLook();
}

// Records

void LandPlayer::updateWeaponInfo(const RoleWeaponView& view) {
    setEquipID(static_cast<int>(view.equipTypeId.get()), static_cast<int>(view.intensifyLevel.get()));
}

// Sets the level's slot directly and not through applyAttr, so a record does not set off
// onLevelChanged.
void LandPlayer::updateRoleSummary(const RoleSummary& summary) {
    m_name = summary.name.str();
    setAttr(kSlotLevel, summary.level);
}

void LandPlayer::updateRoleInfo(const RoleListInfo& info) {
    updateRoleSummary(info.summary);
    updateWeaponInfo(info.weapon);
    setFashionID(info.fashionId);
    // Set before updateName, which draws nothing until the details or a teammate's name are known.
    m_infoSet = true;
    updateName();
}

void LandPlayer::updateFullInfo(const NearbyRoleInfo& info) {
    m_teamRole = info.teamRole;
    m_name = info.card.name.str();
    m_signature = info.card.signature.str();
    setAttr(kSlotLevel, info.card.level);
    m_titleId = info.card.titleId;
    m_vipLevel = info.vipLevel;
    updateWeaponInfo(info.weapon);
    setFashionID(info.fashionId);
    m_infoSet = true;
    // This record brings the title and the VIP level too, so all the marks are drawn again and not
    // the name alone.
    updateSurface();
}

void LandPlayer::updateTeamInfo(const TeammateInfo& info) {
    m_name = info.name.str();
    // Not m_infoSet: the name may be shown now, but isInfoSet still waits for the full details.
    m_nameKnown = true;
    // The record tells whether the teammate's connection is there now, whatever was reported of it before.
    m_online = info.online == 1;
    m_onlineState = static_cast<int>(m_online ? OnlineState::Online : OnlineState::Busy);
    m_teamRole = info.captain != 0 ? TeamRole::Captain : TeamRole::Member;
    setAttr(kSlotLevel, info.level);
    setFightAttributes(info.attributes);
    updateWeaponInfo(info.weapon);
    setFashionID(info.fashionId);
    // Emptied first, so that a button the record leaves out, or gives with group 0, does not keep
    // an old skill.
    clearSkills();
    for (const SkillInfoSSB& skill : info.skills) {
        if (skill.group != 0)
            setSkillAt(skill.slot.get(), skill.skillId());
    }
    updateName();
}

void LandPlayer::updateDummyInfo(const DummyInfo& info) {
    setFashionID(info.fashionId);
    updateRoleSummary(info.summary);
    setFightAttributes(info.attributes);
    setFightNum(static_cast<unsigned>(info.fightPower.get()));
    updateWeaponInfo(info.weapon);
    m_infoSet = true;
    updateName();
}

void LandPlayer::setSkillAt(int position, int skillId) {
    if (skillId != 0 && !findRow<CDatasetSkillData>(skillId)) {
        engine::logWarning("skipped a skill of player {}: skill {} is not in the tables", getObjectId(), skillId);
        // The slot keeps what it held before; within updateTeamInfo that is nothing, as the slots
        // were just cleared.
        return;
    }
    m_skills[position] = skillId;
}

int LandPlayer::getSkillAt(int position) const {
    const auto found = m_skills.find(position);
    return found != m_skills.end() ? found->second : 0;
}

bool LandPlayer::isInCity() const {
    const auto* screen = findRow<CDatasetCfg_scrnData>(m_screenId);
    // A screen that the tables lack counts as town.
    return !screen || screen->type == ScreenType::Town;
}

// Attributes

bool LandPlayer::setAttrValue(int serverId, std::int64_t value) {
    // The event goes out only for an attribute that was taken, and after it is in place, so
    // listeners read the new value.
    if (!applyAttr(serverId, static_cast<int>(value)))
        return false;
    sendAttrEvent(serverId, static_cast<int>(value));
    return true;
}

// True if the attribute has a slot or is handled by a case here; some of those are kept in fields
// of this class.
bool LandPlayer::applyAttr(int serverId, int value) {
    // Read before the slot is overwritten. A teammate at level 30 who is reported at 30 again sets
    // off nothing, while 31 plays the effect; for the hero each report counts.
    const int levelBefore = getLevel();
    const bool hasSlot = setAttrValueByTrans(g_PlayerTrans, serverId, value);
    switch (serverId) {
    case kAttrHp: followHp(); break;
    case kAttrLevel:
        // A teammate's level is told again on every screen of a stage.
        if (isHero() || getLevel() > levelBefore)
            onLevelChanged();
        break;
    case kAttrScreenId: m_screenId = value; break;
    case kAttrTitle: setTitleIdWithAttributeBonus(value); break;
    case kAttrArenaPlace: m_arenaRank = value; break;
    case kAttrVipLevel:
        m_vipLevel = value;
        updateVip();
        break;
    default: return hasSlot;
    }
    return true;
}

// Runs on each HP report, without asking whether the figure is already dead or alive.
void LandPlayer::followHp() {
    if (getHp() <= 0)
        toDead();
    else
        toLive();
}

void LandPlayer::onLevelChanged() {
    addUpgradeEffect();
    if (!isHero())
        return;
    LogicModuleToggle::getSingleton()->levelChange();
    const int level = getLevel();
    // The level must match exactly: a city with a minimum of 10 is announced at 10 and not at 11.
    if (const auto* city = findRowIf<CDatasetWorldData>([level](const auto& row) { return row.minLevel == level; }))
        Toast::make(formatText(StringUtil::getClientStr(kCityUnlockedText), city->name, level));
}

void LandPlayer::addUpgradeEffect() {
    // Outside a scene it would wait, and play on the next arrival.
    if (isRunning())
        addEffect(kLevelUpEffect, kOverlayZ);
}

void LandPlayer::setTitleIdWithAttributeBonus(int titleId) {
    // Field and badge come first, so that whoever hears the event finds the new title in place.
    m_titleId = titleId;
    updateTitle();
    if (isHero()) {
        UpdateTitleInfoEventArgs change(titleId);
        LogicTitle::getSingleton()->fireEvent(LogicTitle::kWornChanged, change);
    }
}

bool LandPlayer::checkAttack(LandEntity* target, CSkill* skill) const {
    return getHp() > 0 && LandEntityAttr::checkAttack(target, skill);
}

void LandPlayer::onStandUp() {
    LandEntityAttr::onStandUp();
    BufferHelper::addInvincible(this, LogicArea::isArena() ? kArenaStandUpInvincibleTime : kStandUpInvincibleTime);
}

// Marks

bool LandPlayer::isGuestUser() const {
    // The mark counts anywhere in the name, in capitals only: "xGUEST7" is a guest, "guest7" is
    // not.
    return m_name.find(kGuestMark) != std::string::npos;
}

bool LandPlayer::showsMarks() const {
    return isHero() || LogicSetting::getSingleton()->isDisplayPlayerName();
}

float LandPlayer::getTitleHeight() const {
    return getEntityHeight() + kTitleGap;
}

void LandPlayer::updateSurface() {
    updateName();
    updateTitle();
    updateVip();
}

void LandPlayer::updateName() {
    if (!isRunning() || !(m_infoSet || m_nameKnown))
        return;
    // Another player's name is white on the hero's side, and also while there is no hero to
    // compare with. A name hidden here takes the VIP badge with it, as updateVip asks for a
    // visible label.
    const LandHero* hero = LogicHeroData::hero();
    if (isGuestUser() || !showsMarks())
        hideEntityName();
    else if (this == hero)
        addEntityName(m_name, kHeroNameColor, kNameSize);
    else
        addEntityName(m_name, !hero || hero->getSide() == getSide() ? engine::kWhite : kOpponentNameColor, kNameSize);
}

void LandPlayer::updateTitle() {
    // The old badge goes in every case, so a title of 0 or a changed setting also clears it. The
    // exchange keeps it alive until removeChild is done.
    removeChild(std::exchange(m_titleBadge, nullptr).get());
    // Asks the map the hero is on, not this player's own isInCity, which goes by its screen id.
    if (m_titleId <= 0 || !isRunning() || !showsMarks() || !LogicMap::getSingleton()->isInCity())
        return;
    m_titleBadge = LandTitle::create(this);
    // Adds the shift the name already has, so that a new badge lines up with a name that was moved
    // earlier.
    m_titleBadge->setPosition(getPointAboveFeet(getTitleHeight()) + getNameShift());
    m_titleBadge->setRaised(true);
    addChild(m_titleBadge, kOverlayZ);
}

void LandPlayer::updateVip() {
    // For the hero m_vipLevel is passed over in favour of the activated level.
    const int level = isHero() ? LogicHeroData::getSingleton()->getActivateViplv() : m_vipLevel;
    const engine::Label* name = getNameLabel();
    if (level <= 0 || !isRunning() || !name || !name->isVisible()) {
        removeChild(std::exchange(m_vipBadge, nullptr).get());
        return;
    }
    if (!m_vipBadge) {
        m_vipBadge = LandEffectNormal::create(kVipEffect, true);
        m_vipBadge->setAnchorPoint(kVipAnchor);
        m_vipBadge->setAcceptActionScale(false);
        m_vipBadge->setRaised(true);
        addChild(m_vipBadge, kOverlayZ);
    }
    // The label's position less its anchor is its left edge: a name 80 wide, anchored in its
    // middle at x 0, has the badge end at -40. An existing badge is only moved, as the name's
    // width may have changed.
    m_vipBadge->setPosition(name->getPosition() - engine::Point(name->getAnchorPointInPoints().x, 0));
}

engine::Rect LandPlayer::getNameBox() const {
    engine::Rect box = LandEntityAttr::getNameBox();
    for (const BattleEntity* mark : {m_vipBadge.get(), m_titleBadge.get()}) {
        if (mark)
            box = box.united(engine::drawnBoundsOf(*mark, {.counts = engine::isSeen}));
    }
    return box;
}

// The badges are children of the player and not of the label, so they do not move along with it by
// themselves.
void LandPlayer::onNameShifted(engine::Point by) {
    for (BattleEntity* mark : {m_vipBadge.get(), m_titleBadge.get()}) {
        if (mark) {
            mark->setPosition(mark->getPosition() + by);
        }
    }
}
