// Every window of the game opens with the veteran's data in it, over the town or, for the sign-in windows, over the
// start screen, and closes again. The gallery gets a picture of each.
#include "devserver/core/Accounts.h"
#include "scene/ModuleManager.h"
#include "scene/ModuleRegistry.h"
#include "tests/support/GameTest.h"

#include <fmt/format.h>

#include <tuple>
#include <vector>

namespace {

std::vector<ModuleID> windowIds() {
    std::vector<ModuleID> ids;
    for (int id = MODULE_BACKPACK; id <= MODULE_SHOW_STAR; ++id) {
        if (id != MODULE_OPERATION)
            ids.push_back(ModuleID(id));
    }
    return ids;
}

struct ScreenSize {
    int width;
    int height;
};
constexpr ScreenSize kSizes[] = {{960, 640}, {1280, 720}};

class EveryWindowTest : public GameTest, public testing::WithParamInterface<std::tuple<ModuleID, ScreenSize>> {};

TEST_P(EveryWindowTest, OpensWithDataAndCloses) {
    const auto [id, size] = GetParam();
    ASSERT_NE(ModuleRegistry::find(id), nullptr) << "window " << int{id} << " has no class";
    const LaunchOptions options{.width = size.width, .height = size.height};
    if (id == MODULE_LOGIN || id == MODULE_SER_CHOSE)
        startAs(devserver::kVeteranAccount, options);
    else
        enterTown(veteran(), options);

    ASSERT_NE(open(id), nullptr);
    screenshot(fmt::format("every_window_{:02}_{}x{}", int{id}, size.width, size.height));
    ModuleManager::getSingleton()->closeModule(id);
    settle();
    EXPECT_FALSE(isOpen(id));
}

std::string testName(const testing::TestParamInfo<std::tuple<ModuleID, ScreenSize>>& info) {
    const ScreenSize size = std::get<ScreenSize>(info.param);
    return fmt::format("{}_{}x{}", ModuleRegistry::nameOf(std::get<ModuleID>(info.param)), size.width, size.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindowTest,
                         testing::Combine(testing::ValuesIn(windowIds()), testing::ValuesIn(kSizes)), testName);

} // namespace
