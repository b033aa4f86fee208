/*
 * Plays the game against a development server in the same process and takes a role from the login
 * scene into the town. The entry calls build on one another: enterTown uses enterGame, which uses
 * signIn, which launches through startAs if need be. beforeFrame moves the server on with the
 * game's frames and first lets open transfers finish. Unless a test allows them, pop-ups, the
 * guide and first-play tips are marked as seen, so that they do not cover what is tapped.
 */
#include "tests/support/OnlineGame.h"

#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "app/ui/base/View.h"
#include "data/Tables.h"
#include "data/records/GuideRecords.h"
#include "devserver/features/Publisher.h"
#include "engine/io/Settings.h"
#include "engine/net/TaskQueue.h"
#include "game/city/CityPopUps.h"
#include "game/city/CityViews.h"
#include "game/city/SlotMarks.h"
#include "game/login/RoleChose.h"
#include "hosts/desktop/Shell.h"
#include "logic/logicGuide/LogicFirstPlay.h"
#include "logic/logicGuide/UserGuideXml.h"
#include "logic/logicLogin/LogicLogin.h"
#include "platform/PlatformURL.h"
#include "tests/support/HeadlessState.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Real time, not game time: it keeps the wait for a transfer from using a whole processor core.
constexpr std::chrono::microseconds kPollInterval{100};
// Real time for each frame of a stalled download, in which the client takes in what has been sent.
constexpr std::chrono::milliseconds kStalledFrameTime{2};

int rowOf(const devserver::Role& role) {
    const LogicLogin* login = LogicLogin::getSingleton();
    const RoleListInfo* entry = login->getSummaryByRoleID(role.id());
    // The entry points into the role list's own array, so subtracting the start gives its row. A
    // role missing from the list gives -1.
    return entry ? static_cast<int>(entry - login->getRoleList().data()) : -1;
}

void countPopUpsAsSeen() {
    // This replaces the whole progress, so fields not named here go back to their defaults. The
    // overload for a role therefore calls this first and adds its own marks afterwards.
    CityPopUps::progress() = {.newsClosed = true, .firstRecharge = true, .monthCard = true};
    engine::Settings::instance().setBool(CityPopUps::kLivenessShownKey, true);
}

void countPopUpsAsSeen(const devserver::Role& role) {
    countPopUpsAsSeen();
    CityPopUps::progress().firstArrival = true;
    CityPopUps::progress().signInRoles.insert(role.id());
    UserGuideXml::getInstance()->markGemGuide(role.id(), true);
}

void countFirstPlayTipsAsSeen(const devserver::Role& role) {
    for (const auto& tips : allRows<CDatasetCfg_firstplayData>()) {
        if (const auto trigger = LogicFirstPlay::triggerOf(tips)) {
            // Tips are marked under the account's id, while the gem guide and the skipped guide go
            // by the role's id.
            UserGuideXml::getInstance()->markHasOpened(role.account().id, trigger->windowId, trigger->value);
        }
    }
}

View* findSlot(const GameScene& scene, ModuleID id) {
    for (const NS_Toggle::SlotGroup& group : NS_Toggle::kSlotGroups) {
        for (int slot = group.first; slot <= group.last; ++slot) {
            // A slot's tag holds the id of the module that its button opens. Slots that the scene
            // lacks are passed over.
            if (View* view = scene.getViewById(slot); view && view->getTag() == id) {
                return view;
            }
        }
    }
    return nullptr;
}

// As the guide's skip button leaves it.
void countGuideAsSkipped(const devserver::Role& role) {
    UserGuideXml* saved = UserGuideXml::getInstance();
    // Guide progress that is already saved is left alone, so a role partway through keeps its
    // place.
    if (stGuideInfo info; !saved->getNodeInfoForKey(role.id(), info)) {
        saved->setNodeInfoForKey(role.id(), 0, true);
        saved->flush();
    }
}

} // namespace

// The game logs out as it ends, and may still have a request waiting.
OnlineGame::~OnlineGame() {
    // Done here and not left to the base class, whose destructor runs when m_server is gone and
    // beforeFrame no longer reaches this class. The server outlives the game, and the task queue
    // stops last.
    shutDown();
    m_server.reset();
    engine::TaskQueue::instance().shutDown();
}

devserver::Server& OnlineGame::server() {
    if (m_otherServer) {
        return *m_otherServer;
    }
    if (!m_server) {
        // Started on first use, so the world file has to be set before anything asks for the
        // server.
        m_server = devserver::Server::start({.worldFile = m_worldFile, .recordMessages = true});
        if (!m_server) {
            giveUp("the development server did not start");
        }
        PlatformURL::configure(m_server->feature<devserver::Publisher>().deployment());
    }
    return *m_server;
}

devserver::Role& OnlineGame::newHero(std::string_view name, EDT_CAREER career) {
    devserver::Accounts& accounts = server().accounts();
    return accounts.createRole(accounts.named(name), name, career);
}

void OnlineGame::beforeFrame() {
    // Looks at the pointers and does not call server(), so that a frame never starts a server by
    // itself.
    if (devserver::Server* playing = m_otherServer ? m_otherServer : m_server.get()) {
        finishTransfers(*playing);
        playing->step();
    }
}

void OnlineGame::finishTransfers(devserver::Server& server) {
    devserver::WebService& web = server.web();
    // The game clock stands still in this loop, so a transfer takes no game time however slow the
    // machine. The web service is served here because the client waits for its answers. A stalled
    // download would keep the loop going for ever, so that case returns and lets the frame run.
    while (engine::TaskQueue::instance().isBusy() || Connection::getInstance()->isConnecting()) {
        web.serve();
        if (web.isStalled()) {
            return std::this_thread::sleep_for(kStalledFrameTime);
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

void OnlineGame::startAs(std::string_view account, LaunchOptions options) {
    // Called for its effect: the game's own server must be up, and its addresses configured,
    // before the launch.
    server();
    desktop::Shell::instance().setAccount(std::string(account));
    options.scene = kGameLoginScene;
    launch(options);
    if (!m_popUpsAllowed) {
        countPopUpsAsSeen();
    }
}

bool OnlineGame::signIn(const devserver::Account& account, const LaunchOptions& options, Where where) {
    // In a game that already runs, the account and options are not applied; it just waits for the
    // role window.
    if (!isRunning()) {
        startAs(account.name, options);
    }
    return waitUntil([this] { return isOpen(MODULE_ROLE_CHOSE); }, kWaitSeconds, where);
}

bool OnlineGame::enterGame(devserver::Role& role, const LaunchOptions& options, Where where) {
    if (!signIn(role.account(), options, where)) {
        return false;
    }
    // Row 0 is not tapped, which relies on the list opening with its first role chosen.
    if (const int row = rowOf(role); row != 0) {
        tapItem(RoleChose::kRoleList, row, where);
    }
    if (!m_popUpsAllowed) {
        countPopUpsAsSeen(role);
    }
    if (!m_guideAllowed) {
        countGuideAsSkipped(role);
    }
    if (!m_firstPlayTipsAllowed) {
        countFirstPlayTipsAsSeen(role);
    }
    tap(RoleChose::kEnter, where);
    // The server's view of the role decides, and the scene may still be loading; enterTown waits
    // for that as well.
    return waitUntil([&role] { return role.isPlaying(); }, kWaitSeconds, where);
}

bool OnlineGame::enterTown(devserver::Role& role, const LaunchOptions& options, Where where) {
    if (!enterGame(role, options, where) || !waitForScene(kCityScene, where)) {
        return false;
    }
    settle();
    // The town fades in from black, which would darken every picture taken at once.
    scene().getViewById(city::kCover)->setVisible(false, false);
    // What was shown or played on the way in is dropped, so a test reads what its own steps cause.
    forgetToastsAndSounds();
    return true;
}

void OnlineGame::openFromMenu(ModuleID id, Where where) {
    constexpr float kMenuSeconds = 0.4f;
    View* slot = findSlot(scene(), id);
    if (!slot) {
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "no button opens window " << id;
        return;
    }
    // A hidden slot is in the folded menu, which is opened first and given time to unfold before
    // the tap.
    if (!isShown(slot)) {
        tap(scene().getViewById(city::kMenuSwitch), where);
        stepSeconds(kMenuSeconds);
    }
    tap(slot, where);
    settle();
}

View* OnlineGame::cornerMarkOf(ModuleID id) const {
    const View* slot = findSlot(scene(), id);
    return slot ? scene().getViewById(NS_Toggle::partOf(slot->getId(), NS_Toggle::SlotPart::CornerMark)) : nullptr;
}

bool OnlineGame::waitForScene(int sceneId, Where where) {
    return waitUntil([sceneId] { return GameSceneManager::getInstance()->getRunningSceneID() == sceneId; },
                     kWaitSeconds, where);
}
