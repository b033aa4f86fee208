// A window's member, `GainNotices m_gainNotices{this};`: for as long as the window exists, the props and the money that
// the hero gains are announced by their effects and toasts.
#pragma once

#include "logic/Event.h"
#include "logic/logicProp/LogicProp.h"

class GainNotices {
public:
    explicit GainNotices(const ModuleBase* window);

private:
    GainEffectScope m_propEffects;
    Subscriptions m_subscriptions;
};
