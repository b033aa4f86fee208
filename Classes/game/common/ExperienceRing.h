// The ring round the hero's face that fills with the experience of the present level.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/ProgressTimer.h"

class NodeHostView;

class ExperienceRing {
public:
    explicit ExperienceRing(NodeHostView* host);

    void updateExpProgress();

private:
    engine::RefPtr<engine::ProgressTimer> m_ring;
};
