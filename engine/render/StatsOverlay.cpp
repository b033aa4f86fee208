/*
 * Lays the text out as small quads in units of one font dot, with the backdrop as the first quad,
 * and passes them to the renderer in one call that scales dots to their final size. Characters
 * without a glyph leave a gap.
 */
#include "engine/render/StatsOverlay.h"

#include "engine/render/Renderer.h"

#include <fmt/core.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr int kColumns = 3;
constexpr int kRows = 5;
// One empty column separates neighbouring characters.
constexpr float kAdvance = kColumns + 1;
constexpr float kMargin = 2;
constexpr float kDotSize = 3;
constexpr Color4B kBackdrop{0, 0, 0, 160};

// One octal digit to a row of dots, the top row first.
constexpr std::string_view kCharacters = "0123456789FPSCAL";
// Entries follow the order of kCharacters. A character added there needs its entry here, as a
// missing one would be zero and draw nothing.
constexpr std::array<std::uint16_t, kCharacters.size()> kDots{075557, 026227, 071747, 071717, 055711, 074717,
                                                              074757, 071111, 075757, 075717, 074644, 065644,
                                                              034216, 034443, 025755, 044447};

void appendCharacter(std::vector<Quad>& quads, char character, float left) {
    const std::size_t index = kCharacters.find(character);
    if (index == std::string_view::npos)
        return;
    // Bit 0 is the right dot of the bottom row and bit 14 the left dot of the top row; bit 3, for
    // example, gives column 2, row 1.
    for (int dot = 0; dot < kColumns * kRows; ++dot) {
        const int column = kColumns - 1 - dot % kColumns;
        const int row = dot / kColumns;
        if (kDots[index] >> dot & 1)
            quads.push_back(makeQuad({left + static_cast<float>(column), kMargin + static_cast<float>(row), 1, 1}));
    }
}

} // namespace

void drawStatsOverlay(Renderer& renderer, float framesPerSecond, int drawCalls) {
    const std::string text = fmt::format("{:.0f} FPS  {} CALLS", framesPerSecond, drawCalls);
    // "60 FPS  12 CALLS" has 16 characters, so it is 64 dots wide; with the margins the backdrop
    // is 68 by 9 dots, drawn at 204 by 27.
    const float width = kAdvance * static_cast<float>(text.size());
    std::vector<Quad> quads{makeQuad({0, 0, width + 2 * kMargin, kRows + 2 * kMargin}, kBackdrop)};
    for (std::size_t at = 0; at < text.size(); ++at)
        appendCharacter(quads, text[at], kMargin + kAdvance * static_cast<float>(at));
    renderer.drawQuads({}, quads, Transform::scaling(kDotSize, kDotSize));
}

} // namespace engine
