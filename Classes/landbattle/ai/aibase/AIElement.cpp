/*
 * Gives conditions and states their view of the world, looked up anew on each call.
 */
#include "landbattle/ai/aibase/AIElement.h"

#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/entity/LandEntity.h"
#include "logic/logicMap/LogicMask.h"
#include "util/StringUtil.h"

int AIParam::asInt() const {
    return StringUtil::toInt(text);
}

float AIParam::asFloat() const {
    return StringUtil::toFloat(text);
}

LandEntity* AIElement::target() const {
    // The answer can change between calls, so hold on to one result while working with it.
    return m_controller->getHostilityTarget();
}

engine::Rect AIElement::walkArea() const {
    return LogicMask::getSingleton()->getLaneOf(*m_owner);
}

Manoeuvres AIElement::against(const LandEntity& enemy) const {
    // Copies both positions, so the result does not follow later movement.
    return {m_owner->getPosition(), enemy.getPosition(), walkArea()};
}
