// Subscriptions, timers and questions that end with their owner. A base, or a member, of windows and their panes.
#pragma once

#include "app/SchedulerManager.h"
#include "game/common/Question.h"
#include "logic/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Scope {
public:
    // subscribe(LogicProp::getSingleton(), LogicProp::kBagChanged, {&Backpack::refresh, this}), or with a lambda.
    void subscribe(EventSet* source, int id, SubscriberSlot subscriber);

    // On the game's clock, which no pause stops. For a timer that ends sooner, keep the Timer of a SchedulerManager.
    void after(float seconds, std::function<void()> action);
    // The first call comes after one interval.
    void every(float seconds, std::function<void()> action);

    DialogCommon* ask(Question question) const;
    // "Cancel" and "Confirm".
    DialogCommon* confirm(std::string message, std::function<void()> onConfirm) const;
    NumberDialog* askNumber(NumberQuestion question) const;

private:
    void startTimer(float interval, float delay, std::function<void()> action);

    Subscriptions m_subscriptions;
    std::vector<Timer> m_timers;
    std::shared_ptr<const void> m_life = std::make_shared<char>();
};
