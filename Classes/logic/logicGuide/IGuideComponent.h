// A screen that the newbie guide can wait for. Guide steps name it, and point at its views by their ids.
#pragma once

#include <string>

class View;

class IGuideComponent {
public:
    virtual std::string getInstanceName() const = 0;
    // The screen's view with that id, or null: what a step's highlight or arrow that names the id is placed on.
    virtual View* getGuideView(int viewId) const = 0;

protected:
    ~IGuideComponent() = default;
};
