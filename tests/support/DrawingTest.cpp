/*
 * Turns short spelled pictures into textures, draws the node tree in an off-screen window and
 * spells the pixels back, so that a test can compare what it showed with what came out as two
 * strings. One table of letters and colours serves both directions. The window is shared by the
 * whole process, while the search path, log observer and caches are set up or emptied around each
 * test.
 */
#include "tests/support/DrawingTest.h"

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "hosts/desktop/Window.h"

#include <algorithm>
#include <filesystem>
#include <memory>

using namespace engine;

namespace {

struct Swatch {
    char letter;
    Color3B color;
};

constexpr char kBlank = '.';
constexpr Swatch kSwatches[]{{'R', kRed}, {'G', kGreen}, {'B', kBlue}, {'Y', kYellow}, {'W', kWhite}, {kBlank, kBlack}};

// The engine keeps GL objects from test to test, so the context has to last as long as the process.
bool openWindowOnce() {
    static Immortal<std::unique_ptr<desktop::Window>> window;
    if (!*window)
        *window = desktop::Window::open({.offScreen = true});
    // A failed open leaves the pointer null, so the next test's SetUp tries again.
    return *window != nullptr;
}

} // namespace

void DrawingTest::SetUp() {
    ASSERT_TRUE(openWindowOnce());
    FileSystem::instance().setPackageRoot(std::filesystem::absolute("content").string());
    FileSystem::instance().setSearchPaths({m_folder.path()});
    m_logObserver = observeLog([this](LogLevel level, std::string_view text) {
        const std::scoped_lock lock(m_errorsMutex);
        if (level == LogLevel::Error)
            m_errors.emplace_back(text);
    });
}

// Errors that the test took itself are already gone from the list, so only unexpected ones fail it
// here.
void DrawingTest::TearDown() {
    EXPECT_THAT(takeErrors(), testing::IsEmpty());
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAll();
}

Image DrawingTest::picture(std::string_view spelling, int cell) {
    // The first row sets the width, and without a "/" the whole spelling is that row. Rows must be
    // equally long, since the lookup below steps by columns + 1 to pass each "/".
    const int columns = static_cast<int>(spelling.substr(0, spelling.find('/')).size());
    const int rows = static_cast<int>(std::ranges::count(spelling, '/')) + 1;
    Image image(columns * cell, rows * cell);
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            // For "RG/BY" with cells of 10, pixel (15, 12) gives 1 * 3 + 1 = 4, the letter Y.
            const char letter = spelling[y / cell * (columns + 1) + x / cell];
            if (letter != kBlank)
                image.setPixel(x, y, Color4B::from(std::ranges::find(kSwatches, letter, &Swatch::letter)->color));
        }
    }
    return image;
}

RefPtr<SpriteFrame> DrawingTest::frame(std::string_view spelling, int cell) {
    return makeRef<SpriteFrame>(makeRef<Texture>(picture(spelling, cell)));
}

Image DrawingTest::drawFrame() {
    Renderer& renderer = Renderer::instance();
    renderer.beginFrame(Director::instance().getWindowSize());
    m_root->visit(renderer, {});
    renderer.endFrame();
    return renderer.readPixels();
}

std::string DrawingTest::look(int columns, int rows, int cell) {
    const Image screen = drawFrame();
    std::string spelling;
    // Rows count from the bottom of the window, so going downwards spells the top row first, as
    // picture() does.
    for (int row = rows - 1; row >= 0; --row) {
        for (int column = 0; column < columns; ++column) {
            // Samples the middle of the cell, away from its edges: column 2 with cells of 10 reads
            // x = 25. The colour must match a swatch exactly.
            const Color3B color = colorAt(screen, column * cell + cell / 2, row * cell + cell / 2);
            const auto swatch = std::ranges::find(kSwatches, color, &Swatch::color);
            spelling += swatch == std::end(kSwatches) ? '?' : swatch->letter;
        }
        spelling += row > 0 ? "/" : "";
    }
    return spelling;
}

Color3B DrawingTest::colorAt(const Image& screen, int x, int y) {
    // Image rows run from the top, so y = 0 reads the last row.
    return screen.getPixel(x, screen.getHeight() - 1 - y).rgb();
}

int DrawingTest::drawCalls() {
    return Renderer::instance().getDrawCallCount();
}

std::vector<std::string> DrawingTest::takeErrors() {
    const std::scoped_lock lock(m_errorsMutex);
    return std::exchange(m_errors, {});
}
