// The root of a view tree. It lays its single child out over the window, ticks it, and turns the engine's touches
// into TouchEvents for it, following one finger at a time.
#pragma once

#include "app/ui/base/View.h"
#include "app/ui/base/ViewParent.h"

#include <optional>

class GameScene;

class ContainerView : public View, public ViewParent {
public:
    /// Lower priorities are offered a touch first.
    static constexpr int kScenePriority = -2;
    static constexpr int kDialogPriority = -3;

    /// While false, every container ignores all touches.
    static inline bool s_touchEnable = true;

    /// The container belongs to the scene.
    explicit ContainerView(GameScene* scene, int priority = kScenePriority);
    ContainerView(GameScene* scene, const Attributes& attrs);
    ~ContainerView() override;

    View* getRoot() const { return m_root; }
    /// The root or one of its descendants; null when none has the id.
    View* getViewById(int id) const;
    void removeChild(View* view) override;

    /// A modal container claims every touch, whatever its root answers.
    void setModal(bool modal) { m_modal = modal; }
    /// The fraction of the root's size that lies left of and below the container's origin.
    void setRootAnchor(engine::Point anchor) { m_rootAnchor = anchor; }
    // Moves the root from its anchor, in pixels.
    void setRootOffset(engine::Point offset);
    /// Puts this container ahead of the others of its priority.
    void raiseTouchPriority();

    using View::requestLayout;
    void requestLayout() override;
    bool isLayoutRequested() const override { return m_layoutRequested; }
    /// Measures and places the tree now, if a layout has been requested.
    void layoutChild();

    void doUpdate(float dt) override;

    bool touchBegan(const engine::Touch& touch) override;
    void touchMoved(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    /// Lets go of the touch being followed, as if it had been cancelled; what it pressed is not clicked.
    void cancelTouch();

protected:
    /// The view replaces the root and keeps its own layout params.
    void insertChild(View* view, const std::optional<LayoutParams>& params, int index) override;

private:
    bool isFollowing(const engine::Touch& touch) const;
    bool dispachTouch(const engine::Touch& touch, TouchEvent::TouchMotion motion);

    GameScene* m_scene;
    View* m_root = nullptr;
    engine::Point m_rootAnchor;
    engine::Point m_rootOffset;
    std::optional<int> m_touchId;
    engine::Point m_touchPoint; // Where the followed touch was last, in this container's space.
    int m_priority;
    bool m_layoutRequested = false;
    bool m_modal = false;
    bool m_touchedThisTick = false;
};
