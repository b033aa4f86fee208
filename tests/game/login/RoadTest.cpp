// From the launch to the town and back again, with all that lies on the way.
#include "app/GameSceneManager.h"
#include "app/Intent.h"
#include "app/SceneID.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Stages.h"
#include "engine/io/FileSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/backpack/Backpack.h"
#include "game/city/CityViews.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicMap/LogicMap.h"
#include "net/Connection.h"
#include "tests/game/login/LoginTest.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/WorldTest.h"
#include "tests/support/ZipBytes.h"
#include "util/md5.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

constexpr const char* kPackage = "ground.zip";
// Of the machine's time, for what the store's time-outs decide. Ten stalled attempts would take longer.
constexpr std::chrono::seconds kLongestWait{90};

std::string listEntry(std::string_view name, std::string_view url, const std::string& bytes) {
    return fmt::format(R"(<res name="{}" url="{}" md5="{}" size="{}"/>)", name, url, MD5String(bytes), bytes.size());
}

std::string withPageRenamed(const std::string& file, std::string_view folder = "map/1/") {
    std::string text = engine::readFile("content/" + file).value();
    StringUtil::replaceStr(text, std::string(folder) + "ground", "map/99/ground");
    return text;
}

class RoadTest : public LoginTest {
protected:
    // New tables, which give the town a ground that only the store has. Returns the size of that package.
    std::size_t publishUpdate(std::string_view folder = "map/1/") {
        const std::string tables = zipBytes({{"csv/res_scene.csv", withPageRenamed("csv/res_scene.csv", folder)}});
        const std::string ground = std::string(folder) + "ground";
        const std::string package = zipBytes({{"map/99/ground.plist", withPageRenamed(ground + ".plist", folder)},
                                              {"map/99/ground.png", *engine::readFile("content/" + ground + ".png")}});
        const std::string list = "<root>" + listEntry("map/99/ground", kPackage, package) + "</root>";
        configuration().versionFile = "version24.xml";
        publisher().publish("versions/version24.xml", "<root>" + listEntry("csv", "11.zip", tables) +
                                                          listEntry("down", "down.xml", list) + "</root>");
        publisher().publish("csv/11.zip", tables);
        publisher().publish("res/down.xml", list);
        publisher().publish(std::string("res/") + kPackage, package);
        server().web().cut("11.zip", tables.size() * 2 / 3);
        return package.size();
    }

    std::vector<std::string> fetchedFiles() {
        std::vector<std::string> files = server().web().requestedPaths();
        std::erase_if(files, [](const std::string& path) { return !path.starts_with("/android/"); });
        return files;
    }

    // The store's time-outs are the machine's, not the game's.
    bool waitUntilWithin(std::chrono::seconds most, const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + most;
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            step(1);
        }
        return condition();
    }

    long fetchesOf(std::string_view file) {
        return std::ranges::count_if(fetchedFiles(), [&](const auto& path) { return path.ends_with(file); });
    }

    void expectPlayedFromTheContentWhenItsDownloadFails(const std::function<void()>& fault);

    void answerNoticeAndSignInAgain(int text) {
        waitForText(text);
        tap(DialogCommon::kMiddleButton);
        waitForScene(kGameLoginScene);
        server().web().clearLog();
        waitForWindow(MODULE_ROLE_CHOSE);
    }
};

TEST_F(RoadTest, AnUpdateChangesTheTownWhoseMissingPageIsFetchedOnTheWay) {
    const std::size_t packageSize = publishUpdate();
    server().web().stall(kPackage, packageSize / 2 + 10);
    enterGame(veteran());
    waitUntil([&] { return findText(clientText(60072) + "50%)") != nullptr; });
    screenshot("loading-download");
    server().web().restore(kPackage);
    waitForScene(kCityScene);
    stepSeconds(1.5f); // once the town has faded in
    screenshot("town-updated");
    EXPECT_TRUE(engine::SpriteFrameCache::instance().find("map/99/ground.png"));
    EXPECT_THAT(fetchedFiles(), ElementsAre(EndsWith("version24.xml"), EndsWith("11.zip"), EndsWith("11.zip"),
                                            EndsWith("down.xml"), EndsWith(kPackage)));

    server().dropConnections();
    answerNoticeAndSignInAgain(60002);
    enterTown(veteran());
    EXPECT_THAT(fetchedFiles(), ElementsAre(EndsWith("version24.xml")));
}

TEST_F(RoadTest, AnUpdatedItemNameIsWhatTheBagShowsAndStaysSo) {
    constexpr int kPotion = 1;
    std::string items = engine::readFile("content/csv/item.csv").value();
    StringUtil::replaceStr(items, "Minor Stamina Potion", "Small Stamina Draught");
    const std::string tables = zipBytes({{"csv/item.csv", items}});
    configuration().versionFile = "version24.xml";
    const std::string noPackages = "<root></root>";
    publisher().publish("versions/version24.xml", "<root>" + listEntry("csv", "11.zip", tables) +
                                                      listEntry("down", "down.xml", noPackages) + "</root>");
    publisher().publish("csv/11.zip", tables);
    publisher().publish("res/down.xml", noPackages);
    devserver::Belongings& owned = devserver::Bag::of(veteran());
    owned.items.clear();
    server().feature<devserver::Bag>().give(veteran(), PropStack{.kind = kPropsItem, .typeId = kPotion, .count = 3});

    const auto showPotion = [&] {
        enterTown(veteran());
        open(MODULE_BACKPACK);
        tap(Backpack::kCurrentTab);
        tap(Backpack::kItemTab);
        tapItem(Backpack::kGrid, 0);
        return findText("Small Stamina Draught") != nullptr;
    };
    EXPECT_TRUE(showPotion());
    screenshot("bag_updated_name");
    EXPECT_THAT(fetchedFiles(), ElementsAre(EndsWith("version24.xml"), EndsWith("11.zip"), EndsWith("down.xml")));

    server().dropConnections();
    answerNoticeAndSignInAgain(60002);
    EXPECT_TRUE(showPotion());
    EXPECT_THAT(fetchedFiles(), ElementsAre(EndsWith("version24.xml")));
    // What the next launch reads first.
    EXPECT_THAT(engine::FileSystem::instance().read("csv/item.csv").value_or(""), HasSubstr("Small Stamina Draught"));
}

TEST_F(RoadTest, APageThatTheStoreLacksEndsTheSessionAndIsFetchedNextTime) {
    publishUpdate();
    server().web().fail(kPackage, devserver::kHttpNotFound);
    enterGame(veteran());
    answerNoticeAndSignInAgain(60002);

    server().web().restore(kPackage);
    enterTown(veteran());
    EXPECT_TRUE(engine::SpriteFrameCache::instance().find("map/99/ground.png"));
}

// A store that sends the headers of a page and then nothing is given up on after one wait of the read time-out.
TEST_F(RoadTest, APageThatStallsIsGivenUpOnInSecondsAndEndsTheSessionWhenTheContentLacksIt) {
    constexpr std::chrono::seconds kWellUnderAMinute{30};
    publishUpdate();
    server().web().stall(kPackage, 0);
    ASSERT_TRUE(enterGame(veteran()));
    ASSERT_TRUE(waitUntilWithin(kLongestWait,
                                [] { return GameSceneManager::getInstance()->getRunningSceneID() == kLoadMapScene; }));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitUntilWithin(kLongestWait, [&] { return findText(clientText(60002)) != nullptr; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, kWellUnderAMinute);
    EXPECT_EQ(fetchesOf(kPackage), 1);
    screenshot("loading-page-stalled");

    server().web().restore(kPackage);
    answerNoticeAndSignInAgain(60002);
    enterTown(veteran());
    EXPECT_TRUE(engine::SpriteFrameCache::instance().find("map/99/ground.png"));
}

TEST_F(RoadTest, APageThatTheContentShipsIsPlayedFromThereWhenItsDownloadFailsAndFetchedAgainNextTime) {
    expectPlayedFromTheContentWhenItsDownloadFails([&] { server().web().fail(kPackage, devserver::kHttpNotFound); });
}

TEST_F(RoadTest, APageThatTheContentShipsIsPlayedFromThereWhenItsDownloadStalls) {
    expectPlayedFromTheContentWhenItsDownloadFails([&] {
        publisher().publish(std::string("res/") + kPackage, "newer bytes");
        server().web().stall(kPackage, 0);
    });
}

void RoadTest::expectPlayedFromTheContentWhenItsDownloadFails(const std::function<void()>& fault) {
    constexpr const char* kTownPage = "map/1/ground";
    // This device fetched the page once, at a size that the store has since changed.
    writableFolder().write("files/down.xml", "<root>" + listEntry(kTownPage, kPackage, "older") + "</root>");
    const std::string tables = zipBytes({{"csv/item.csv", engine::readFile("content/csv/item.csv").value()}});
    const std::string list = "<root>" + listEntry(kTownPage, kPackage, "newer bytes") + "</root>";
    configuration().versionFile = "version24.xml";
    publisher().publish("versions/version24.xml", "<root>" + listEntry("csv", "11.zip", tables) +
                                                      listEntry("down", "down.xml", list) + "</root>");
    publisher().publish("csv/11.zip", tables);
    publisher().publish("res/down.xml", list);
    fault();

    ASSERT_TRUE(enterGame(veteran()));
    ASSERT_TRUE(waitUntilWithin(kLongestWait,
                                [] { return GameSceneManager::getInstance()->getRunningSceneID() == kCityScene; }));
    settle();
    scene().getViewById(city::kCover)->setVisible(false, false);
    EXPECT_GT(fetchesOf(kPackage), 0);
    EXPECT_TRUE(engine::SpriteFrameCache::instance().find("map/1/ground.png"));
    screenshot("town-from-packaged-page");

    server().dropConnections();
    answerNoticeAndSignInAgain(60002);
    ASSERT_TRUE(enterGame(veteran()));
    ASSERT_TRUE(waitUntilWithin(kLongestWait,
                                [] { return GameSceneManager::getInstance()->getRunningSceneID() == kCityScene; }));
    EXPECT_GT(fetchesOf(kPackage), 0) << "fetched again";
    EXPECT_EQ(GameSceneManager::getInstance()->getRunningSceneID(), kCityScene);
}

TEST_F(RoadTest, AStageLeftForAScreenWhosePageTheStoreLacksEndsInTownNextTime) {
    constexpr int kStage = 20011;
    constexpr int kStageScreen = 10012; // the stages' portal, whose ground only the store has
    publishUpdate("map/2/");
    server().web().fail(kPackage, devserver::kHttpNotFound);
    enterTown(veteran());
    ASSERT_EQ(LogicMap::getSingleton()->getScreenId(), 10011);
    veteran().position = {kStageScreen, 1950, 125};
    ASSERT_EQ(server().feature<devserver::Stages>().enter(veteran(), kStage), kResultOk);
    ASSERT_TRUE(waitForScene(kLandBattleScene));
    stepSeconds(1);
    pressBack();
    tap(DialogCommon::kRightButton);
    if (findText(clientText(40233))) { // loot left behind
        tap(DialogCommon::kRightButton);
    }
    ASSERT_TRUE(waitForText(60002)) << "the loading scene gives up on the missing page";
    answerNoticeAndSignInAgain(60002);

    server().web().restore(kPackage);
    enterTown(veteran());
    settle();
    screenshot("town-after-failed-download");
    EXPECT_EQ(LogicMap::getSingleton()->getScreenId(), kStageScreen);
    EXPECT_EQ(GameSceneManager::getInstance()->getRunningSceneID(), kCityScene);
    EXPECT_EQ(findText(clientText(10048)), nullptr) << "the stage's leave question stays behind";
    EXPECT_TRUE(engine::SpriteFrameCache::instance().find("map/99/ground.png"));
}

TEST_F(RoadTest, TablesLeftHalfUnpackedByAKillAreRemovedAtTheNextStart) {
    writableFolder().write("resource.new/csv/item.csv", "1,Half an item\n");
    writableFolder().write("resource.new/csv/map/deeper.csv", "half");
    ASSERT_TRUE(signIn(veteran().account()));
    EXPECT_FALSE(std::filesystem::exists(writableFolder().path("resource.new")));
    EXPECT_THAT(engine::FileSystem::instance().read("csv/item.csv").value_or(""), testing::Not(HasSubstr("Half")));
}

TEST_F(RoadTest, ALoginElsewhereSignsThePlayerOut) {
    enterTown(veteran());
    ScriptedClient elsewhere(server());
    elsewhere.logIn(veteran().account());
    answerNoticeAndSignInAgain(60001);
}

TEST_F(RoadTest, LeavingTheGameOpensTheRoleChoiceWithoutANewLogin) {
    devserver::Role& second = server().accounts().createRole(veteran().account(), "Mira", kCareerThird);
    enterTown(veteran());
    server().log().clear();
    LogicLogin::getSingleton()->requestExitGame();
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kRoleChanged);
    GameSceneManager::getInstance()->startScene(kLoadMapScene, Intent::create());
    waitForScene(kGameLoginScene);
    screenshot("role-choice-again");
    enterTown(second);
    EXPECT_THAT(server().log().ids(), testing::Not(testing::Contains(3)));
}

using ReconnectionTest = WorldTest;

TEST_F(ReconnectionTest, AFightGoesOnOverANewConnection) {
    enterTown(veteran());
    enterBattle(firstStageScreen());
    server().dropConnections();
    waitUntil([&] { return findText(clientText(60078)) != nullptr; });
    server().log().clear();
    tap(DialogCommon::kRightButton);
    waitUntil([&] { return LogicLogin::getSingleton()->isInGame() && !hasDialog(); });
    std::vector<MessageId> ids = server().log().ids();
    ids.resize(6);
    EXPECT_THAT(ids, ElementsAre(3, 24, 31, 16, 17, 18));

    const float before = hero().getPositionX();
    walk({1, 0}, 1.5f);
    EXPECT_GT(hero().getPositionX(), before);
    EXPECT_FALSE(requests<MSG_OBJECT_MOVE>().empty());
}

TEST_F(ReconnectionTest, ALossAsTheLoadingHandsOverIsAskedAboutInTheFight) {
    enterTown(veteran());
    push(MSG_ROLE_ABOUT_TO_ENTER_AREA{.areaId = firstStageScreen() / 10});
    push(MSG_LOAD_MAP{.position = {firstStageScreen(), 300, 120}});
    waitForScene(kLoadMapScene);
    bool lost = false;
    Subscriptions subscriptions;
    subscriptions.add(GlobalEventSet::getSingleton(), GlobalEventSet::kScenePaused, [&] {
        // As the connection finds a loss: the loading scene has stopped listening, and the fight not yet begun to.
        if (!std::exchange(lost, true)) {
            Connection::getInstance()->shutDown();
            LogicLogin::getSingleton()->notifyDisConnected();
        }
    });
    waitForScene(kLandBattleScene);
    waitUntil([&] { return findText(clientText(60078)) != nullptr; });
    tap(DialogCommon::kRightButton);
    waitUntil([&] { return LogicLogin::getSingleton()->isInGame() && !hasDialog(); });
}

} // namespace
