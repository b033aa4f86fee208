// A modal panel over a dimmed scene. It is made with `new` and from then on belongs to its scene, which keeps it
// after it has been dismissed, so that it can be shown again.
#pragma once

#include "app/GameContext.h"
#include "engine/core/RefPtr.h"

class ContainerView;
class GameScene;
class View;
struct LayoutParams;

namespace engine {
class ColorLayer;
class Node;
} // namespace engine

class Dialog : public GameContext {
public:
    explicit Dialog(GameScene* scene);
    ~Dialog() override;

    void setContent(View* view);
    void setContent(View* view, const LayoutParams& params);
    void setContent(int layoutId);
    View* getContent() const { return m_content; }
    // Moves the content up from the middle of the screen, in pixels.
    void raiseContent(float pixels);

    // Each does nothing when the dialog is already on its way there.
    virtual void show();
    virtual void dismiss();
    // Without the animation.
    void close();
    // True until the dismissal has played out.
    bool isShow() const;
    // Every frame while it is shown.
    virtual void doUpdate(float /*dt*/) {}

    // Tells a listener which of its questions this is, and lets the scene find the dialog.
    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    // Leaves the screen behind it bright.
    void setNoDim(bool noDim) { m_noDim = noDim; }
    // The scene deletes a disposable dialog once it has gone from the screen, so keep no pointer to one.
    bool isDisposable() const { return m_disposable; }
    void setDisposable(bool disposable) { m_disposable = disposable; }
    // One that only its buttons may end stays when the back key is pressed, since going without an answer would
    // leave the player with nothing to do.
    bool isClosedByBackKey() const { return m_closedByBackKey; }
    void setClosedByBackKey(bool closes) { m_closedByBackKey = closes; }

    GameScene* getScene() const { return m_scene; }
    engine::Node* getRootNode() const { return m_root.get(); }
    // For the scene: active from show() until the scene has seen the dialog hidden.
    bool isActive() const { return m_active; }
    void deactive();

private:
    void stopAnimations();

    GameScene* m_scene;
    engine::RefPtr<engine::Node> m_root;
    engine::RefPtr<engine::Node> m_holder;
    engine::RefPtr<engine::ColorLayer> m_dim;
    ContainerView* m_container;
    View* m_content = nullptr;
    int m_type = 0;
    bool m_active = false;
    bool m_noDim = false;
    bool m_disposable = false;
    bool m_closedByBackKey = true;
};
