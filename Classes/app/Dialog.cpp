/*
 * Builds a panel from a root node that carries a dim layer and, above it, a holder that scales the
 * container in and out. Two states drive it: the container's enabled flag says which way the
 * dialog is heading, and the dim layer's visibility says whether it still counts as shown. Once
 * the dim layer is hidden, the scene's next update calls deactive.
 */
#include "app/Dialog.h"

#include "app/DisplayManager.h"
#include "app/GameScene.h"
#include "app/ui/base/ContainerView.h"
#include "app/ui/base/LayoutInflater.h"
#include "engine/action/Actions.h"
#include "engine/scene/ColorLayer.h"

using engine::makeRef;

namespace {

constexpr float kPopSeconds = 0.3f;
constexpr std::uint8_t kDimOpacity = 100;
enum ZOrder { kDimZ = 0, kHolderZ = 1 };

} // namespace

Dialog::Dialog(GameScene* scene)
    : m_scene(scene), m_root(makeRef<engine::Node>()), m_holder(makeRef<engine::Node>()),
      m_dim(makeRef<engine::ColorLayer>(engine::Color4B::from(engine::kBlack, kDimOpacity))),
      m_container(new ContainerView(scene, ContainerView::kDialogPriority)) {
    m_dim->setVisible(false);
    m_root->addChild(m_dim, kDimZ);
    m_holder->setPosition(DisplayManager::getInstance()->getScreenCenter());
    m_root->addChild(m_holder, kHolderZ);

    m_container->setRootAnchor(engine::kAnchorCenter);
    m_container->setModal(true);
    m_container->setVisible(false, false);
    m_container->setEnabled(false);
    m_holder->addChild(m_container->getNode());
    // The scene adopts the reference that `new` created, so the caller must not release it.
    scene->addDialog(this);
}

Dialog::~Dialog() {
    m_container->removeChild(m_content);
    // The container is removed through the scene. This also works while the scene is being
    // destroyed, since its dialogs go as members before its GameContext base deletes the remaining
    // objects.
    m_scene->removeObject(m_container);
    m_root->removeFromParent();
}

void Dialog::setContent(View* view) {
    if (view) {
        m_content = view;
        m_container->addChild(view);
    }
}

void Dialog::setContent(View* view, const LayoutParams& params) {
    if (view) {
        view->setLayoutParams(params);
    }
    setContent(view);
}

void Dialog::raiseContent(float pixels) {
    m_container->setRootOffset({0, pixels});
}

void Dialog::setContent(int layoutId) {
    setContent(LayoutInflater::getInstance()->parseXML(this, layoutId));
}

void Dialog::show() {
    // Enabled means shown or opening. A dialog that is still being dismissed is already disabled,
    // so it passes and opens again.
    if (m_container->isEnabled()) {
        return;
    }
    m_scene->_showDialog(this);
    m_active = true;
    m_container->setVisible(true, false);
    m_container->setEnabled(true);
    m_container->setTouchable(true);
    m_container->raiseTouchPriority();
    m_container->layoutChild();
    m_root->setVisible(true);

    // A dismissal cut short still has a hide() pending, which would make the scene deactivate the
    // reopened dialog.
    stopAnimations();
    m_holder->setScale(0);
    m_holder->runAction(engine::easeBackOut(engine::scaleTo(kPopSeconds, 1)));
    // Needed even with m_noDim, because isShow() reads this visibility; the layer then just stays
    // transparent.
    m_dim->setVisible(true);
    m_dim->setOpacity(engine::kTransparent);
    if (!m_noDim) {
        m_dim->runAction(engine::fadeTo(kPopSeconds, kDimOpacity));
    }
}

void Dialog::dismiss() {
    if (!m_container->isEnabled()) {
        return;
    }
    m_container->setEnabled(false);
    stopAnimations();
    m_holder->runAction(engine::easeBackIn(engine::scaleTo(kPopSeconds, 0)));
    // The closing hide() is what turns isShow() false, so the scene keeps the dialog until the
    // fade is over.
    m_dim->runAction(engine::sequence(engine::fadeTo(kPopSeconds, engine::kTransparent), engine::hide()));
}

void Dialog::close() {
    m_container->setEnabled(false);
    m_root->setVisible(false);
    // m_active is left set, so that the scene's next update still finds the dialog and clears it
    // away.
    m_dim->setVisible(false);
}

bool Dialog::isShow() const {
    return m_dim->isVisible();
}

void Dialog::deactive() {
    m_active = false;
    m_container->setTouchable(false);
    m_container->setVisible(false, false);
    m_root->setVisible(false);
}

void Dialog::stopAnimations() {
    m_holder->stopAllActions();
    m_dim->stopAllActions();
}
