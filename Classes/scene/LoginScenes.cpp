// The scenes before the game: the maker's logo, the login and the server choice. Each only hosts its windows.
#include "app/Game.h"
#include "app/GameSceneManager.h"
#include "app/SceneRegistry.h"
#include "app/ui/base/ViewGroup.h"
#include "battle/BattleUpdater.h"
#include "engine/render/TextureCache.h"
#include "scene/BaseScene.h"
#include "scene/ModuleManager.h"
#include "util/FileUtils.h"
#include "util/PlistMgr.h"
#include "util/SoundManager.h"

namespace {

constexpr const char* kLoginMusic = "sound/music/EuropeCity.mp3";
constexpr float kLogoSeconds = 4;

ModuleManager& modules() {
    return *ModuleManager::getSingleton();
}

// closeModule() ignores an id that is not open, so the scenes can share this list whichever of the
// windows they showed.
void closeChoiceWindows() {
    for (const ModuleID window : {MODULE_ROLE_CHOSE, MODULE_ROLE_CREATE, MODULE_SER_CHOSE}) {
        modules().closeModule(window);
    }
}

// Gives the windows a root to stand in and opens the first one. Closing is left to the derived
// scene, since the windows belong to ModuleManager and not to the scene.
class WindowScene : public BaseScene {
public:
    ViewGroup* getModuleContainer() override { return m_root; }

protected:
    void showWindow(ModuleID window) {
        setUI(m_root);
        modules().openModule(window);
    }

private:
    ViewGroup* m_root = createRootFrame();
};

// While the login runs, textures default to 32 bits per pixel; the destructor goes back to 16. If
// another login scene is running by then, its constructor has already set Rgba8888 and its windows
// may be open, so the destructor leaves both alone.
class GameLoginScene : public WindowScene {
public:
    GameLoginScene() {
        engine::TextureCache::instance().setDefaultPixelFormat(engine::PixelFormat::Rgba8888);
        FileUtils::logMemoryState("GameLoginScene start");
        PlistMgr::addPlist(PlistMgr::E_PLIST_UI_START);
        FileUtils::logMemoryState("GameLoginScene E_PLIST_UI_START");
    }

    ~GameLoginScene() override {
        // A login that starts anew is running before the old one goes.
        if (GameSceneManager::getInstance()->getRunningSceneID() != kGameLoginScene) {
            closeChoiceWindows();
            engine::TextureCache::instance().setDefaultPixelFormat(engine::PixelFormat::Rgba4444);
        }
    }

private:
    // An intent means that the player has come back from the game, and is still logged in.
    void onCreate() override {
        Game::getInstance()->setPaused(false);
        // Releases the windows left from the game, without their onClose(). It has to precede
        // showWindow(), or the new window would go with them.
        modules().destory();
        showWindow(getIntent() ? MODULE_ROLE_CHOSE : MODULE_LOGIN);
        setIntent(nullptr);
        SoundManager::instance()->playBgMusic(kLoginMusic, true);
    }

    // The figures of the role windows.
    void doUpdate(float dt) override { BattleUpdater::getInstance()->doUpdate(dt); }
};

class ServerScene : public WindowScene {
public:
    // LoadMapScene::onStart() removes both plists again.
    ServerScene() {
        PlistMgr::addPlist(PlistMgr::E_PLIST_UI_LOGIN);
        PlistMgr::addPlist(PlistMgr::E_PLIST_UI_START);
    }

private:
    void onCreate() override { showWindow(MODULE_SER_CHOSE); }
    void onDestroy() override { closeChoiceWindows(); }
};

class GameLogoScene : public WindowScene {
    void onCreate() override {
        showWindow(MODULE_GAME_COMPANY);
        scheduleOnce(kLogoSeconds, &GameLogoScene::goOn);
    }

    void goOn(float /*dt*/) {
        modules().closeModule(MODULE_GAME_COMPANY);
        // The scenes are finished before the login is started, so that it is not among them.
        GameSceneManager::getInstance()->finishAllScenes();
        startScene(kGameLoginScene);
    }
};

// The classes are hidden in this namespace, so these objects are what lets other code start them,
// by id.
const SceneRegistration<GameLoginScene> loginRegistration(kGameLoginScene);
const SceneRegistration<ServerScene> serverRegistration(kServerScene);
const SceneRegistration<GameLogoScene> logoRegistration(kGameLogoScene);

} // namespace
