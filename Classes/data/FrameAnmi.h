// One animation of the frame data: its frames in order, and the boxes that attack or can be hit in some of them.
#pragma once

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

/// The initial values are those of attributes that a file leaves out.
struct Frame {
    std::string name;
    float time = 0.13f; // Seconds.
    int xOffset = 0;
    int yOffset = 0;
    int zOffset = 0;
    int out = 40; // With `in`, the band of depth that the frame reaches.
    int in = 40;
    int alpha = 255;
    int rot = 0;

    /// Stands in where an entity shows no frame: one second long, with no offset and no depth.
    static const Frame& getEmptyFrame();
};

struct KeyFrame {
    int frameIndex = 0; // May name no frame, in a faulty file.
    std::vector<engine::Rect> attackRects;
    std::vector<engine::Rect> hitRects;
};

struct FrameAnmi {
    int id = 0;
    bool loop = false;
    bool linear = false;
    bool opengl_add = false;
    std::string path; // Goes before each frame's name; empty for an animation from a file.
    std::vector<Frame> frames;
    std::vector<KeyFrame> keyFrames;
};
