// What conditions and states have in common: the entity that they serve, its controller, and their row's parameters.
#pragma once

#include "engine/core/Geometry.h"
#include "landbattle/ai/Manoeuvres.h"

#include <string_view>

class ControllerEntityAI;
class LandEntity;

// A parameter column, which each kind reads in its own way. Text that is no number counts as 0.
struct AIParam {
    std::string_view text;

    int asInt() const;
    float asFloat() const;
};

class AIElement {
public:
    AIElement(const AIElement&) = delete;
    AIElement& operator=(const AIElement&) = delete;
    virtual ~AIElement() = default;

protected:
    AIElement(LandEntity* owner, ControllerEntityAI* controller, AIParam first, AIParam second)
        : m_owner(owner), m_controller(controller), m_first(first), m_second(second) {}

    // The most hated enemy, or null.
    LandEntity* target() const;
    // The lane that the owner keeps to: a hero's, or its own as a monster.
    engine::Rect walkArea() const;
    Manoeuvres against(const LandEntity& enemy) const;

    LandEntity* const m_owner;
    ControllerEntityAI* const m_controller;
    const AIParam m_first;
    const AIParam m_second;
};
