/*
 * Provides the two looping effects that an NPC carries: a speech bubble beside its head and a task
 * mark above it. Both work out their position from the owner, whose child they are meant to be.
 * The bubble can change sides and answers whether a touch hits it; the mark swaps its animation
 * when the status changes.
 */
#include "landbattle/entity/LandNpcMarks.h"

#include "battle/action/AnimAction.h"
#include "landbattle/entity/LandNpc.h"
#include "util/DrawUtil.h"
#include "util/FileUtils.h"

using engine::Point;

namespace {

constexpr const char* kBubblePicture = "qmgui/bg/task_words.png";
// Serves both as the picture's origin and as the touch area, in the bubble's own coordinates, so
// the two move together.
constexpr engine::Rect kBubbleArea{0, 7, 100, 80};
// From the NPC's feet.
constexpr Point kBubbleLeft{-120, 200};
constexpr Point kBubbleRight{20, 200};
constexpr float kMarkOverHead = 60;

// The values count on from the one before, so done is 500017 and under way is 500018.
enum EffectId { kTalkEffect = 500001, kTaskOfferedEffect = 500016, kTaskDoneEffect, kTaskUnderWayEffect };

EffectId effectOf(TASK_STATUS status) {
    switch (status) {
    case kTaskUnderWay: return kTaskUnderWayEffect;
    case kTaskDone: return kTaskDoneEffect;
    default: return kTaskOfferedEffect;
    }
}

} // namespace

engine::RefPtr<LandNpcTalk> LandNpcTalk::create(LandNpc* owner) {
    return engine::makeRef<LandNpcTalk>(owner);
}

LandNpcTalk::LandNpcTalk(LandNpc* owner) : m_owner(owner), m_bubble(FileUtils::getAutoSprite(kBubblePicture)) {
    setAnchorPoint(engine::kAnchorBottomLeft);
    m_bubble->setAnchorPoint(engine::kAnchorBottomLeft);
    m_bubble->setPosition(kBubbleArea.origin());
    addChild(m_bubble, -1);
    // Comes last because it flips the picture, which has to exist by then.
    changeDir(owner->isFlippedX());
}

void LandNpcTalk::onEnter() {
    BattleEntity::onEnter();
    runAction(AnimAction::createLoopCActionByEffectID(kTalkEffect));
}

void LandNpcTalk::changeDir(bool left) {
    updatePos(left);
    m_bubble->setFlippedX(left);
}

void LandNpcTalk::updatePos(bool left) {
    // With the owner's anchor at (60, 10) the left side gives (-60, 210) and the right side (80,
    // 210).
    setPosition(m_owner->getAnchorPointInPoints() + (left ? kBubbleLeft : kBubbleRight));
}

bool LandNpcTalk::isOnTouch(const engine::Touch& touch) const {
    return kBubbleArea.contains(convertTouchToNodeSpace(touch));
}

void LandNpcTalk::draw(engine::Renderer& renderer, const engine::Transform& toWorld) {
    BattleEntity::draw(renderer, toWorld);
    DrawUtil::DrawTriggerArea(renderer, toWorld, kBubbleArea);
}

engine::RefPtr<LandNpcTaskStatus> LandNpcTaskStatus::create(LandNpc* owner) {
    return engine::makeRef<LandNpcTaskStatus>(owner);
}

LandNpcTaskStatus::LandNpcTaskStatus(LandNpc* owner) {
    setAnchorPoint(engine::kAnchorCenter);
    setPosition(owner->getPointAboveFeet(owner->getEntityHeight() + kMarkOverHead));
}

void LandNpcTaskStatus::updateStatus(TASK_STATUS status) {
    // A repeated status leaves the running loop alone instead of starting it over.
    if (status != m_status) {
        m_status = status;
        changeFrame(status);
    }
}

void LandNpcTaskStatus::changeFrame(TASK_STATUS status) {
    // The old effect loops without end, so it has to stop before the next one starts.
    stopAllActions();
    runAction(AnimAction::createLoopCActionByEffectID(effectOf(status)));
}
