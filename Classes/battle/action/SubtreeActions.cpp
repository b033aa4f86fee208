/*
 * Runs flashes, fades and tints over a target node and the colourable nodes below it. The base
 * class decides which nodes are reached: a list taken at the start, or a fresh walk of the subtree
 * on each visit. The subclasses turn progress into an opacity or a colour and hand it to that
 * visit. An action has to be started first, because the visit goes through its target.
 */
#include "battle/action/SubtreeActions.h"

#include "engine/scene/Colorable.h"
#include "engine/scene/Node.h"
#include "util/MathUtil.h"

#include <cmath>

SubtreeAction::SubtreeAction(float duration, bool snapshot) : Action(duration), m_snapshot(snapshot) {}

void SubtreeAction::startWithTarget(engine::Node* target) {
    Action::startWithTarget(target);
    m_descendants.clear();
    if (!m_snapshot)
        return;
    target->forEachInSubtree([&](engine::Node& node) {
        // The target stays out of the list because `forEachColorNode` visits it separately.
        if (&node != target && dynamic_cast<engine::Colorable*>(&node))
            m_descendants.emplace_back(&node);
    });
}

void SubtreeAction::stop() {
    Action::stop();
    m_descendants.clear();
}

void SubtreeAction::cancel() {
    Action::cancel();
    m_descendants.clear();
}

void SubtreeAction::forEachColorNode(const std::function<void(engine::Colorable&)>& visit) const {
    const auto visitNode = [&](engine::Node& node) {
        if (auto* colorable = dynamic_cast<engine::Colorable*>(&node))
            visit(*colorable);
    };
    if (!m_snapshot)
        return getTarget()->forEachInSubtree(visitNode);
    visitNode(*getTarget());
    for (const auto& node : m_descendants)
        visitNode(*node);
}

void SubtreeAction::setOpacity(float opacity) const {
    // The cast drops the fraction, so 127.5 becomes 127. The value has to lie within 0 to 255.
    forEachColorNode([opacity](engine::Colorable& node) { node.setOpacity(static_cast<std::uint8_t>(opacity)); });
}

engine::ActionPtr BloodAction::create(float duration) {
    return engine::makeRef<BloodAction>(duration);
}

void BloodAction::update(float progress) {
    // The weight runs 1, 0, 1 at progress 0, 0.5 and 1: opaque at both ends, transparent halfway.
    setOpacity(MathUtil::lerp(engine::kTransparent, engine::kOpaque, std::abs(2 * progress - 1)));
}

void BloodAction::stop() {
    // Has to come before the base `stop`, which empties the list that this call walks.
    setOpacity(engine::kOpaque);
    SubtreeAction::stop();
}

SubtreeFade::SubtreeFade(float duration, bool snapshot, std::uint8_t from, std::uint8_t to)
    : SubtreeAction(duration, snapshot), m_from(from), m_to(to) {}

void SubtreeFade::update(float progress) {
    setOpacity(MathUtil::lerp(m_from, m_to, progress));
}

void SubtreeFade::stop() {
    setOpacity(m_to);
    SubtreeAction::stop();
}

engine::ActionPtr FadeInAction::create(float duration, bool snapshot, std::uint8_t finalOpacity) {
    return engine::makeRef<FadeInAction>(duration, snapshot, finalOpacity);
}

engine::ActionPtr FadeOutAction::create(float duration, bool snapshot, std::uint8_t finalOpacity) {
    return engine::makeRef<FadeOutAction>(duration, snapshot, finalOpacity);
}

engine::ActionPtr TintToAction::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                       bool snapshot) {
    return engine::makeRef<TintToAction>(duration, engine::Color3B{red, green, blue}, snapshot);
}

void TintToAction::startWithTarget(engine::Node* target) {
    SubtreeAction::startWithTarget(target);
    // A target without a colour leaves `m_from` as it was, white at first.
    if (const auto* colorable = dynamic_cast<engine::Colorable*>(target))
        m_from = colorable->getColor();
}

void TintToAction::update(float progress) {
    const engine::Color3B color = MathUtil::lerp(m_from, m_to, progress);
    forEachColorNode([color](engine::Colorable& node) { node.setColor(color); });
}
