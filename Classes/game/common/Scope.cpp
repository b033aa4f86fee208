/*
 * Ties callbacks to the lifetime of one object by holding their subscriptions and timers as
 * members. Questions get m_life instead, a token that is shared with the dialogs.
 */
#include "game/common/Scope.h"

#include "app/Game.h"

#include <utility>

void Scope::subscribe(EventSet* source, int id, SubscriberSlot subscriber) {
    m_subscriptions.add(source, id, std::move(subscriber));
}

void Scope::after(float seconds, std::function<void()> action) {
    startTimer(SchedulerManager::kOnce, seconds, std::move(action));
}

void Scope::every(float seconds, std::function<void()> action) {
    startTimer(seconds, seconds, std::move(action));
}

void Scope::startTimer(float interval, float delay, std::function<void()> action) {
    // Finished timers are dropped at each new start, so a long-lived owner that calls after()
    // again and again does not pile them up.
    std::erase_if(m_timers, [](const Timer& timer) { return !timer.isRunning(); });
    m_timers.push_back(Game::getInstance()->getSchedulerManager().start(
        interval, delay, [action = std::move(action)](float) { action(); }));
}

DialogCommon* Scope::ask(Question question) const {
    // The leading colons reach the free function; without them the member would call itself.
    return ::ask(std::move(question), m_life);
}

DialogCommon* Scope::confirm(std::string message, std::function<void()> onConfirm) const {
    return ask({.message = std::move(message), .right = {{.action = std::move(onConfirm)}}});
}

NumberDialog* Scope::askNumber(NumberQuestion question) const {
    return ::askNumber(std::move(question), m_life);
}
