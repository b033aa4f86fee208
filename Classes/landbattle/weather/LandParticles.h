// The weather that is made of particles: each kind is a row of emitters along the whole map.
#pragma once

#include "engine/scene/Node.h"

class LandRain : public engine::Node {
public:
    enum class Kind { Rain, Snow };

    explicit LandRain(Kind kind);
};

// Splashes in the puddles.
class LandLipper : public engine::Node {
public:
    LandLipper();
};

// Sparks, and the dust that drifts with them.
class LandSpark : public engine::Node {
public:
    LandSpark();
};
