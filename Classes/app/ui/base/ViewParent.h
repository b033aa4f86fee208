// What a view can be added to: a group, or the container at the root of a tree.
#pragma once

#include "app/ui/base/LayoutParams.h"

#include <optional>

class View;

class ViewParent {
public:
    virtual ~ViewParent() = default;

    /// Without params the view keeps its own. Children with a higher index lie on top.
    void addChild(View* view, const std::optional<LayoutParams>& params = std::nullopt, int index = 0) {
        insertChild(view, params, index);
    }
    /// Frees nothing: the view lives on in its context.
    virtual void removeChild(View* view) = 0;

    virtual bool isLayoutRequested() const = 0;
    virtual void requestLayout() = 0;

protected:
    virtual void insertChild(View* view, const std::optional<LayoutParams>& params, int index) = 0;
};
