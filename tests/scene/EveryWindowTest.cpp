// Every window of the game opens with the veteran's data in it, over the town or, for the sign-in windows, over the
// start screen, and closes again. The gallery gets a picture of each.
#include "devserver/core/Accounts.h"
#include "scene/ModuleManager.h"
#include "scene/ModuleRegistry.h"
#include "tests/support/GameTest.h"

#include <fmt/format.h>

#include <vector>

namespace {

// TODO(LogicGuide): walk MODULE_GUIDE and MODULE_FIRSTPLAY too.
std::vector<ModuleID> windowIds() {
    std::vector<ModuleID> ids;
    for (int id = MODULE_BACKPACK; id <= MODULE_SHOW_STAR; ++id) {
        if (id != MODULE_OPERATION && id != MODULE_GUIDE && id != MODULE_FIRSTPLAY)
            ids.push_back(ModuleID(id));
    }
    return ids;
}

class EveryWindowTest : public GameTest, public testing::WithParamInterface<ModuleID> {};

TEST_P(EveryWindowTest, OpensWithDataAndCloses) {
    const ModuleID id = GetParam();
    ASSERT_NE(ModuleRegistry::find(id), nullptr) << "window " << int{id} << " has no class";
    if (id == MODULE_LOGIN || id == MODULE_SER_CHOSE)
        startAs(devserver::kVeteranAccount);
    else
        enterTown(veteran());

    ASSERT_NE(open(id), nullptr);
    screenshot(fmt::format("every_window_{:02}", int{id}));
    ModuleManager::getSingleton()->closeModule(id);
    settle();
    EXPECT_FALSE(isOpen(id));
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowTest, testing::ValuesIn(windowIds()),
                         [](const auto& info) { return std::string(ModuleRegistry::nameOf(info.param)); });

} // namespace
