// The frame rate and the draw-call count in the bottom-left corner, in a built-in font that needs no content.
#pragma once

namespace engine {

class Renderer;

void drawStatsOverlay(Renderer& renderer, float framesPerSecond, int drawCalls);

} // namespace engine
