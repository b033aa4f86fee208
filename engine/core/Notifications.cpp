/*
 * Keeps one signal per name; posting and observing share the same lookup.
 */
#include "engine/core/Notifications.h"

#include "engine/core/Immortal.h"
#include "engine/core/Signal.h"

#include <map>
#include <string>
#include <utility>

namespace engine {
namespace {

Signal<>& signalNamed(std::string_view name) {
    static Immortal<std::map<std::string, Signal<>>> signals;
    // An unknown name gets an empty signal here, so posting before anyone observes does nothing.
    return (*signals)[std::string(name)];
}

} // namespace

Subscription observeNotification(std::string_view name, std::function<void()> observer) {
    return signalNamed(name).connect(std::move(observer));
}

void postNotification(std::string_view name) {
    signalNamed(name).emit();
}

} // namespace engine
