// Flashes, fades and tints that reach every colourable node under their target.
#pragma once

#include "engine/action/Action.h"
#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Colorable;
}

// With a snapshot it acts on the nodes that were there at its start; without, also on those added later.
class SubtreeAction : public engine::Action {
public:
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void cancel() override;

protected:
    SubtreeAction(float duration, bool snapshot);

    void forEachColorNode(const std::function<void(engine::Colorable&)>& visit) const;
    void setOpacity(float opacity) const;

private:
    bool m_snapshot;
    std::vector<engine::RefPtr<engine::Node>> m_descendants; // The target is not held: it holds its actions.
};

// Fades to nothing and back.
class BloodAction : public SubtreeAction {
public:
    static engine::ActionPtr create(float duration);
    explicit BloodAction(float duration) : SubtreeAction(duration, true) {}

    void update(float progress) override;
    void stop() override;
};

class SubtreeFade : public SubtreeAction {
public:
    void update(float progress) override;
    void stop() override;

protected:
    SubtreeFade(float duration, bool snapshot, std::uint8_t from, std::uint8_t to);

private:
    std::uint8_t m_from;
    std::uint8_t m_to;
};

class FadeInAction : public SubtreeFade {
public:
    static engine::ActionPtr create(float duration, bool snapshot, std::uint8_t finalOpacity = engine::kOpaque);
    FadeInAction(float duration, bool snapshot, std::uint8_t finalOpacity)
        : SubtreeFade(duration, snapshot, engine::kTransparent, finalOpacity) {}
};

class FadeOutAction : public SubtreeFade {
public:
    static engine::ActionPtr create(float duration, bool snapshot, std::uint8_t finalOpacity = engine::kTransparent);
    FadeOutAction(float duration, bool snapshot, std::uint8_t finalOpacity)
        : SubtreeFade(duration, snapshot, engine::kOpaque, finalOpacity) {}
};

// Every node goes from the target's own colour to the given one.
class TintToAction : public SubtreeAction {
public:
    static engine::ActionPtr create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                    bool snapshot);
    TintToAction(float duration, engine::Color3B color, bool snapshot)
        : SubtreeAction(duration, snapshot), m_to(color) {}

    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;

private:
    engine::Color3B m_from = engine::kWhite;
    engine::Color3B m_to;
};
