/*
 * Turns the joystick and the buttons into runs and casts, and leads the attack button through a
 * combo of blows. castSkill starts the combo or queues its next blow, checkAutoCase casts the
 * queued one when the present blow is over, and onStateChange forgets the combo when a state other
 * than the attack begins. While the AI is off, update also repeats what is still held. unAttach
 * saves the elapsed cool-downs in s_CDMap, from which addCDView restores them to new buttons.
 */
#include "landbattle/controller/ControllerMainPlayer.h"

#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "data/records/SkillRecords.h"
#include "landbattle/entity/LandHero.h"
#include "landbattle/skill/CSkill.h"
#include "landbattle/state/LandSkillArgs.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicMap/LogicAutoRun.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "logic/logicSkillMgr/LogicSkillPlayer.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace {

constexpr float kPotionCooldown = 5;
// The attack slot is left out: its cool-down is 0, so there is nothing to save or restore for it.
constexpr std::array kSkillButtons{kSkillSlot1, kSkillSlot2, kSkillSlot3, kSkillSlot4};

// The newbie guide waits for these presses.
constexpr auto kPressEvents = std::to_array<std::pair<SKILL_POSITION, LogicArea::Event>>({
    {kSkillSlot1, LogicArea::kSkill1Pressed},
    {kSkillSlot2, LogicArea::kSkill2Pressed},
    {kSkillSlot3, LogicArea::kSkill3Pressed},
});

CSkill* equippedSkill(SKILL_POSITION position) {
    return LogicSkillPlayer::getSingleton()->getSkillByPos(position);
}

std::span<const int> comboOf(const LandEntity& hero) {
    // The downcast is unchecked, so the entity must be a LandHero. Without a career row the combo
    // is empty, and castSkill refuses the attack button.
    const CDatasetCareerData* career = static_cast<const LandHero&>(hero).getCareerRow();
    return career ? std::span<const int>(career->normalAttackIds) : std::span<const int>();
}

ColdDownView* buttonOf(const WeakView& view) {
    // The cast relies on setDrug and addCDView, which fill these links with ColdDownViews only.
    return static_cast<ColdDownView*>(view.get());
}

void letGo(WeakView& view) {
    // The listener goes before the link does, since the button can no longer be reached from here
    // afterwards.
    if (ColdDownView* button = buttonOf(view))
        button->setListener(nullptr);
    view.reset();
}

} // namespace

// The result count is remembered so that unAttach can tell whether a result has come in since.
ControllerMainPlayer::ControllerMainPlayer(LandEntity* hero, int aiGroup)
    : ControllerEntityAI(hero, aiGroup), m_resultCount(LogicArea::getSingleton()->resultCount) {
    setReportMoves(true);
    // Both attributes lead to updateCDViews, which asks again which skills can be cast.
    for (const int attribute : {kAttrHp, kAttrMp})
        m_subscriptions.add(LogicAttrib::getSingleton(), attribute, {&ControllerMainPlayer::onAttrChanged, this});
    m_subscriptions.add(GlobalEventSet::getSingleton(), GlobalEventSet::kSkillCast,
                        {&ControllerMainPlayer::onHeroCastSkill, this});
    toggleAI(LogicBattleAI::getSingleton()->autoBattle);
}

void ControllerMainPlayer::unAttach() {
    // The cool-downs last from screen to screen, but not beyond the stage's result.
    if (LogicArea::exists() && LogicArea::getSingleton()->resultCount == m_resultCount)
        saveCDTime();
    else
        clearCD();
    m_subscriptions.clear();
    m_rudder.bind(nullptr, nullptr);
    // The buttons are let go only after saveCDTime, which reads the elapsed times from them.
    letGo(m_drug);
    for (auto& [position, button] : m_buttons)
        letGo(button);
    m_heldDirection.reset();
    m_rudderHeld = false;
    m_keepToThePath = false;
    m_keepCombo = false;
}

void ControllerMainPlayer::update(float dt) {
    // This must precede the base update: ControllerEntity::update answers a finished blow with
    // idle, and that change of state would wipe the queued blow. It runs with the AI on as well.
    checkAutoCase();
    if (!isAIOn()) {
        checkAutoAttack();
        checkHeldAttack();
        followHeldJoystick();
    }
    ControllerEntityAI::update(dt);
}

// Moving

void ControllerMainPlayer::setRudder(RudderView* rudder) {
    m_rudder.bind(rudder, this);
}

void ControllerMainPlayer::stopRudder() {
    buttonIdle();
    m_rudder.stop();
}

void ControllerMainPlayer::standAtRudder() {
    m_rudderHeld = false;
    buttonIdle();
    m_rudder.standStill();
}

void ControllerMainPlayer::holdAtRudder() {
    // standAtRudder clears m_rudderHeld, so the flag is set after it. From then on onMoving is
    // ignored until followRudder, standAtRudder or onCancel ends the hold.
    standAtRudder();
    m_rudderHeld = true;
}

void ControllerMainPlayer::followRudder() {
    m_rudderHeld = false;
    m_rudder.steerAgain();
}

void ControllerMainPlayer::onMoving(float dx, float dy) {
    if (m_rudderHeld) {
        return;
    }
    if (m_keepToThePath) {
        // Only the sign of dx counts on the path: (0.3, -0.9) becomes (1, 0), while a purely
        // vertical push becomes (0, 0) and makes her stand.
        buttonMove(dx > 0 ? 1.f : dx < 0 ? -1.f : 0.f, 0);
    } else {
        buttonMove(dx, dy);
    }
}

void ControllerMainPlayer::onCancel() {
    m_rudderHeld = false;
    buttonIdle();
}

// A hero whom a portal holds while the team gathers stands there: a walk would play in the others' windows, though hers
// keeps her where she is. The way is kept, and she walks on it once the portal lets her go.
void ControllerMainPlayer::buttonMove(float dx, float dy) {
    if (dx == 0 && dy == 0)
        return buttonIdle();
    if (!static_cast<LandHero*>(getEntity())->isPositionLocked())
        toMove(dx, dy);
    m_heldDirection = engine::Point(dx, dy);
}

void ControllerMainPlayer::toMove(float dx, float dy) {
    run(dx, dy);
    LogicAutoRun::getSingleton()->abandonAutoRun();
    // During a blow setDirection would refuse to turn her, so the side is kept for checkAutoCase
    // to apply between two blows. A push with dx = -0.5 stores false, for left; a vertical one
    // clears what was stored.
    m_pendingFaceRight = isAttacking() && dx != 0 ? std::optional(dx > 0) : std::nullopt;
}

void ControllerMainPlayer::buttonIdle() {
    const bool wasHeld = std::exchange(m_heldDirection, std::nullopt).has_value();
    // A cast in progress can refuse idle. If it is one that she can walk in, a run of zero
    // velocity ends the walk and lets the cast go on.
    if (!idle() && wasHeld && isCasingMoveInSkillState())
        run(0, 0);
}

// The joystick speaks only when the finger moves, but one that is held still means "go on" after a cast or a blow.
void ControllerMainPlayer::followHeldJoystick() {
    if (!m_heldDirection || static_cast<LandHero*>(getEntity())->isPositionLocked())
        return;
    // A hero who already runs is left alone, and so is one who reels or has a request pending.
    if (isInFixState(EntityStateType::Idle) || isCasingMoveInSkillState())
        run(m_heldDirection->x, m_heldDirection->y);
}

// Casting

bool ControllerMainPlayer::castSkill(SKILL_POSITION position) {
    // This is set whatever becomes of the cast: the attack button asks for the combo to go on,
    // another skill ends that wish.
    m_keepCombo = position == kSkillSlotAttack;
    if (position != kSkillSlotAttack)
        return cast(LogicSkillPlayer::getSingleton()->getSkillIdByPos(position));

    const std::span<const int> combo = comboOf(*getEntity());
    if (combo.empty())
        return false;
    // With a combo of 11, 12, 13, the first press casts 11 and a press during 11 queues 12. A
    // press during 13 queues nothing here, but m_keepCombo lets checkAutoCase go round to 11.
    if (m_comboSkill == 0)
        return cast(combo.front());
    if (m_comboSkill != combo.back())
        m_queuedSkill = nextInCombo(m_comboSkill);
    // A queued blow is not a cast yet, so the caller is told false.
    return false;
}

bool ControllerMainPlayer::cast(int skillId) {
    if (!LogicSkillMgr::getSingleton()->castSkill(getEntity(), skillId, true))
        return false;
    // Skills outside the combo are noted too; onStateChange resets this once a state other than
    // the attack begins.
    m_comboSkill = skillId;
    return true;
}

// 0 for a skill that is no part of the combo.
int ControllerMainPlayer::nextInCombo(int skillId) const {
    const std::span<const int> combo = comboOf(*getEntity());
    const auto index = static_cast<std::size_t>(std::ranges::find(combo, skillId) - combo.begin());
    // The remainder closes the circle: in a combo of three, index 2 leads to (2 + 1) % 3 = 0. A
    // skill that is not found has the index size() and gives 0.
    return index < combo.size() ? combo[(index + 1) % combo.size()] : 0;
}

void ControllerMainPlayer::checkAutoCase() {
    // isInFixState also requires that nothing is pending, so a request already accepted goes
    // before the next blow.
    if (!isAttacking() || !isCurrentOver() || !isInFixState(EntityStateType::Skill))
        return;
    if (m_queuedSkill == 0 && m_keepCombo)
        m_queuedSkill = nextInCombo(m_comboSkill);
    if (m_queuedSkill == 0)
        return;
    // She must stand before setDirection will turn her. cutToIdle does this without onStateChange,
    // which would clear the queued blow and the stored side.
    cutToIdle();
    if (m_pendingFaceRight)
        setDirection(*std::exchange(m_pendingFaceRight, std::nullopt));
    // Reset before the cast, so that if it is refused the next press starts from the first blow.
    m_comboSkill = 0;
    cast(std::exchange(m_queuedSkill, 0));
}

void ControllerMainPlayer::setAutoAttack(bool on) {
    m_autoAttack = on;
    // Switching off ends the repetition too; switching on leaves the first blow to
    // checkAutoAttack.
    m_keepCombo = m_keepCombo && on;
}

void ControllerMainPlayer::checkAutoAttack() {
    if (!m_autoAttack)
        return;
    // Steering takes precedence: the combo is not prolonged while a direction is held, though a
    // blow already queued still comes.
    if (m_heldDirection)
        m_keepCombo = false;
    else if (isInFixState(EntityStateType::Idle) || isCurrentOver())
        buttonSkill(kSkillSlotAttack);
}

// A blow taken ends the combo, but not the press: a finger or key still on the button strikes again as soon as she
// stands, as it would if it came down afresh.
void ControllerMainPlayer::checkHeldAttack() {
    const ColdDownView* button = findButton(kSkillSlotAttack);
    if (button && button->isHeld() && button->isVisible() && isInFixState(EntityStateType::Idle))
        buttonSkill(kSkillSlotAttack);
}

void ControllerMainPlayer::onStateChange(const LandEntityState* /*from*/, const LandEntityState* to) {
    // Blows of the combo follow each other within the attack state, so its progress must survive
    // that change. After another state m_keepCombo may still be set, but from m_comboSkill 0 it
    // finds no next blow.
    if (isAttackState(to))
        return;
    m_comboSkill = 0;
    m_queuedSkill = 0;
    m_pendingFaceRight.reset();
}

// The buttons

ColdDownView* ControllerMainPlayer::findButton(SKILL_POSITION position) const {
    const auto found = m_buttons.find(position);
    return found != m_buttons.end() ? buttonOf(found->second) : nullptr;
}

void ControllerMainPlayer::setDrug(ColdDownView* button) {
    m_drug = WeakView(button);
    button->setListener(this);
    button->setColdTime(kPotionCooldown);
    // Elapsed equals the full cool-down, so the potion starts out ready; its time is not carried
    // over.
    button->setElapsed(kPotionCooldown);
}

void ControllerMainPlayer::addCDView(ColdDownView* button, SKILL_POSITION position) {
    m_buttons[position] = WeakView(button);
    button->setListener(this);
    button->setPosition(position);
    // The attack button stands for the whole combo, so it returns before the look-up of an
    // equipped skill, which could hide it.
    if (position == kSkillSlotAttack)
        return button->setColdTime(0);

    const CSkill* skill = equippedSkill(position);
    if (!skill)
        return button->setVisible(false, false);
    const float cooldown = CSkill::getSkillCDTime(skill->getInfo());
    const auto saved = s_CDMap.find(position);
    button->setColdTime(cooldown);
    // The saved value is time elapsed, not time left: 3 saved of a cool-down of 8 leaves 5 to
    // wait. Without a saved value the skill starts ready.
    button->setElapsed(saved != s_CDMap.end() ? saved->second : cooldown);
    if (const auto* icon = findRow<CDatasetRes_skilliconData>(skill->getInfo()->iconId))
        button->setSkillIcon(icon->image);
    button->setColdViewEnable(getEntity()->checkCastSkill(equippedSkill(position)));
}

void ControllerMainPlayer::showController() {
    setControlsVisible(true);
}

void ControllerMainPlayer::hideController() {
    setControlsVisible(false);
}

// A key held through a screen change is down on a stick or a button that are gone: held on, it walks and strikes as
// one that comes down now would. A skill button is left out, since it casts once for each press, and that press was
// made on the screen before.
void ControllerMainPlayer::takeRestingFingers() {
    if (RudderView* rudder = m_rudder.get())
        rudder->takeRestingFinger();
    if (ColdDownView* button = findButton(kSkillSlotAttack))
        button->takeRestingFinger();
}

void ControllerMainPlayer::setControlsVisible(bool visible) {
    if (RudderView* rudder = m_rudder.get())
        rudder->setVisible(visible, false);
    for (const auto& [position, button] : m_buttons) {
        // Buttons of empty slots stay hidden, as addCDView left them.
        if (button)
            button->setVisible(visible && (position == kSkillSlotAttack || equippedSkill(position)), false);
    }
}

bool ControllerMainPlayer::onColdDownClick(ColdDownView* button) {
    // The potion button is recognised by identity, since setDrug gives it no position.
    if (button == m_drug.get())
        return LogicArea::getSingleton()->useDrug();

    const auto position = static_cast<SKILL_POSITION>(button->getPosition());
    const bool accepted = castSkill(position);
    for (const auto& [pressed, event] : kPressEvents) {
        // The event is fired even when the cast was refused.
        if (pressed == position)
            LogicArea::getSingleton()->fireEvent(event);
    }
    return accepted;
}

bool ControllerMainPlayer::buttonSkill(SKILL_POSITION position) {
    const ColdDownView* button = findButton(position);
    // The held and automatic attacks come through here, so the button's own state is checked
    // before the cast. A missing button refuses.
    return button && button->isColdViewEnabled() && button->isReady() && castSkill(position);
}

void ControllerMainPlayer::buttonDrug() {
    if (!LogicArea::getSingleton()->useDrug())
        return;
    if (ColdDownView* button = buttonOf(m_drug))
        button->forceClick();
    // Drinking also stops the combo from prolonging itself.
    m_keepCombo = false;
}

void ControllerMainPlayer::onHeroCastSkill(const LandSkillArgs& cast) {
    // The event tells of other casters too, whose skills must not touch these buttons.
    if (cast.caster != getEntity())
        return;
    for (const SKILL_POSITION position : kSkillButtons) {
        if (ColdDownView* button = findButton(position); button && equippedSkill(position) == cast.skill)
            return button->forceClick();
    }
}

void ControllerMainPlayer::onAttrChanged(const RoleAttrChangeEventArgs& change) {
    if (change.objectId == getEntity()->getObjectId())
        updateCDViews();
}

void ControllerMainPlayer::updateCDViews() {
    for (const SKILL_POSITION position : kSkillButtons) {
        ColdDownView* button = findButton(position);
        if (CSkill* skill = equippedSkill(position); button && skill)
            button->setColdViewEnable(getEntity()->checkCastSkill(skill));
    }
}

// Cool-downs

void ControllerMainPlayer::clearCD() {
    s_CDMap.clear();
}

void ControllerMainPlayer::saveCDTime() {
    for (const SKILL_POSITION position : kSkillButtons) {
        // A hidden button is skipped, and an earlier saved time for its slot stays as it was.
        if (const ColdDownView* button = findButton(position); button && button->isVisible()) {
            s_CDMap[position] = button->getElapsed();
            getSkillCDList().saveCDTime(position, button->getElapsed());
        }
    }
}

void ControllerMainPlayer::setSkillCDTime(unsigned position) {
    ControllerEntityAI::setSkillCDTime(position);
    // The saved time is written after the base call, so that it has the last word.
    if (const auto saved = s_CDMap.find(static_cast<SKILL_POSITION>(position)); saved != s_CDMap.end())
        getSkillCDList().saveCDTime(position, saved->second);
}
