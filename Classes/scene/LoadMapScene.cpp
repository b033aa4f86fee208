/*
 * Carries the player from one map to the next, or back to the role choice when an Intent was
 * passed. onStart() clears away what the last scene left, fills the view and picks the target;
 * doUpdate() then walks m_step from an idle first update, through the start of the load, to a wait
 * that ends in leave(). LogicRes and LogicAutoDown report their progress through subscriptions
 * that just refresh the texts. The Intent is asked for at several stages, so it has to stay set
 * until leave() has started the target.
 */
#include "scene/LoadMapScene.h"

#include "app/Game.h"
#include "app/GameSceneManager.h"
#include "app/Intent.h"
#include "app/SceneRegistry.h"
#include "app/ui/base/ViewGroup.h"
#include "data/Tables.h"
#include "data/records/TextRecords.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "game/common/LoadingDialog.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicRes/LogicRes.h"
#include "logic/logicUpdate/LogicAutoDown.h"
#include "net/Connection.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"
#include "util/PlistMgr.h"
#include "util/Random.h"
#include "util/SoundManager.h"

#include <fmt/format.h>
#include <vector>

namespace {

constexpr int kLayout = 10000121;
constexpr const char* kBackdropPicture = "image:loginimage/loding_temp.jpg";

enum Text { kProgressText = 60060, kDownloadText = 60072, kUnknownPlaceText = 60081 };

// Time enough to read the tip.
constexpr float kMinimumSeconds = 1;

const SceneRegistration<LoadMapScene> registration(kLoadMapScene);

} // namespace

void LoadMapScene::onCreate() {
    m_frame = createRootFrame();
    m_views = Views(this, kLayout);
    m_frame->addChild(m_views.root());
    setUI(m_frame);

    m_spinner = new LoadingDialog(this, false);
    m_spinner->setNoDim(true);

    LogicAutoDown* downloads = LogicAutoDown::getSingleton();
    m_subscriptions.add(LogicRes::getSingleton(), LogicRes::kProgressChanged, {&LoadMapScene::onResProgress, this});
    m_subscriptions.add(downloads, LogicAutoDown::kBatchStarted, {&LoadMapScene::onDownloadBegin, this});
    m_subscriptions.add(downloads, LogicAutoDown::kBatchOver, {&LoadMapScene::onDownloadEnd, this});
    m_subscriptions.add(downloads, LogicAutoDown::kProgressChanged, {&LoadMapScene::onDownloadProgress, this});
}

void LoadMapScene::onStart() {
    BaseScene::onStart();
    PlistMgr::removePlist(PlistMgr::E_PLIST_UI_LOGIN);
    PlistMgr::removePlist(PlistMgr::E_PLIST_UI_START);
    ModuleManager::getSingleton()->closeAll();
    updateView();
    m_elapsed = 0;
    m_step = Step::ShowView;
    chooseNextTarget();
    // m_previousTarget still names the scene that leave() started last, since only leave() writes
    // it. The map being left is finished here even when the next target has the same id.
    GameSceneManager::getInstance()->finishScene(m_previousTarget);
    GameSceneManager::getInstance()->finishScene(kServerScene);
    Game::getInstance()->setPaused(false);
}

void LoadMapScene::onPause() {
    BaseScene::onPause();
    for (Dialog* dialog : {static_cast<Dialog*>(getExitDialog()), getDialogByTag(kReconnect)}) {
        if (dialog && dialog->isShow()) {
            dialog->close();
        }
    }
}

void LoadMapScene::chooseNextTarget() {
    SoundManager* sound = SoundManager::instance();
    // The way back to the role choice loads no map, so neither the map's type nor its music is
    // looked at.
    if (getIntent()) {
        m_nextTarget = kGameLoginScene;
        sound->stopBgMusic(true);
        return;
    }
    const LogicMap* map = LogicMap::getSingleton();
    m_nextTarget = map->isInCity() ? kCityScene : kLandBattleScene;
    // Music changes with the kind of scene: from town to battle it is replaced, from one town to
    // another it plays on. The first map after the login differs from the initial kGameLoginScene,
    // so it gets its music too.
    if (m_nextTarget != m_previousTarget) {
        sound->stopBgMusic(true);
        sound->playBgMusicByMapId(map->getScreenId(), true);
    }
}

void LoadMapScene::updateView() {
    const auto* screen = findRow<CDatasetCfg_scrnData>(LogicMap::getSingleton()->getScreenId());
    if (screen && findRow<CDatasetRes_sceneData>(screen->sceneId)) {
        // Rgb565 takes two bytes per pixel instead of four and has no alpha, which a backdrop can
        // do without.
        const engine::ScopedPixelFormat opaque(engine::PixelFormat::Rgb565);
        m_views.setBackground(kBackdrop, kBackdropPicture);
    }
    if (LogicHeroData::hero()) {
        showTip(LogicHeroData::getSingleton()->getLevel());
        // Clears the flag and the line of a download shown at an earlier visit, so that the line
        // starts hidden.
        onDownloadEnd();
        m_spinner->show();
    }
}

void LoadMapScene::showTip(int heroLevel) {
    std::vector<const CDatasetSys_tipsData*> tips;
    for (const auto& tip : allRows<CDatasetSys_tipsData>()) {
        if (tip.levels.contains(heroLevel)) {
            tips.push_back(&tip);
        }
    }
    if (!tips.empty()) {
        m_views.setText(kTip, randomElement(tips)->text);
    }
}

void LoadMapScene::doUpdate(float dt) {
    switch (m_step) {
    // The first update just moves on, so the load starts one update later and the view has a
    // chance to be drawn before it.
    case Step::ShowView: m_step = Step::StartLoad; break;
    case Step::StartLoad:
        if (!getIntent()) {
            startLoad();
        }
        m_step = Step::Wait;
        break;
    case Step::Wait:
        m_elapsed += dt;
        // Checked before LogicRes is ticked, so a load that ends in this tick is noticed at the
        // next update. leave() may decline; the step then stays at Wait and it is asked again.
        if (isLoaded()) {
            leave();
        }
        LogicRes::getSingleton()->doUpdate(dt);
        break;
    case Step::Done: break;
    }
}

void LoadMapScene::startLoad() {
    LogicRes* resources = LogicRes::getSingleton();
    const int screenId = LogicMap::getSingleton()->getScreenId();
    switch (LogicMap::getSingleton()->getScrnType()) {
    case ScreenType::Town: return resources->asyncLoadCity(screenId);
    case ScreenType::Arena: return resources->asyncLoadPVPBattle(screenId);
    case ScreenType::Battle:
        return LogicArea::getSingleton()->isExpedition() ? resources->asyncLoadExpedition(screenId)
                                                         : resources->asyncLoadBattle(screenId);
    }
}

bool LoadMapScene::isLoaded() const {
    const LogicLogin* login = LogicLogin::getSingleton();
    // All the conditions must hold: a load that is over after 0.3 seconds of waiting still shows
    // the tip until m_elapsed reaches 1. With a role id of 0 there is no role to wait for.
    return m_elapsed >= kMinimumSeconds && LogicRes::getSingleton()->isOver() &&
           (login->getRoleId() == 0 || login->isRoleLoaded());
}

// A map that the tables do not describe would be a dark screen under the HUD, with no way on.
bool LoadMapScene::canShowMap() const {
    return getIntent() || findRow<CDatasetCfg_scrnData>(LogicMap::getSingleton()->getScreenId());
}

// The game gave the line up itself, and a lost connection would send the player looking for the fault in the wrong
// place.
int LoadMapScene::getLossText() const {
    return canShowMap() ? BaseScene::getLossText() : kUnknownPlaceText;
}

// A new line after a loss is connected some time before the server lets it back into the game, and the scene that
// starts before that would find its first report dropped.
void LoadMapScene::leave() {
    if (!LogicAutoDown::getSingleton()->isSuccess() || !canShowMap()) {
        if (!canShowMap()) {
            engine::logWarning("cannot show map {}: it is not in the tables", LogicMap::getSingleton()->getScreenId());
        }
        // Set before the disconnect, so that later updates do not come back here and request it
        // again.
        m_step = Step::Done;
        LogicLogin::getSingleton()->requestDisconnectGameServer(true);
    } else if (Connection::getInstance()->isConnected() && LogicLogin::getSingleton()->isInGame()) {
        m_step = Step::Done;
        // GameLoginScene opens the role choice when it gets an Intent and the login window
        // otherwise, so a fresh one is passed on. The scene's own is cleared right after, or it
        // would go on marking the way back.
        startScene(m_nextTarget, getIntent() ? Intent::create() : nullptr);
        setIntent(nullptr);
        m_previousTarget = m_nextTarget;
    }
}

void LoadMapScene::onResProgress() {
    const LogicRes* resources = LogicRes::getSingleton();
    m_views.setText(kProgress, clientText(kProgressText, resources->getLoadedCount(), resources->getRequestedCount()));
}

void LoadMapScene::onDownloadEnd() {
    m_downloading = false;
    m_views.setVisible(kDownload, false);
}

void LoadMapScene::onDownloadProgress() {
    // A progress report that arrives after the batch is over would otherwise bring the hidden line
    // back.
    if (m_downloading) {
        const int percent = LogicAutoDown::getSingleton()->getProgress();
        m_views.setVisible(kDownload, true);
        m_views.setText(kDownload, fmt::format("{}{}%)", clientText(kDownloadText), percent));
    }
}
