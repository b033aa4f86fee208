/*
 * Builds one shared constant frame on the first call and returns it by reference.
 */
#include "data/FrameAnmi.h"

const Frame& Frame::getEmptyFrame() {
    static const Frame kEmpty{.time = 1.0f, .out = 0, .in = 0};
    return kEmpty;
}
