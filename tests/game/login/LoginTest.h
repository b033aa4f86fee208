// The fixture of the login screens' tests.
#pragma once

#include "devserver/features/Publisher.h"
#include "game/common/DialogCommon.h"
#include "hosts/desktop/Shell.h"
#include "tests/support/GameTest.h"
#include "tests/support/TempFolder.h"
#include "util/CommonTexts.h"

#include <string>
#include <vector>

class LoginTest : public GameTest {
protected:
    devserver::Publisher& publisher() { return server().feature<devserver::Publisher>(); }
    // A reference to the configuration that the server publishes, so a test edits it in place,
    // before the start.
    devserver::Configuration& configuration() { return publisher().configuration(); }

    // The default argument is evaluated in the calling test, so waitUntil is handed that line and
    // not this one.
    bool waitForText(int id, Where where = Where::current()) {
        return waitUntil([&] { return findText(clientText(id)) != nullptr; }, kWaitSeconds, where);
    }

    bool waitForWindow(ModuleID id, Where where = Where::current()) {
        return waitUntil([&] { return isOpen(id); }, kWaitSeconds, where);
    }

    // Waits for it, and forgets it and all before it.
    bool waitForToast(int id, Where where = Where::current()) {
        // Looks only at the newest toast. One that is followed by another between two polls is
        // missed.
        const bool shown = waitUntil([&] { return !toasts().empty() && toasts().back() == clientText(id); }, 5, where);
        forgetToastsAndSounds();
        return shown;
    }

    // Every call to the shell in order, copied as text because the observer gets only a view.
    std::vector<std::string> shellCalls;

private:
    // Declared after the list it fills, so it is destroyed first and no call can reach a dead
    // list.
    engine::Subscription m_shellObserver =
        desktop::Shell::instance().observeCalls([this](std::string_view call) { shellCalls.emplace_back(call); });
};
