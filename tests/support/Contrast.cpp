#include "tests/support/Contrast.h"

#include "app/ui/base/View.h"
#include "app/ui/drawable/Drawable.h"
#include "app/ui/widget/LabelView.h"
#include "engine/render/Image.h"
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(engine::Color3B color) {
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

// A frame with what the view draws hidden, but for its own background.
engine::Image withoutText(HeadlessGame& game, const View& view) {
    const engine::Node* background = view.getBackground() ? view.getBackground()->getRootNode() : nullptr;
    std::vector<engine::Node*> hidden;
    for (const auto& child : view.getNode()->getChildren()) {
        if (child.get() != background && child->isVisible()) {
            child->setVisible(false);
            hidden.push_back(child.get());
        }
    }
    game.drawFrame(); // the pixels read lag a frame behind
    engine::Image frame = game.drawFrame();
    for (engine::Node* child : hidden) {
        child->setVisible(true);
    }
    return frame;
}

struct Box {
    float left, right, bottom, top;
};

// Where the glyphs lie: a label's own box, or else the view's less its padding.
Box textBox(const View& view) {
    if (const auto* text = dynamic_cast<const LabelView*>(&view); text && text->getLabel()) {
        const engine::Node& label = *text->getLabel();
        const engine::Point low = label.convertToWorldSpace({});
        const engine::Point high =
            label.convertToWorldSpace({label.getContentSize().width, label.getContentSize().height});
        return {std::min(low.x, high.x), std::max(low.x, high.x), std::min(low.y, high.y), std::max(low.y, high.y)};
    }
    const engine::Point center = HeadlessGame::centerOf(&view);
    const Insets& padding = view.getPadding();
    return {center.x - view.getWidth() / 2 + padding.left, center.x + view.getWidth() / 2 - padding.right,
            center.y - view.getHeight() / 2 + padding.bottom, center.y + view.getHeight() / 2 - padding.top};
}

} // namespace

double contrastRatio(engine::Color3B a, engine::Color3B b) {
    // By value: the two-argument minmax would return references to the temporaries.
    const auto [dark, light] = std::minmax({luminance(a), luminance(b)});
    return (light + 0.05) / (dark + 0.05);
}

double contrastBehind(HeadlessGame& game, View* view, engine::Color3B text, double spared) {
    if (!view) {
        ADD_FAILURE() << "there is no view to measure";
        return 0;
    }
    game.settle();
    const engine::Image frame = withoutText(game, *view);

    const Box box = textBox(*view);
    const int left = std::max(0, static_cast<int>(box.left));
    const int right = std::min(frame.getWidth(), static_cast<int>(box.right));
    const int bottom = std::max(0, static_cast<int>(box.bottom));
    const int top = std::min(frame.getHeight(), static_cast<int>(box.top));
    std::vector<double> ratios;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const engine::Color4B pixel = frame.getPixel(x, frame.getHeight() - 1 - y);
            ratios.push_back(contrastRatio(text, {pixel.r, pixel.g, pixel.b}));
        }
    }
    if (ratios.empty()) {
        ADD_FAILURE() << "the view is off the screen";
        return 0;
    }
    const auto worst = ratios.begin() + static_cast<std::ptrdiff_t>(spared * static_cast<double>(ratios.size()));
    std::nth_element(ratios.begin(), worst, ratios.end());
    return *worst;
}

double contrastBehind(HeadlessGame& game, View* label) {
    const auto* text = dynamic_cast<const LabelView*>(label);
    if (!text) {
        ADD_FAILURE() << "the view is no label";
        return 0;
    }
    return contrastBehind(game, label, text->getFontColor());
}
