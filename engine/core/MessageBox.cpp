/*
 * Reports a fault by writing it to the log as an error and then emitting it to the box observers,
 * so observers of the log hear of it first.
 */
#include "engine/core/MessageBox.h"

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/SharedSignal.h"

#include <utility>

namespace engine {
namespace {

auto& boxShown() {
    static Immortal<SharedSignal<std::string_view, std::string_view>> signal;
    return *signal;
}

} // namespace

void showMessageBox(std::string_view title, std::string_view text) {
    logError("{}: {}", title, text);
    boxShown().emit(title, text);
}

Subscription observeMessageBoxes(std::function<void(std::string_view, std::string_view)> observer) {
    return boxShown().connect(std::move(observer));
}

} // namespace engine
