/*
 * Puts the entities, hurt labels and screen effects that LogicBattle announces on display, and
 * opens the theatre for a task's story. onCreate builds the LandBattle, which onStart then sets up
 * and onPause resets, so onCreate has to come first. A story that arrives during a fight waits in
 * m_pendingStoryId until OpenGameTheater is called.
 */
#include "scene/BattleScene.h"

#include "battle/BattleEntity.h"
#include "engine/render/TextureCache.h"
#include "game/task/GameTheater.h"
#include "landbattle/LandBattle.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicTask/LogicTask.h"
#include "util/CommonTexts.h"

#include <utility>

namespace {

enum Text { kRechargeText = 30013, kRechargeButtonText = 30015 };

// Above the interface.
constexpr int kScreenEffectZ = 20;

// The cast is unchecked, so this is only for nodes that are BattleEntity. Hurt labels and screen
// effects are placed without it.
ELandLayer layerOf(const engine::Node* node) {
    return static_cast<ELandLayer>(static_cast<const BattleEntity*>(node)->getDisplayLayer());
}

} // namespace

void BattleScene::onCreate() {
    const auto world = engine::makeRef<engine::Node>();
    setContent(world.get());
    initBattle();
}

void BattleScene::initBattle() {
    const auto land = engine::makeRef<LandBattle>();
    // A plain pointer that owns nothing: once `land` goes out of scope, the content node keeps the
    // object alive.
    m_landBattle = land.get();
    getContent()->addChild(land);
}

void BattleScene::onStart() {
    engine::TextureCache::instance().removeUnused();
    BaseScene::onStart();
    // Comes before the subscriptions, so that the first entity event finds the land set up.
    m_landBattle->initEntity();
    for (const auto event : {LogicBattle::kShowEntity, LogicBattle::kHideEntity, LogicBattle::kShowScreenEffect,
                             LogicBattle::kShowHurtLabel, LogicBattle::kHideHurtLabel}) {
        m_whileStarted.add(LogicBattle::getSingleton(), event, {&BattleScene::onEntityEvent, this});
    }
    m_whileStarted.add(LogicTask::getSingleton(), LogicTask::kTheatreStarted,
                       [this](const EventTheatre& event) { onTaskTheatreEvent(event.theatreId); });
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kLandSceneStarted);
    // A loss found as the loading scene handed over was offered to a scene that has stopped listening.
    if (LogicLogin::getSingleton()->getState() == LogicLogin::State::Lost) {
        onReconnectQuery();
    }
}

void BattleScene::onPause() {
    // The base drops the subscriptions first, so no entity event can reach the land while it is
    // being reset.
    BaseScene::onPause();
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kLandSceneEnded);
    m_landBattle->resetEntity();
}

void BattleScene::onEntityEvent(const EventEntity& event) {
    engine::Node* node = event.entity;
    // Has to precede layerOf, which reads through the pointer.
    if (!node) {
        return;
    }
    switch (event.type) {
    case LogicBattle::kShowEntity: return m_landBattle->addEntity(node, layerOf(node));
    // The layer is read afresh, so an entity whose layer changed since it was shown is removed
    // under the new one.
    case LogicBattle::kHideEntity: return m_landBattle->removeEntity(node, layerOf(node));
    case LogicBattle::kShowScreenEffect: return getRootLayer()->addChild(node, kScreenEffectZ);
    case LogicBattle::kShowHurtLabel: return m_landBattle->addEntity(node, kLandLayerFront);
    case LogicBattle::kHideHurtLabel: return m_landBattle->removeEntity(node, kLandLayerFront);
    default: return;
    }
}

void BattleScene::onTaskTheatreEvent(int storyId) {
    // There is one slot, so a newer story replaces one that is still waiting.
    m_pendingStoryId = storyId;
    // After a fight it waits for the victory to play out.
    if (LogicMap::getSingleton()->isInCity() || LogicArea::getSingleton()->inStage) {
        OpenGameTheater();
    }
}

void BattleScene::OpenGameTheater() {
    // Taking the id also empties the slot: with story 7 pending, the first call opens 7, and a
    // second finds 0 and opens nothing.
    const int storyId = std::exchange(m_pendingStoryId, 0);
    if (auto* theater = storyId > 0 ? ModuleBase::open<GameTheater>(MODULE_THEATER) : nullptr) {
        theater->setTheaterId(storyId);
    }
}

DialogCommon* BattleScene::adopt(DialogCommon* dialog, int type) {
    dialog->setType(type);
    dialog->setListener(this);
    return dialog;
}

void BattleScene::showDialog(int type) {
    if (type != kRechargeDialog) {
        return;
    }
    // Created at the first request and shown again later.
    if (!m_rechargePrompt) {
        m_rechargePrompt = adopt(
            DialogCommon::createMidlleDialog(this, clientText(kRechargeText), clientText(kRechargeButtonText)), type);
        m_rechargePrompt->setDisplayDismiss(true);
    }
    m_rechargePrompt->show();
}
