/*
 * Turns an enemy row and its display row into a figure on the battlefield. create looks up both
 * rows and init sets side, attributes, look and controller before the monster is handed out.
 * Entering the stage adds the name and the head bar, and setAttrValue keeps the bar in step with
 * the HP, as well as the HUD when the monster is a boss. leaveTheFight sets a flag that updateName
 * and addProgress test, so neither brings its part back.
 */
#include "landbattle/entity/LandMonster.h"

#include "battle/BattleSubEntity.h"
#include "data/MonsterRules.h"
#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/buffer/BufferHelper.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/controller/ControllerNetPlayer.h"
#include "landbattle/entity/LandAnim.h"
#include "landbattle/entity/LandProgress.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBuffer/LogicBufferMgr.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicSetting/LogicSetting.h"
#include "logic/logicTask/LogicTask.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr float kNameSize = 24;
constexpr engine::Color3B kEliteColor{255, 252, 1};
constexpr engine::Color3B kBossColor{216, 10, 234};
constexpr engine::Color3B kAllyColor{38, 185, 19};

// The other types show no name.
constexpr auto kNameColors = std::to_array<std::pair<EnemyType, engine::Color3B>>({
    {EnemyType::Elite, kEliteColor},
    {EnemyType::Boss, kBossColor},
    {EnemyType::Champion, kEliteColor},
    {EnemyType::GreatBoss, kBossColor},
    {EnemyType::Captain, kEliteColor},
    {EnemyType::FinalBoss, kBossColor},
    {EnemyType::Ally, kAllyColor},
    {EnemyType::NamedBreakable, kEliteColor},
    {EnemyType::BreakableGoal, kEliteColor},
});

// With a height of 200 the share gives 120, so the narrowest width of 140 is used; a height of 300
// gives 180.
constexpr float kBarWidthShare = 0.6f; // Of the monster's height.
constexpr float kNarrowestBar = 140;
constexpr float kBarGap = 40;
constexpr float kFullPercent = 100;

// A boss stands up rigid, for longer with each rank of levels.
constexpr float kBossRigidTime = 1.5f;
constexpr float kBossRigidTimePerRank = 0.5f;
// Integer division turns the level into a rank: level 14 is rank 0 and level 40 is rank 2. From
// level 45 on the rank stays at 3.
constexpr int kLevelsPerRank = 15;
constexpr int kHighestRank = 3;

// The attributes of a monster that takes the hero's level, or null when the screen has none for it.
const BaseAttributes* findWaveAttributes(EnemyType type, int level) {
    const auto* wave = findRow<CDatasetCfg_default_waveData>(LogicMap::getSingleton()->getScreenId());
    if (!wave || wave->attributeGroup == 0)
        return nullptr;
    // When several rows match the type and level, the last one wins. With no match this stays null
    // and the caller falls back on the enemy's own attributes.
    const BaseAttributes* last = nullptr;
    for (const auto* row : LogicData::getSingleton()->enemyAttributes.Query(wave->attributeGroup)) {
        if (row->type == type && row->levels.contains(level))
            last = &row->attributes;
    }
    return last;
}

} // namespace

engine::RefPtr<LandMonster> LandMonster::create(std::uint64_t objectId, int enemyId, bool withAI) {
    const auto* enemy = findRow<CDatasetEnemyData>(enemyId);
    const auto* display = enemy ? monster::displayOf(*enemy) : nullptr;
    // A missing enemy row leaves display null too, so this single test covers both lookups before
    // they are dereferenced below.
    if (!display)
        return nullptr;
    auto monster = engine::makeRef<LandMonster>(objectId, *enemy, *display);
    monster->init(withAI);
    return monster;
}

LandMonster::LandMonster(std::uint64_t objectId, const CDatasetEnemyData& enemy, const CDatasetRes_enemyData& display)
    : m_enemy(enemy), m_display(display) {
    // The id has to be set before init runs, because OnTheatre skips a monster whose id is 0.
    setObjectId(objectId);
    m_subscriptions.add(LogicSetting::getSingleton(), LogicSetting::kMonsterNameChanged,
                        {&LandMonster::updateName, this});
}

void LandMonster::init(bool withAI) {
    initSide();
    initAtts();
    // These flags follow from the enemy type alone: a breakable object accepts no buffers, and a
    // trap neither counts hits nor gets dizzy.
    m_acceptBuffers = !isVulneraleObject();
    m_hitCountEnabled = !isTrap();
    m_canBeDizzy = !isTrap();
    m_canTurn = m_display.facing == MonsterFacing::Free;
    setVelocity(false);
    setResistance(static_cast<float>(m_display.resistX), static_cast<float>(m_display.resistZ));
    initLook();
    initController(withAI);
    if (m_display.rigid == 1)
        BufferHelper::addForeverRigid(this);
    // Without AI this registers no skill triggers and merely drops those the monster may own.
    setBufferTriggers(withAI);
    OnTheatre();
}

void LandMonster::initSide() {
    // An ally fights on the hero's side whatever side its display row names. The head bar is later
    // created according to this side.
    if (m_enemy.type == EnemyType::Ally) {
        setSide(kSideHero);
        setObjectType(kObjectFriendlyMonster);
    } else {
        setSide(m_display.side);
        setObjectType(isVulneraleObject() ? kObjectBreakable : kObjectMonster);
    }
}

void LandMonster::initAtts() {
    // Level 0 in the row means the monster takes the hero's level. With the hero at 30, the
    // attributes come from the screen's wave group, from a row of this type whose levels contain
    // 30. A monster with a level of its own skips that lookup.
    const bool takesHeroLevel = m_enemy.level == 0;
    const int level = takesHeroLevel ? LogicHeroData::getSingleton()->getLevel() : m_enemy.level;
    const BaseAttributes* wave = takesHeroLevel ? findWaveAttributes(m_enemy.type, level) : nullptr;
    setAttr(kSlotLevel, level);
    setFightAttributes((wave ? *wave : m_enemy.attributes).fightAttributes());
}

void LandMonster::initLook() {
    setColorShift(getColorShift());
    setAnchorPoint({getAnchorPoint().x, m_display.anchorY});
    setScale(m_display.scale);
    setBodyScale(m_display.scale);
    // The initial direction is flipped for that one facing; init allows turning only when the
    // facing is Free.
    setDir(m_display.facing == MonsterFacing::Flipped);
    setBaseAction(m_display.actionBase);
    setWeaponAction(m_display.weaponActionBase);
    setDisplayShadow(m_display.hasShadow != 0);
}

void LandMonster::initController(bool withAI) {
    // A breakable object gets the net controller even when AI is asked for, so it makes no moves
    // of its own.
    if (withAI && !isVulneraleObject())
        ControllerEntityAI::createMonsterAI(this)->setReportMoves(true);
    else
        attachController<ControllerNetPlayer>();
}

HSVShift LandMonster::getColorShift() const {
    return hsvShiftOf(m_display.hueShift, m_display.saturationShift, m_display.valueShift);
}

void LandMonster::onSubEntityCreated(BattleSubEntity* sub) {
    // Whatever the monster spawns gets the same tint, so a recoloured variant matches its
    // sub-entities.
    sub->setColorShift(getColorShift());
}

int LandMonster::getEnemyId() const {
    return m_enemy.id;
}

bool LandMonster::isBoss() const {
    const EnemyType type = m_enemy.type;
    return type == EnemyType::Boss || type == EnemyType::GreatBoss || type == EnemyType::FinalBoss;
}

bool LandMonster::isTrap() const {
    return m_enemy.type == EnemyType::Trap;
}

bool LandMonster::isVulneraleObject() const {
    const EnemyType type = m_enemy.type;
    return type == EnemyType::Breakable || type == EnemyType::NamedBreakable || type == EnemyType::BreakableGoal;
}

bool LandMonster::showsDizzyEffect() const {
    return m_enemy.type != EnemyType::Breakable;
}

float LandMonster::getEntityHeight() const {
    // The table holds the unscaled height: 200 at a scale of 1.5 gives 300. The head bar's width
    // is derived from this result.
    return static_cast<float>(m_display.height) * m_display.scale;
}

int LandMonster::getDisplayLayer() const {
    return m_display.inMainLayer != 0 ? kLandLayerMain : kLandLayerBack;
}

void LandMonster::setVelocity(bool fast) {
    // A fast speed of 0 means the row has none, and the normal speed is used even when fast is
    // asked for.
    setGroundSpeed(static_cast<float>(fast && m_display.fastSpeed != 0 ? m_display.fastSpeed : m_display.speed));
}

void LandMonster::setBufferTriggers(bool on) {
    // Old triggers go first, so switching on twice does not register a skill twice, and switching
    // off needs nothing more.
    LogicBufferMgr::getSingleton()->removeOwner(this);
    if (!on)
        return;
    for (const int skillId : m_display.skillIds)
        addSkillBufferTrigger(skillId);
}

bool LandMonster::setAttrValue(int serverId, std::int64_t value) {
    // The value is stored first, since the bar and the boss event below read it back through
    // getHp. An attribute the translation does not take ends here with false.
    if (!setAttrValueByTrans(g_MonsterTrans, serverId, value))
        return false;
    if (serverId == kAttrHp && value > 0)
        setHpFloored(false);
    // A change of the maximum moves the bar as well, because it shows HP as a share of the
    // maximum.
    if (serverId == kAttrHp || serverId == kAttrMaxHp) {
        updateProgress();
        if (isBoss())
            sendAttrEvent(LogicAttrib::kBossHpChanged, getHp());
    }
    return true;
}

void LandMonster::onEnter() {
    LandEntityAttr::onEnter();
    updateName();
    addProgress();
    // The bar is new at this point and has missed earlier HP changes, so it is brought up to date
    // at once.
    updateProgress();
}

void LandMonster::onExit() {
    unregTheatreEnd();
    LandEntityAttr::onExit();
}

void LandMonster::updateName() {
    const auto named = std::ranges::find(kNameColors, m_enemy.type, &std::pair<EnemyType, engine::Color3B>::first);
    // Runs on entering and again whenever the name setting changes, so it must be able to hide the
    // name as well as add it. A type without a colour in the table ends in the hiding branch.
    if (named != kNameColors.end() && !m_leftTheFight && LogicSetting::getSingleton()->isDisplayMonsterName())
        addEntityName(m_enemy.name, named->second, kNameSize);
    else
        hideEntityName();
}

void LandMonster::addProgress() {
    // An existing bar is kept, so entering again does not add a second one. Plain breakables and
    // traps have none, while the other two breakable types do.
    if (m_progress || m_leftTheFight || m_enemy.type == EnemyType::Breakable || isTrap())
        return;
    const float width = std::max(getEntityHeight() * kBarWidthShare, kNarrowestBar);
    m_progress = LandProgress::create(width, getSide() == kSideHero);
    m_progress->setPosition(getPointAboveHead(kBarGap));
    m_progress->setRaised(true);
    addChild(m_progress, kOverlayZ);
}

void LandMonster::updateProgress() {
    if (!m_progress)
        return;
    // A maximum of 0 would divide by zero, so the bar counts as full then. Otherwise 50 HP of 200
    // gives a share of 0.25, passed on as 25.
    const float share = getMaxHp() != 0 ? static_cast<float>(getHp()) / static_cast<float>(getMaxHp()) : 1;
    m_progress->followPercentage(share * kFullPercent);
}

// A late blow on the body must not bring the bar back, nor a change of the settings the name.
void LandMonster::leaveTheFight(bool killed) {
    m_leftTheFight = true;
    // The exchange empties the member before the removal, so a later updateProgress returns early,
    // while the temporary keeps the bar alive until it is detached.
    removeChild(std::exchange(m_progress, nullptr).get());
    hideEntityName();
    if (killed && isBoss())
        sendAttrEvent(LogicAttrib::kBossHpChanged, 0);
}

void LandMonster::onStandUp() {
    LandEntityAttr::onStandUp();
    // A boss that is already rigid keeps that state and gets no timed one on top.
    if (!isBoss() || getBufferState().hasBuffer(Buffer::kRigid))
        return;
    const int rank = std::clamp(getLevel() / kLevelsPerRank, 0, kHighestRank);
    // A boss of level 40 has rank 2 and stays rigid for 1.5 + 0.5 * 2 = 2.5 seconds; the highest
    // rank gives 3 seconds.
    BufferHelper::addLimitRigid(this, kBossRigidTime + kBossRigidTimePerRank * static_cast<float>(rank), true);
}

void LandMonster::onDead() {
    showEffect(m_display.deathEffectId);
}

void LandMonster::onDisapper() {
    showEffect(m_display.disappearEffectId);
    // The controller is told after the effect has been placed, so the effect still takes the
    // monster's current position.
    if (ControllerEntity* controller = getController())
        controller->onDisapper();
}

void LandMonster::showEffect(int effectId) {
    // Id 0 stands for no effect, and a monster that is off the stage shows none.
    if (effectId == 0 || !isRunning())
        return;
    const auto effect = engine::makeRef<LandAnim>(effectId);
    effect->setAnchorPoint(getAnchorPoint());
    effect->setPosition(getPosition());
    // The effect joins the battle as an entity of its own, not as a child, so it does not go when
    // the figure is removed.
    LogicBattle::getSingleton()->addDisplayEntity(effect.get());
}

void LandMonster::OnTheatre() {
    if (getObjectId() == 0 || m_hasTheatre)
        return;
    LogicTask* tasks = LogicTask::getSingleton();
    // The scene check is reached only if a task involves this enemy. Once it has succeeded, the
    // test above keeps it from running again.
    m_hasTheatre = tasks->isMonsterHasTask(getEnemyId()) && tasks->checkTheatreByMonster(getEnemyId());
    if (m_hasTheatre && isBoss()) {
        // Kept apart from m_subscriptions so that onExit can drop it without losing the name
        // setting's subscription, which is made just once, in the constructor.
        m_theatreEnd.add(tasks, LogicTask::kTheatreEnded,
                         [] { LogicBattle::getSingleton()->fireEvent(LogicBattle::kBossEntered); });
    }
}
