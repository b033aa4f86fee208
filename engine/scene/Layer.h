// A window-sized node that can take the back key.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    Layer();

    // An enabled layer hears the back key while it is running, also when it is hidden.
    void setKeypadEnabled(bool enabled);
    virtual void onBackKey() {}

private:
    Subscription m_backKey;
};

} // namespace engine
