// The visual content of a view, stretched to the size that the view gives it and switched by the view's state.
// A drawable joins its context when it is constructed and is deleted by it. It can be shown in one place at a time.
#pragma once

#include "app/GameObject.h"
#include "app/ui/drawable/DrawableState.h"
#include "engine/scene/Node.h"

class GameContext;

class Drawable : public GameObject {
public:
    GameContext* getContext() const { return m_context; }
    /// What a view adds to its own node. Its origin is the drawable's bottom-left corner.
    engine::Node* getRootNode() const { return m_rootNode.get(); }
    void setVisible(bool visible) { m_rootNode->setVisible(visible); }

    /// The natural size, in points.
    virtual engine::Size getDrawableSize() const = 0;
    float getDrawableWidth() const { return getDrawableSize().width; }
    float getDrawableHeight() const { return getDrawableSize().height; }

    engine::Size getDesireSize() const { return m_desireSize; }
    void setDesireSize(float width, float height);

    DrawableState getState() const { return m_state; }
    void setState(DrawableState state);

protected:
    explicit Drawable(GameContext* context);

    virtual void onSizeChanged(engine::Size /*size*/) {}
    virtual void onStateChanged(DrawableState /*state*/) {}

private:
    GameContext* m_context;
    engine::RefPtr<engine::Node> m_rootNode;
    engine::Size m_desireSize;
    DrawableState m_state = DrawableState::Normal;
};
