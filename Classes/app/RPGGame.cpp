/*
 * Builds the game's long-lived objects, steps them every frame and takes them down. onCreate makes
 * the objects before it configures them; onDestroy shuts modules, logic and data down while all of
 * them still exist, and only then frees them. loadData and init are later steps, each guarded by
 * its own flag. The frame step also feeds NetPulse, acts on its decisions and runs an idle clock
 * that a touch resets.
 */
#include "app/RPGGame.h"

#include "app/GameConfig.h"
#include "app/GameScene.h"
#include "app/SceneRegistry.h"
#include "app/ui/base/LayoutInflater.h"
#include "app/ui/base/ResourceManager.h"
#include "app/ui/custom/RPGParser.h"
#include "app/ui/utils/ShaderUtils.h"
#include "battle/BattleAnimCache.h"
#include "data/CDatasetMgr.h"
#include "engine/input/TouchDispatcher.h"
#include "landbattle/skill/SkillCache.h"
#include "logic/GlobalEventSet.h"
#include "logic/LogicManager.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LogicLogin.h"
#include "net/Connection.h"
#include "platform/PlatformConfig.h"
#include "scene/ModuleManager.h"
#include "util/FileUtils.h"
#include "util/PlistMgr.h"
#include "util/SoundManager.h"
#include "util/StringUtil.h"

#include <utility>

namespace {

constexpr int kBeforeEveryonePriority = -999;
constexpr std::uint64_t kLowMemoryBelow = 520ULL * 1024 * 1024;
constexpr float kIdleAfterSeconds = 10;
constexpr int kServerSilentText = 60059;

} // namespace

RPGGame::RPGGame() {
    engine::TouchDispatcher::instance().addTargetedDelegate(this, kBeforeEveryonePriority, true);
    PlatformConfig::initialize();
    // A device reporting 512 MB falls below the limit and gets the low resolution interface.
    if (FileUtils::getRAMSize() < kLowMemoryBelow) {
        GameConfig::LowResUI = true;
    }
    FileUtils::logMemoryState("RPGGame create");
}

RPGGame::~RPGGame() = default;

int RPGGame::getLaucherSceneID() const {
    return GameConfig::kStartScene;
}

std::unique_ptr<GameScene> RPGGame::createScene(int sceneId) {
    return SceneRegistry::create(sceneId);
}

void RPGGame::onCreate() {
    // Static, so that the address given to the inflater stays valid after this method returns.
    static const RPGParser parser;
    LayoutInflater::getInstance()->setParser(&parser);
    createSingletons();
    initSingletons();
}

void RPGGame::createSingletons() {
    PlistMgr::addPlist(PlistMgr::E_PLIST_UI_1);
    ShaderUtils::getInstance();
    m_datasets = std::make_unique<CDatasetMgr>();
    m_battleAnims = std::make_unique<BattleAnimCache>();
    m_skills = std::make_unique<SkillCache>();
    m_globalEvents = std::make_unique<GlobalEventSet>();
    m_logic = std::make_unique<LogicManager>();
    m_modules = std::make_unique<ModuleManager>();
}

void RPGGame::initSingletons() {
    parseConfig();
    m_logic->initSingleton();
}

void RPGGame::parseConfig() {
    ResourceManager::init();
    m_datasets->frameData.insertPath("csv/frame_action.xml");
    m_datasets->frameData.insertPath("csv/frame_effect.xml");
}

void RPGGame::loadData() {
    // The atomic swap lets only one of several callers go on. The flag is set before loading
    // starts, so an early return does not mean that the data is ready.
    if (m_dataLoaded.exchange(true)) {
        return;
    }
    FileUtils::logMemoryState("RPGGame loadData start");
    m_datasets->frameData.LoadData();
    FileUtils::logMemoryState("RPGGame LoadData end.");
}

void RPGGame::init() {
    if (!m_initialized) {
        m_logic->init();
        // Set only after the logic's init has returned, so isInit stays false while it runs.
        m_initialized = true;
    }
}

void RPGGame::onDestroy() {
    destroySingletons();
    deleteSingletons();
}

void RPGGame::destroySingletons() {
    m_modules->destory();
    // The game may end before init was called; the logic then exists but has nothing to take down.
    if (m_initialized) {
        m_logic->destory();
    }
    m_datasets->UnloadData();
}

void RPGGame::deleteSingletons() {
    m_modules.reset();
    m_logic.reset();
    m_datasets.reset();
    m_battleAnims.reset();

    m_skills.reset();
    m_globalEvents.reset();
}

void RPGGame::doUpdate(float dt) {
    Game::doUpdate(dt);
    Connection::getInstance()->doUpdate(dt);
    m_modules->update(dt);
    SoundManager::instance()->update(dt);
    netPulse(dt);
    // A pause stops only the idle clock here; network, windows and sound are still stepped.
    if (!isPaused()) {
        touchResp(dt);
    }
}

void RPGGame::netPulse(float dt) {
    LogicLogin* login = LogicLogin::getSingleton();
    NetPulse::Link link{.loggedIn = login->isInGame()};
    link.lastPulseReply = login->getLastPulseTime();
    // Role id 0 counts as no role, which holds back the pulse but not the time sync.
    link.hasRole = LogicHeroData::getSingleton()->roleId != 0;
    link.hasHeroEntity = LogicHeroData::hero() != nullptr;

    const NetPulse::Due due = m_netPulse.update(dt, link);
    if (due.pulse) {
        login->requestPulse();
    }
    if (due.timeSync) {
        login->requestTimeSync();
    }
    if (due.silenceWarning) {
        StringUtil::ToastClientStr(kServerSilentText);
    }
    if (due.staminaSync) {
        LogicHeroData::getSingleton()->reqSynSp();
    }
}

void RPGGame::touchResp(float dt) {
    if (m_idleSeconds > kIdleAfterSeconds) {
        return;
    }
    m_idleSeconds += dt;
    // Only the frame that crosses the limit gets here with a larger value, so the event fires once
    // per idle spell: 9.99 + 0.02 fires, and the next frame returns above.
    if (m_idleSeconds > kIdleAfterSeconds) {
        m_globalEvents->fireEvent(GlobalEventSet::kPlayerIdle);
    }
}

bool RPGGame::touchBegan(const engine::Touch&) {
    // The exchange resets the clock and yields its old value, so the active event fires only after
    // an idle one.
    if (std::exchange(m_idleSeconds, 0.0f) > kIdleAfterSeconds) {
        m_globalEvents->fireEvent(GlobalEventSet::kPlayerActive);
    }
    // The touch is only observed, never claimed.
    return false;
}
