// Hands work from any thread to the frame loop.
#pragma once

#include <functional>

namespace engine {

// The work runs on the frame thread at the start of the next frame, in the order of posting.
void postToFrameLoop(std::function<void()> work);

// Runs what has been posted so far; the director does so once a frame.
void runPostedWork();

// Drops what has been posted without running it.
void discardPostedWork();

} // namespace engine
