// A screen that the newbie guide can wait for. Guide steps name it, and point at its views by their ids.
#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

class View;

class IGuideComponent {
public:
    virtual std::string getInstanceName() const = 0;
    // The screen's view with that id, or null: what a step's highlight or arrow that names the id is placed on.
    virtual View* getGuideView(int viewId) const = 0;
    // What a step's words must leave in sight, as boxes in the window from its bottom left: on a fight, the hero with
    // her name, the foes about her and her own bars.
    virtual std::vector<engine::Rect> getGuideKeepClear() const { return {}; }
    // What the screen shows in its world of what the step is about, such as the town's box over the NPC whom it sends
    // the player to, as boxes in the window from its bottom left: they read through the step's shade, which still
    // swallows a touch there.
    virtual std::vector<engine::Rect> getGuideLights() const { return {}; }

protected:
    ~IGuideComponent() = default;
};
