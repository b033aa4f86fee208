// The base of every widget: an engine node with a size, a background, a drawable state and touch handling.
// A view joins its context when it is constructed and is deleted by it, so pointers to views only borrow.
#pragma once

#include "app/GameObject.h"
#include "app/ui/base/ClipNode.h"
#include "app/ui/base/LayoutParams.h"
#include "app/ui/base/TouchEvent.h"
#include "app/ui/drawable/DrawableState.h"
#include "engine/action/Action.h"
#include "engine/input/Touch.h"

#include <memory>
#include <string>
#include <string_view>

class Attributes;
class Drawable;
class GameContext;
class ViewGroup;
class ViewParent;

class View : public GameObject, public engine::TouchDelegate, public ClipNodeDelegate {
public:
    enum class MeasureMode { Unspecified, Exactly, AtMost };
    enum class Type { Leaf, Group };

    class OnClickListener {
    public:
        virtual ~OnClickListener() = default;
        /// May destroy the view.
        virtual void onClick(View* view) = 0;
    };

    explicit View(GameContext* context);
    View(GameContext* context, const Attributes& attrs);
    ~View() override;

    /// Reads the attributes of every view. The layout params start again from their defaults.
    void parseAttrs(const Attributes& attrs);

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    /// Free for the owner, such as the data index of a list row.
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    GameContext* getContext() const { return m_context; }
    ClipNode* getNode() const { return m_node.get(); }
    virtual Type getType() const { return Type::Leaf; }
    /// Null when the view is not a group.
    ViewGroup* asGroup();
    /// Null while detached, and for the items of lists.
    ViewParent* getParent() const { return m_parent; }
    void removeFromParent();
    /// Only views in the running scene are ticked.
    bool canUpdate() override;

    // Measuring and layout

    LayoutParams& getLayoutParams() { return m_layoutParams; }
    const LayoutParams& getLayoutParams() const { return m_layoutParams; }
    void setLayoutParams(const LayoutParams& params) { m_layoutParams = params; }
    const Insets& getPadding() const { return m_padding; }
    void setPadding(const Insets& padding) { m_padding = padding; }

    /// Runs `onMeasure` once for each forced layout request, but always imposes an exact size.
    void measure(MeasureMode widthMode, float width, MeasureMode heightMode, float height);
    /// `x` and `y` are the bottom-left corner in the parent's space.
    void layout(float x, float y, float width, float height);
    /// `force` has this view measured again as well as its ancestors.
    void requestLayout(bool force);
    static float getSuggestMeasure(MeasureMode mode, float offered, float content);

    bool isMeasured() const { return m_measured; }
    float getMeasuredWidth() const { return m_measuredSize.width; }
    float getMeasuredHeight() const { return m_measuredSize.height; }
    float getWidth() const { return m_size.width; }
    float getHeight() const { return m_size.height; }
    /// The left and bottom edges in the parent's space.
    float getX() const;
    float getY() const;
    /// Moves the view's centre.
    void setRootPositionY(float y);

    /// Where the view's centre is in the world.
    engine::Point convertToWorldSpace() const;
    /// A world point in the space of the view's parent.
    engine::Point convertToNodeSpace(engine::Point worldPoint) const;
    engine::Point convertTouchToNodeSpace(const engine::Touch& touch) const;

    // Look

    bool isVisible() const;
    /// Without `relayout` the siblings in a `LinearLayout` keep their places.
    void setVisible(bool visible, bool relayout);
    int getZOrder() const { return m_zOrder; }
    void setZOrder(int z);
    void setRotation(float degrees);
    /// One of the files in `ShaderUtils`.
    void setShaderProgram(std::string_view name);

    Drawable* getBackground() const { return m_background; }
    void setBackground(Drawable* background, bool relayout);
    void setBackground(std::string_view imagePath, bool relayout);

    // State

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isStateAsParent() const { return m_stateAsParent; }
    void setStateAsParent(bool follow) { m_stateAsParent = follow; }
    DrawableState getState() const { return m_state; }
    /// Shows the state that the enabled and selected flags call for.
    void checkState();
    /// Disabled wins over selected, which wins over the other states.
    void notifyStateChanged(DrawableState state);

    // Touches

    bool isTouchable() const { return m_touchable; }
    void setTouchable(bool touchable) { m_touchable = touchable; }
    bool isClickable() const { return m_clickable; }
    void setClickable(bool clickable) { m_clickable = clickable; }
    /// Also makes the view clickable and touchable.
    void setOnClickListener(OnClickListener* listener);
    OnClickListener* getOnClickListener() const { return m_clickListener; }
    /// Has the engine report every finger that no container claims, wherever it is.
    void setMultiTouches(bool on);
    /// Whether a point in the view's own space lies in its box.
    bool contains(float x, float y) const;
    /// True claims the touch.
    virtual bool dispatchTouchEvent(const TouchEvent& event);

    void setSound(std::string_view file) { m_sound = file; }
    void playViewSound() const;

    // Actions on the view's node, and battle effects drawn over it

    void runAction(engine::ActionPtr action);
    void stopAction(engine::Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();

    void runEffect(engine::ActionPtr action);
    void stopEffect(engine::Action* action);
    void stopEffectByTag(int tag);
    void stopAllEffects();
    void removeEffect();
    /// In fractions of the view's size; applies at the next layout, or to the first effect.
    void placeEffect(engine::Point anchor) { m_effectAnchor = anchor; }

protected:
    /// Must end by setting the measured size. The default measures the background.
    virtual void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height);
    virtual void onLayout(float /*x*/, float /*y*/, float /*width*/, float /*height*/) {}
    virtual bool onTouch(const TouchEvent& /*event*/) { return true; }
    virtual void onStateChanged(DrawableState /*state*/) {}

    void setMeasureSize(float width, float height) { m_measuredSize = {width, height}; }
    /// The usual `onMeasure` of a widget: room for the background, and for `content` plus the padding.
    void measureAround(engine::Size content, MeasureMode widthMode, float width, MeasureMode heightMode, float height);

private:
    friend class ContainerView;
    friend class ViewGroup;
    friend class WeakView;

    void parseBackground(const Attributes& attrs);
    void detachFromOwners();
    bool handleDown(const TouchEvent& event);
    void removeBackground();
    DrawableState restingState() const;
    void placeEffectNode();

    GameContext* m_context;
    engine::RefPtr<ClipNode> m_node;
    engine::RefPtr<engine::Node> m_effectNode;
    engine::Point m_effectAnchor{0.5f, 0.5f};
    ViewParent* m_parent = nullptr;
    /// The group that lists this view: its parent, or the list whose item it is.
    ViewGroup* m_group = nullptr;
    Drawable* m_background = nullptr;
    OnClickListener* m_clickListener = nullptr;
    /// What `WeakView`s watch; made when the first one asks.
    std::shared_ptr<View*> m_self;
    std::string m_sound;
    LayoutParams m_layoutParams;
    Insets m_padding;
    engine::Size m_size;
    engine::Size m_measuredSize;
    DrawableState m_state = DrawableState::Normal;
    int m_id = 0;
    int m_tag = 0;
    int m_orderIndex = -1;
    int m_zOrder = 0;
    bool m_measured = false;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_touchable = false;
    bool m_clickable = false;
    bool m_stateAsParent = false;
};

/// A pointer to a view that turns null when the view is destroyed, for holding one across a listener or a frame.
class WeakView {
public:
    WeakView() = default;
    explicit WeakView(View* view);

    View* get() const;
    View* operator->() const { return get(); }
    explicit operator bool() const { return !m_view.expired(); }
    void reset() { m_view.reset(); }

private:
    std::weak_ptr<View*> m_view;
};
