/*
 * Turns the text lists of one skill row into numbers and windows once, when setInfo takes the row,
 * so that a running cast reads ready vectors through getTimeline. Single figures such as the id or
 * the group are read from the row at each call. Effects are made anew for each request, because
 * every cast and every blow needs its own. Cost and cooldown are looked up afresh each time, since
 * they depend on whether the hero is in the arena.
 */
#include "landbattle/skill/CSkill.h"

#include "battle/action/AnimAction.h"
#include "data/Tables.h"
#include "data/records/SkillRecords.h"
#include "landbattle/entity/LandAnim.h"
#include "landbattle/entity/LandEffectAnim.h"
#include "landbattle/entity/LandEffectFly.h"
#include "landbattle/entity/LandEntity.h"
#include "landbattle/skill/SkillCache.h"
#include "logic/logicArea/LogicArea.h"
#include "util/Seconds.h"

#include <span>
#include <string_view>

namespace {

constexpr engine::Point kCentre(0.5f, 0.5f);

// A list that does not divide into groups of that size counts as empty.
std::vector<int> groupsOf(std::string_view text, std::size_t size) {
    std::vector<int> numbers = numbersOf(text);
    // Seven numbers in groups of three would leave the last group short. Dropping the whole list
    // lets callers read i + 1 and i + 2 without a bounds check.
    if (numbers.size() % size != 0) {
        numbers.clear();
    }
    return numbers;
}

// Anything but exactly two numbers gives the window from 0 to 0, which contains no time because
// its end is exclusive.
CSkill::Window parseWindow(std::string_view text) {
    const std::vector<int> bounds = numbersOf(text);
    return bounds.size() == 2 ? CSkill::Window{secondsOf(bounds[0]), secondsOf(bounds[1])} : CSkill::Window{};
}

// Reads triples of start, end and value. With secondsOf as valueOf, 100, 300 and 500 become a
// window from 0.1 to 0.3 s with the value 0.5 s. The order of the list is kept and matters, since
// LandSkill picks the first or the last window that fits.
std::vector<CSkill::ValueWindow> parseWindows(std::string_view text, float (*valueOf)(int)) {
    const std::vector<int> numbers = groupsOf(text, 3);
    std::vector<CSkill::ValueWindow> windows;
    for (std::size_t i = 0; i < numbers.size(); i += 3) {
        windows.push_back({{secondsOf(numbers[i]), secondsOf(numbers[i + 1])}, valueOf(numbers[i + 2])});
    }
    return windows;
}

float forceOf(int force) {
    return static_cast<float>(force);
}

// The text gives the time before the id, the reverse of the fields in ShakeItem. LandSkill walks
// the result with a single index, so an entry waits for those before it.
std::vector<CSkill::ShakeItem> parseShakes(std::string_view text) {
    const std::vector<int> numbers = groupsOf(text, 2);
    std::vector<CSkill::ShakeItem> shakes;
    for (std::size_t i = 0; i < numbers.size(); i += 2) {
        shakes.push_back({.shakeId = numbers[i + 1], .time = secondsOf(numbers[i])});
    }
    return shakes;
}

// Without a projectile the list stays empty and nothing is launched. With one, a text that isNone
// accepts still means a single launch at 0 s.
std::vector<float> parseLaunchTimes(const CDatasetSkillData& row) {
    std::vector<float> times;
    if (row.flyEffectId != 0) {
        // Here "0" is a time like any other.
        for (const int time : isNone(row.flyLaunchTimes) ? std::vector{0} : numbersOf(row.flyLaunchTimes)) {
            times.push_back(secondsOf(time));
        }
    }
    return times;
}

// Appends without clearing, so front and back effects can be gathered in one vector. An id for
// which no effect can be made is skipped.
void createEffects(LandEntity* caster, std::span<const int> ids, bool behind,
                   std::vector<engine::RefPtr<LandEffect>>& effects) {
    for (const int id : ids) {
        if (auto effect = LandEffectAnim::create(caster, id, behind)) {
            effects.emplace_back(std::move(effect));
        }
    }
}

// The arena row is null outside the arena. Asking at each call means that entering or leaving it
// needs no rebuild of the cached skill.
DamageRule::SkillFigures currentFigures(const CDatasetSkillData& row) {
    return DamageRule::figuresOf(row, LogicArea::isArena() ? findRow<CDatasetArena_skillData>(row.id) : nullptr);
}

} // namespace

// The row must not be null, as it is read at once. Only the pointer is kept, so the row has to
// outlive this object.
void CSkill::setInfo(const CDatasetSkillData* row) {
    m_row = row;
    updateSkillInfo();
}

void CSkill::updateSkillInfo() {
    m_frontEffectIds = numbersOf(m_row->frontEffectIds);
    m_backEffectIds = numbersOf(m_row->backEffectIds);
    m_launchHeights = numbersOf(m_row->flyLaunchHeights);
    // Assigning a whole new Timeline also resets selfBuff to None, which stands if the row's buff
    // is not a pair.
    m_timeline = {.launchTimes = parseLaunchTimes(*m_row),
                  .shakes = parseShakes(m_row->shakes),
                  .armour = parseWindow(m_row->armourWindow),
                  .afterImages = parseWindow(m_row->afterImageWindow),
                  .stiffs = parseWindows(m_row->stiffWindows, secondsOf),
                  .dizzies = parseWindows(m_row->dizzyWindows, secondsOf),
                  .frameStops = parseWindows(m_row->frameStopWindows, secondsOf),
                  .horizontalForces = parseWindows(m_row->horizontalForceWindows, forceOf),
                  .verticalForces = parseWindows(m_row->verticalForceWindows, forceOf)};
    if (const std::vector<int> buff = numbersOf(m_row->selfBuff); buff.size() == 2) {
        // The pair 2 and 3000 gives Invincible for 3 s. The cast is unchecked, but LandSkill acts
        // only on Rigid and Invincible, so another code gives no buff.
        m_timeline.selfBuff = static_cast<SelfBuff>(buff[0]);
        m_timeline.selfBuffTime = secondsOf(buff[1]);
    }
}

int CSkill::getId() const {
    return m_row->id;
}

int CSkill::getGroup() const {
    return m_row->group;
}

int CSkill::getLevelR() const {
    return m_row->requiredLevel;
}

bool CSkill::isHasNextSkill() const {
    return m_row->nextSkillId != 0;
}

CSkill* CSkill::getNextSkill() const {
    return isHasNextSkill() ? SkillCache::getSingleton()->GetSkill(m_row->nextSkillId) : nullptr;
}

engine::RefPtr<AnimAction> CSkill::getAnimAction(LandEntity* caster) const {
    return caster->getActionAnim(static_cast<EAction>(m_row->actionId));
}

engine::RefPtr<LandAnim> CSkill::getHitEffect() const {
    if (m_row->hitEffectId == 0) {
        return nullptr;
    }
    auto effect = engine::makeRef<LandAnim>(m_row->hitEffectId);
    // With the anchor in the middle, the position set by LandSkill::makeHitEffect is where the
    // centre of the picture lands.
    effect->setAnchorPoint(kCentre);
    return effect;
}

engine::RefPtr<LandEffectFly> CSkill::getFlyEffect(LandEntity* caster) const {
    return LandEffectFly::create(caster, m_row);
}

void CSkill::getFrontEffect(LandEntity* caster, std::vector<engine::RefPtr<LandEffect>>& effects) const {
    createEffects(caster, m_frontEffectIds, false, effects);
}

void CSkill::getBackEffect(LandEntity* caster, std::vector<engine::RefPtr<LandEffect>>& effects) const {
    createEffects(caster, m_backEffectIds, true, effects);
}

float CSkill::getLaunchHeight(std::size_t index) const {
    if (m_launchHeights.empty()) {
        return 0;
    }
    // An index past the list takes the first height, not the last: with heights 40 and 60, the
    // third projectile starts at 40 again.
    return static_cast<float>(m_launchHeights[index < m_launchHeights.size() ? index : 0]);
}

int CSkill::getSkillWasteMP(const CDatasetSkillData* row) {
    return row ? currentFigures(*row).mpCost : 0;
}

float CSkill::getSkillCDTime(const CDatasetSkillData* row) {
    // Converting before the division keeps the fraction, so 1500 ms gives 1.5 s and not 1.
    return row ? static_cast<float>(currentFigures(*row).cooldownMs) / 1000 : 0;
}

DamageRule::SkillFigures CSkill::getFigures() const {
    return currentFigures(*m_row);
}
