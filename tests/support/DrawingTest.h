// A fixture for tests of what the engine draws: a GL context, a root node, scratch files and the errors logged.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A test fails on a logged error that it has not taken.
class DrawingTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pictures are spelled as rows of letters with "/" between them: R, G, B, Y, W, and "." for transparent, which
    // shows as the black background. Each letter is a square of `cell` pixels.
    static engine::Image picture(std::string_view spelling, int cell = kCell);
    static engine::RefPtr<engine::SpriteFrame> frame(std::string_view spelling, int cell = kCell);

    // Adds the node to the root, with its bottom-left corner at `corner`.
    template <class T>
    T& show(engine::RefPtr<T> node, engine::Point corner = {}) {
        node->setAnchorPoint(engine::kAnchorBottomLeft);
        node->setPosition(corner);
        m_root->addChild(node);
        return *node;
    }

    engine::Image drawFrame();
    // Draws a frame and spells the cells in the window's bottom-left corner; "?" is any other colour.
    std::string look(int columns, int rows, int cell = kCell);
    // Of a drawn frame, with y pointing up.
    static engine::Color3B colorAt(const engine::Image& screen, int x, int y);
    static int drawCalls();
    std::vector<std::string> takeErrors();

    static constexpr int kCell = 10;

    TempFolder m_folder;
    engine::RefPtr<engine::Node> m_root = engine::makeRef<engine::Node>();

private:
    std::mutex m_errorsMutex;
    std::vector<std::string> m_errors;
    engine::Subscription m_logObserver;
};
