// A screen that the newbie guide can wait for. Guide steps name it.
#pragma once

#include <string>

class IGuideComponent {
public:
    virtual std::string getInstanceName() const = 0;

protected:
    ~IGuideComponent() = default;
};
