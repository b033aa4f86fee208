// Frame times summed as floats fall just short of round durations; without a tolerance, fifty frames of 0.02 s
// would not end a wait of one second.
#pragma once

namespace engine {

inline constexpr float kTimeTolerance = 1e-4f; // seconds

} // namespace engine
