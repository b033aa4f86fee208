// A different drawable for each state; a state without one shows nothing. It is a T with no picture of its own, so
// that it can stand wherever a T is wanted.
#pragma once

#include "app/ui/drawable/Drawable.h"
#include "util/Assert.h"

#include <algorithm>

template <class T>
class DrawableList : public T {
public:
    explicit DrawableList(GameContext* context) : T(context) {}

    /// A state keeps its first drawable.
    void insert(DrawableState state, T* drawable) {
        GAME_ASSERT(!m_drawables[state]);
        if (m_drawables[state])
            return;
        m_drawables[state] = drawable;
        this->getRootNode()->addChild(drawable->getRootNode());
        this->setState(DrawableState::Normal);
    }

    engine::Size getDrawableSize() const override {
        engine::Size largest;
        for (const T* drawable : m_drawables.values) {
            const engine::Size size = drawable ? drawable->getDrawableSize() : engine::Size();
            largest = {std::max(largest.width, size.width), std::max(largest.height, size.height)};
        }
        return largest;
    }

protected:
    void onSizeChanged(engine::Size size) override {
        for (T* drawable : m_drawables.values) {
            if (drawable)
                drawable->setDesireSize(size.width, size.height);
        }
    }

    void onStateChanged(DrawableState current) override {
        for (const DrawableState state : kDrawableStates) {
            if (m_drawables[state])
                m_drawables[state]->setVisible(state == current);
        }
    }

private:
    PerState<T*> m_drawables;
};
