/*
 * Runs a scene's life cycle and stacks its layers: content at the bottom, then the interface, then
 * dialogs. The scene holds a reference to its dialogs and gives shown ones an order number that
 * decides both their depth and which is on top. Its update runs the timers, then the dialogs, then
 * the scene's own doUpdate. A hidden dialog is taken off the layer there, not at the moment it is
 * dismissed.
 */
#include "app/GameScene.h"

#include "app/Dialog.h"
#include "app/DisplayManager.h"
#include "app/GameManager.h"
#include "app/GameSceneManager.h"
#include "app/Intent.h"
#include "app/ui/base/ContainerView.h"
#include "app/ui/base/LayoutInflater.h"
#include "engine/scene/Layer.h"
#include "util/Assert.h"

#include <algorithm>

namespace {

enum ZOrder { kContentZ = 0, kUIZ = 1, kBelowDialogsZ = 10 };

class RootLayer : public engine::Layer {
public:
    explicit RootLayer(GameScene& scene) : m_scene(scene) { setKeypadEnabled(true); }

    void onBackKey() override { m_scene.backKeyClicked(); }

private:
    // A plain reference, valid because the scene clears the layer's children and parent in
    // destroy() and outlives its use.
    GameScene& m_scene;
};

} // namespace

GameScene::GameScene() : m_rootLayer(engine::makeRef<RootLayer>(*this)) {}

GameScene::~GameScene() {
    setIntent(nullptr);
}

void GameScene::create() {
    // Set before onCreate, so that a finish() called inside it is not overwritten.
    m_created = true;
    // Needs the stage, so no scene can be created before GameManager has made it.
    GameManager::getInstance()->getStage()->addChild(m_rootLayer);
    onCreate();
}

void GameScene::start() {
    m_started = true;
    setSuspended(false);
    m_rootLayer->setVisible(true);
    onStart();
}

void GameScene::pause() {
    m_started = false;
    // Stops the ticks of this scene's own objects. Its dialogs are contexts of their own and are
    // not suspended by this.
    setSuspended(true);
    m_rootLayer->setVisible(false);
    onPause();
}

void GameScene::destroy() {
    m_rootLayer->removeFromParent();
    onDestroy();
    // Done after onDestroy, which can therefore still reach the content. The plain pointer is
    // cleared along with it.
    m_rootLayer->removeAllChildren();
    m_content = nullptr;
}

void GameScene::update(float dt) {
    m_schedulerManager.update(dt);
    updateDialogs(dt);
    doUpdate(dt);
}

void GameScene::updateDialogs(float dt) {
    // By index, since a dialog's update may make another dialog.
    for (std::size_t i = 0; i < m_dialogs.size();) {
        Dialog& dialog = *m_dialogs[i].dialog;
        if (dialog.isShow()) {
            // This may grow the vector, so entries are looked up by index again; the dialog itself
            // stays where it is.
            dialog.doUpdate(dt);
        } else if (dialog.isActive()) {
            // Hidden but still active means that a dismissal or close() has just finished, so this
            // branch runs once for each showing.
            dialog.deactive();
            dialog.getRootNode()->removeFromParent();
            m_dialogs[i].order = 0;
            if (dialog.isDisposable()) {
                m_dialogs.erase(m_dialogs.begin() + static_cast<std::ptrdiff_t>(i));
                // The next entry has moved into this index, so it must not be advanced.
                continue;
            }
        }
        ++i;
    }
}

void GameScene::backKeyClicked() {
    if (m_started) {
        onBackKeyClicked();
    }
}

void GameScene::setIntent(Intent* intent) {
    // Setting the same intent again must not destroy it.
    if (intent != m_intent) {
        IntentManager::getInstance()->destoryIntent(m_intent);
        m_intent = intent;
    }
}

void GameScene::startScene(int id, Intent* intent) {
    GameSceneManager::getInstance()->startScene(id, intent);
}

void GameScene::setContent(engine::Node* content) {
    // A second content would leave the first on the layer with no pointer to it.
    GAME_ASSERT(!m_content);
    m_content = content;
    content->setScale(DisplayManager::getInstance()->getScaleY());
    m_rootLayer->addChild(content, kContentZ);
}

void GameScene::setUI(View* view) {
    if (!view) {
        return;
    }
    if (!m_uiRoot) {
        m_uiRoot = new ContainerView(this);
        m_rootLayer->addChild(m_uiRoot->getNode(), kUIZ);
    }
    m_uiRoot->addChild(view);
}

void GameScene::setUI(View* view, const LayoutParams& params) {
    if (view) {
        view->setLayoutParams(params);
    }
    setUI(view);
}

void GameScene::setUI(int layoutId) {
    setUI(LayoutInflater::getInstance()->parseXML(this, layoutId));
}

View* GameScene::getViewById(int id) const {
    return m_uiRoot ? m_uiRoot->getViewById(id) : nullptr;
}

void GameScene::instantLayout() {
    if (m_uiRoot) {
        m_uiRoot->layoutChild();
    }
}

void GameScene::addDialog(Dialog* dialog) {
    // Adopting the same dialog twice would release its single reference twice.
    if (std::ranges::none_of(m_dialogs, [&](const DialogEntry& entry) { return entry.dialog == dialog; })) {
        m_dialogs.push_back({engine::RefPtr<Dialog>::adopt(dialog)});
    }
}

// Puts the dialog above those still on screen, including ones that are fading out. With others at
// orders 1 and 2 it gets 3 and so z-order 13. Hidden dialogs fall back to 0, which lets the
// numbers start again at 1 once the screen is clear.
void GameScene::_showDialog(Dialog* dialog) {
    DialogEntry* shown = nullptr;
    int highest = 0;
    for (DialogEntry& entry : m_dialogs) {
        if (entry.dialog == dialog) {
            shown = &entry;
        } else if (entry.dialog->isShow()) {
            highest = std::max(highest, entry.order);
        } else {
            entry.order = 0;
        }
    }
    if (!shown) {
        return;
    }
    shown->order = highest + 1;
    engine::Node* node = dialog->getRootNode();
    node->setZOrder(kBelowDialogsZ + shown->order);
    // A dialog reopened during its dismissal is still on the layer and must not be added twice.
    if (!node->getParent()) {
        m_rootLayer->addChild(node);
    }
}

Dialog* GameScene::getDialogByTag(int type) const {
    // The newest, since a question that is asked again leaves its earlier dialogs behind.
    const auto found = std::find_if(m_dialogs.rbegin(), m_dialogs.rend(),
                                    [&](const DialogEntry& entry) { return entry.dialog->getType() == type; });
    return found != m_dialogs.rend() ? found->dialog.get() : nullptr;
}

Dialog* GameScene::getTopDialog() const {
    const DialogEntry* top = nullptr;
    for (const DialogEntry& entry : m_dialogs) {
        // A dialog that is playing its dismissal still counts as shown and can be the top one.
        if (entry.dialog->isShow() && (!top || entry.order > top->order)) {
            top = &entry;
        }
    }
    return top ? top->dialog.get() : nullptr;
}

bool GameScene::closeTopDialog() {
    Dialog* top = getTopDialog();
    if (top && top->isClosedByBackKey()) {
        // While the top dialog is already closing this does nothing, and the true result keeps the
        // key from reaching the one beneath.
        top->dismiss();
    }
    return top != nullptr;
}
