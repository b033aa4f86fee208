// The root of the tree that the director runs, as large as the window.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    Scene();
};

} // namespace engine
