// A value, in practice a colour, for each drawable state. It belongs to its context.
#pragma once

#include "app/GameContext.h"
#include "app/GameObject.h"
#include "app/ui/drawable/DrawableState.h"
#include "engine/core/Color.h"
#include "util/Assert.h"

#include <optional>

template <class T>
class DrawableSelector : public GameObject {
public:
    explicit DrawableSelector(GameContext* context) { context->addObject(this); }

    /// A state keeps its first value.
    void insert(DrawableState state, T value) {
        GAME_ASSERT(!m_values[state]);
        if (!m_values[state])
            m_values[state] = value;
    }

    /// The state's value, else that of the normal state. Having neither is an error.
    std::optional<T> get(DrawableState state) const {
        const std::optional<T>& value = m_values[state] ? m_values[state] : m_values[DrawableState::Normal];
        GAME_ASSERT(value);
        return value;
    }

    /// Selectors parsed from equal texts are shared, and this state with them: a view should ask `get` for its own.
    void setState(DrawableState state) { m_state = state; }
    std::optional<T> getCurrent() const { return get(m_state); }

private:
    PerState<std::optional<T>> m_values;
    DrawableState m_state = DrawableState::Normal;
};

using Color3BSelector = DrawableSelector<engine::Color3B>;
using Color4BSelector = DrawableSelector<engine::Color4B>;
