/*
 * Opens, closes and reopens windows through the ModuleManager and checks both what is on screen
 * and the order in which the windows learn of it. The windows are SampleWindow objects, registered
 * by start() under three of the game's module ids, so each test calls start() before it opens one.
 * They write their events to a shared journal that the tests compare as text. Later tests cover
 * scene switches, the back key's order of precedence and the return to the first scene after a
 * lost connection.
 */
#include "app/ui/base/ContainerView.h"
#include "game/common/GameWindow.h"
#include "logic/GlobalEventSet.h"
#include "scene/BaseScene.h"
#include "scene/ModuleManager.h"
#include "tests/support/GameTest.h"

#include <fmt/format.h>

using testing::Contains;
using testing::ElementsAre;

namespace {

constexpr int kLayout = 10000202;
constexpr int kRowLayout = 10000200;
// These values must agree with the id attributes in the layouts below. 99 belongs to the view that
// the size test lays beneath the window.
enum ViewId { kClose = 1, kAllTab = 2, kGearTab = 3, kList = 4, kGold = 5, kRowName = 6, kBeneath = 99 };

constexpr std::string_view kWindowXml = R"(
<GravityLayout style="screen">
  <GravityLayout style="window">
    <Stub layout="layout/stub/window_frame.xml"/>
    <GravityLayout style="content">
      <LinearLayout orientation="horizontal" gravity="left_top">
        <TextView id="2" style="tab" text="All"/>
        <TextView id="3" style="tab" text="Gear" margin_left="6"/>
      </LinearLayout>
      <FrameLayout style="inset" width="match_parent" height="match_parent" margin="52,0,58,0">
        <VerticalList id="4" style="list" margin="8,8,8,8"/>
      </FrameLayout>
      <View style="gold" gravity="left_bottom" margin_bottom="8" action="anim/bob.xml"/>
      <TextView id="5" style="body" height="48" gravity="left_bottom" margin_left="38"/>
      <TextView style="primary" gravity="right_bottom" text="Bulk sell"/>
    </GravityLayout>
    <TextView style="title" text="Backpack"/>
    <View id="1" style="close"/>
  </GravityLayout>
</GravityLayout>)";
constexpr std::string_view kRowXml = R"(
<GravityLayout style="row" width="match_parent" height="64">
  <TextView id="6" style="body" gravity="left_center" margin_left="20"/>
</GravityLayout>)";

// Kept outside the windows, because the entry for a deletion is written by the destructor and read
// when the window is gone.
std::vector<std::string> journal;

class SampleWindow : public GameWindow {
public:
    SampleWindow() : GameWindow(kLayout) {
        // A window opened over the pet window appears at full size at once, which the test of
        // skipped animations relies on.
        m_noAnimationOver = {MODULE_PET};
        closeOnTap(kClose);
        onTap(kAllTab, [this] { showTab(kAllTab); });
        onTap(kGearTab, [this] { showTab(kGearTab); });
        // The row count is a function that reads m_tab when asked, so a change of tab needs only a
        // refresh: 20 rows under All, 2 under Gear.
        setItems(
            kList, kRowLayout, [this] { return m_tab == kAllTab ? 20 : 2; },
            [](Views row, int position) { row.setText(kRowName, fmt::format("Relic {}", position)); });
        // Shows the tapped position in the gold text, where a test can read which row was hit.
        onItemTap(kList, [this](int position) { setNumber(kGold, position); });
        setText(kGold, "128,450");
        showTab(kAllTab);
    }
    // The base class is still intact while this body runs, so the module id can still be read for
    // the entry.
    ~SampleWindow() override { note("deleted"); }

    void onOpen() override { note("open"); }
    void onClose() override { note("close"); }
    void update(float) override {
        // Empties the member before the call, so the action runs once and may set a successor. It
        // runs from a local, because it may itself destroy windows, this one included.
        if (const auto action = std::exchange(onNextUpdate, nullptr)) {
            action();
        }
    }

    std::function<void()> onNextUpdate;

private:
    // The tab is stored before the refresh, since the list's row count depends on it.
    void showTab(ViewId tab) {
        m_tab = tab;
        selectOnly({kAllTab, kGearTab}, tab);
        refreshList(kList);
    }
    // Writes the id as a number: the backpack's opening reads "1 open".
    void note(std::string_view event) const { journal.push_back(fmt::format("{} {}", int{getModuleID()}, event)); }

    ViewId m_tab = kAllTab;
};

class WindowsTest : public GameTest {
protected:
    void start(const LaunchOptions& options = {}) {
        addContent("layout/test/layout.xml", kWindowXml);
        addContent("layout/test/item.xml", kRowXml);
        for (const ModuleID id : {MODULE_BACKPACK, MODULE_MAIL, MODULE_PET}) {
            // The object lasts for one pass of the loop, but the registration remains: the tests
            // open windows by these ids long after.
            const ModuleRegistration<SampleWindow> registration(id);
        }
        launch(options);
    }

    static ModuleManager& windows() { return *ModuleManager::getSingleton(); }
    // The cast to a reference throws if the running scene is of another type, so a test can't go
    // on with the wrong one.
    BaseScene& baseScene() { return dynamic_cast<BaseScene&>(scene()); }
};

class WindowSizeTest : public WindowsTest, public testing::WithParamInterface<LaunchOptions> {};

TEST_P(WindowSizeTest, AWindowPopsInOverItsDimBlocksTapsAndClosesByTheBackKey) {
    // A point outside the window, where only its dim covers the view beneath.
    constexpr engine::Point kCorner{2, 2};
    start(GetParam());
    int tapsBeneath = 0;
    show(R"(<View id="99" width="match_parent" height="match_parent" background="color_layer:ff6090c0"/>)")
        .onTap(kBeneath, [&] { ++tapsBeneath; });

    windows().openModule(MODULE_BACKPACK);
    step();
    EXPECT_LT(window(MODULE_BACKPACK).root()->getNode()->getScale(), 0.7f);
    // The dim hasn't set in after one frame, so the blue of the view beneath is still the full
    // 192.
    EXPECT_EQ(pixelAt(kCorner).b, 0xc0);
    screenshot(fmt::format("window_{}x{}", GetParam().width, GetParam().height));
    // The dim now lets a third of the colour through: 192 / 3 = 64, give or take 4.
    EXPECT_NEAR(pixelAt(kCorner).b, 0xc0 / 3, 4);
    // The check for 0 taps further down covers this tap on the dim as well as the one made during
    // closing.
    tapAt(kCorner);

    tapItem(kList, 3);
    EXPECT_EQ(textOf(kGold), "3");
    tapText("Gear");
    step(2);
    EXPECT_THAT(texts(Views(view(kList))), ElementsAre("Relic 0", "Relic 1"));

    pressBack();
    tapAt(kCorner);
    EXPECT_EQ(tapsBeneath, 0) << "no view takes touches while a window closes";
    settle();
    tapAt(kCorner);
    EXPECT_EQ(tapsBeneath, 1);
    EXPECT_THAT(journal, ElementsAre("1 open", "1 close", "1 deleted"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizeTest,
                         testing::Values(LaunchOptions{}, LaunchOptions{.width = 1280, .height = 720},
                                         LaunchOptions{.width = 1920, .height = 1080}));

TEST_F(WindowsTest, ReopeningRaisesAWindowEvenWhileItCloses) {
    start();
    ModuleBase* bag = open(MODULE_BACKPACK);
    open(MODULE_MAIL);
    bag->close();
    // Stops partway through the closing animation. Opening must then give back the same object at
    // full size and on top, so that the back key takes it and not the mail window.
    stepSeconds(0.2f);
    EXPECT_EQ(open(MODULE_BACKPACK), bag);
    EXPECT_EQ(bag->getModuleView()->getNode()->getScale(), 1);
    pressBack();
    EXPECT_FALSE(isOpen(MODULE_BACKPACK));
    EXPECT_TRUE(isOpen(MODULE_MAIL));
}

TEST_F(WindowsTest, SomeOpeningsAndClosingsSkipTheAnimation) {
    start();
    open(MODULE_MAIL);
    // With the flag set, the mail window counts as closed at once, and a frame later its object
    // can no longer be found.
    windows().openModule(MODULE_PET, true);
    EXPECT_FALSE(isOpen(MODULE_MAIL));
    windows().openModule(MODULE_BACKPACK);
    // Read without a frame in between: an animated opening would still be small here.
    EXPECT_EQ(window(MODULE_BACKPACK).root()->getNode()->getScale(), 1);
    step();
    EXPECT_EQ(windows().findModule(MODULE_MAIL), nullptr);

    windows().closeModule(MODULE_PET);
    step();
    windows().closeAll();
    step();
    EXPECT_EQ(windows().findModule(MODULE_BACKPACK), nullptr);
    // The flag is static and thus shared by all container views. Left off by a closing without
    // animation, it would block touches everywhere.
    EXPECT_TRUE(ContainerView::s_touchEnable);
}

TEST_F(WindowsTest, AWindowOpenedDuringTheUpdateCountsAsOpen) {
    start();
    auto* bag = windows().openModule<SampleWindow>(MODULE_BACKPACK);
    bag->onNextUpdate = [] {
        // A window opened in the middle of an update must be found by the second call. That call
        // returns the same object but still announces an opening, hence "59 open" twice in the
        // journal.
        EXPECT_EQ(windows().openModule(MODULE_PET), windows().openModule(MODULE_PET));
        windows().closeModule(MODULE_PET);
    };
    step(2);
    EXPECT_THAT(journal, ElementsAre("1 open", "59 open", "59 open", "59 close", "59 deleted"));

    journal.clear();
    bag->onNextUpdate = [] {
        windows().openModule(MODULE_MAIL);
        // Takes down every window without a "close" entry, the one just opened included. The
        // manager must remain usable, as the mail window opened afterwards shows.
        windows().destory();
    };
    step(2);
    EXPECT_THAT(journal, ElementsAre("17 open", "17 deleted", "1 deleted"));
    open(MODULE_MAIL);
    tap(kClose);
    EXPECT_FALSE(isOpen(MODULE_MAIL));
}

TEST_F(WindowsTest, ASceneSwitchHidesWindowsAndLeavesThemOpen) {
    start();
    open(MODULE_BACKPACK);
    scene().startScene(kBlankScene);
    step();
    EXPECT_TRUE(isOpen(MODULE_BACKPACK));
    EXPECT_FALSE(isShown(window(MODULE_BACKPACK).root()));
    // Opening a window that is already open brings it back into view in the new scene.
    open(MODULE_BACKPACK);
    EXPECT_TRUE(isShown(window(MODULE_BACKPACK).root()));
}

TEST_F(WindowsTest, NamesAndIdsWithoutAWindow) {
    start();
    EXPECT_EQ(ModuleManager::getModuleID("MODULE_EFFCET_GAMEWIN"), 61);
    EXPECT_EQ(ModuleManager::getModuleID("MODULE_NOTHING"), MODULE_NULL);
    EXPECT_EQ(ModuleManager::getModuleName(94), "MODULE_SHOW_STAR");
    // 94 is still a known id, while 95 falls back to the null name.
    EXPECT_EQ(ModuleManager::getModuleName(95), "MODULE_NULL");
    // Announced before the call that causes it. An id without a class yields null instead of a
    // window.
    expectError("window 63 has no class");
    EXPECT_EQ(open(MODULE_OPERATION), nullptr);
}

TEST_F(WindowsTest, TheBackKeyGoesToTheDialogThenTheWindowThenAsksToExit) {
    start();
    open(MODULE_BACKPACK);
    ask({.message = "Sure?"});
    // The first key takes the dialog. The second follows so soon that it must not reach the window
    // underneath.
    scene().backKeyClicked();
    stepSeconds(0.32f);
    pressBack();
    EXPECT_FALSE(hasDialog());
    EXPECT_TRUE(isOpen(MODULE_BACKPACK)) << "two keys in quick succession act once";
    pressBack();
    EXPECT_FALSE(isOpen(MODULE_BACKPACK));
    settle();

    pressBack();
    EXPECT_THAT(texts(), Contains("Leave Quelmarch?"));
    screenshot("dialog_exit");
    // Cancelling must leave the game running, so that the question can be asked again and
    // confirmed.
    tapText("Cancel");
    settle();
    pressBack();
    tapText("Confirm");
    EXPECT_FALSE(isRunning());
}

TEST_F(WindowsTest, ALostConnectionLeadsBackToTheFirstScene) {
    start();
    int resets = 0;
    Subscriptions subscriptions;
    subscriptions.add(GlobalEventSet::getSingleton(), GlobalEventSet::kRoleChanged, [&] { ++resets; });
    const std::pair<void (BaseScene::*)(), std::string_view> cases[] = {
        {&BaseScene::onDisconnect, "OK"}, {&BaseScene::onForceOffline, "OK"}, {&BaseScene::onReconnectQuery, "Cancel"}};
    for (const auto& [event, button] : cases) {
        // The scene is looked up afresh on each pass, because the case before has replaced it. The
        // call puts up the spinner that must be gone at the end.
        baseScene().onTransmitting();
        (baseScene().*event)();
        settle();
        pressBack();
        ASSERT_TRUE(hasDialog()) << "the back key would leave the player in a world that no longer answers";
        tapText(button);
        EXPECT_FALSE(hasDialog()) << "a new scene has no spinner";
    }
    // One reset of the role for each of the three cases.
    EXPECT_EQ(resets, 3);
}

} // namespace
