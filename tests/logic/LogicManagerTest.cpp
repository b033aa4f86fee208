/*
 * Takes three small modules from creation to deletion and reads the order of the calls from one
 * string, to which each call adds a mark and the module's name. The third is made by the first
 * getSingleton, after init, yet still gets its own init.
 */
#include "logic/LogicManager.h"

#include "engine/core/MessageBox.h"
#include "logic/GlobalEventSet.h"
#include "logic/Logic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string steps;

template <char Name, template <class> class Kind>
struct Module : Kind<Module<Name, Kind>> {
    ~Module() override { steps += {'~', Name}; }
    void init() override { steps += {'i', Name}; }
    void reset() override { steps += {'r', Name}; }
    void destory() override { steps += {'d', Name}; }
};

TEST(LogicManagerTest, ModulesGoThroughEachStepInTheirOrderOfCreation) {
    using First = Module<'A', LogicNet>;
    using Lazy = Module<'C', LogicHalf>;
    GlobalEventSet globalEvents;
    LogicManager manager;
    new First();
    new Module<'B', LogicManual>();

    manager.init();
    EXPECT_EQ(Lazy::getSingleton(), Lazy::getSingleton());
    globalEvents.fireEvent(GlobalEventSet::kRoleChanged);
    manager.destory();
    EXPECT_EQ(steps, "iAiBiC"
                     "rArBrC"
                     "dAdBdC"
                     "~A~B~C");

    // The manager has deleted the modules, so this getSingleton shows one message box and returns
    // null.
    int boxes = 0;
    const auto observer = engine::observeMessageBoxes([&](auto, auto) { ++boxes; });
    EXPECT_EQ(First::getSingleton(), nullptr);
    EXPECT_EQ(boxes, 1);
}

} // namespace
