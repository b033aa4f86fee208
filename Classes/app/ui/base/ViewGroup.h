// A view with ordered children. It routes each touch to the topmost child that takes it, and lets a scrolling
// subclass take a drag over. Subclasses measure and place the children.
#pragma once

#include "app/ui/base/View.h"
#include "app/ui/base/ViewParent.h"

#include <vector>

class ViewGroup : public View, public ViewParent {
public:
    ~ViewGroup() override;

    Type getType() const override { return Type::Group; }

    /// The last child is the topmost. A child that is destroyed leaves the list by itself.
    const std::vector<View*>& getChildren() const { return m_children; }
    /// Searches all descendants, depth first; null when none has the id.
    View* getChildById(int id) const;
    bool isOnTop(const View* view) const;
    void removeChild(View* view) override;
    void removeAllChildren();

    using View::requestLayout;
    void requestLayout() override;
    bool isLayoutRequested() const override { return m_layoutRequested; }

    bool dispatchTouchEvent(const TouchEvent& event) override;
    /// The child that holds the present touch, if any.
    View* getTouchTarget() const { return m_touchTarget.get(); }

    /// What a parent offers a child along one axis.
    struct Offer {
        MeasureMode mode;
        float size;
    };
    static Offer measureChildWidthParams(const LayoutParams& params, float parentWidth);
    static Offer measureChildHeightParams(const LayoutParams& params, float parentHeight);
    /// Measures a child by its layout params inside that much room.
    static void measureChild(View* child, float parentWidth, float parentHeight);

protected:
    explicit ViewGroup(GameContext* context);
    ViewGroup(GameContext* context, const Attributes& attrs);

    void insertChild(View* view, const std::optional<LayoutParams>& params, int index) override;
    /// Answering true takes the touch away from the children.
    virtual bool isInterceptTouchEvent(const TouchEvent& /*event*/) { return false; }
    void onLayout(float x, float y, float width, float height) override;
    void onStateChanged(DrawableState state) override;

    /// Turns the measured size of the children into the group's own, given its background and what it was offered.
    void correctMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height);

    // The items of a recycling widget are children without a parent: neither they nor these calls request a layout.

    void attachItem(View* item, bool atFront);
    /// A detached item keeps its actions, and a touch that it has claimed.
    void detachItem(View* item);
    /// Takes a child's node off the screen; the child stays in the list.
    void removeViewFromRoot(View* view);

private:
    friend class View;

    void unlink(View* view);
    bool dispatchDown(const TouchEvent& event);
    bool dispatchToTarget(const TouchEvent& event);
    void retarget(const WeakView& target, const TouchEvent& event);

    std::vector<View*> m_children;
    WeakView m_touchTarget;
    bool m_layoutRequested = false;
};
