#include "tests/support/Contrast.h"

#include "app/ui/base/View.h"
#include "app/ui/drawable/Drawable.h"
#include "app/ui/widget/LabelView.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/BitmapLabel.h"
#include "engine/text/Label.h"
#include "landbattle/entity/LandItem.h"
#include "tests/support/FramePixels.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/ScreenAreas.h"
#include "tests/support/ScreenCheck.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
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

engine::Color3B times(engine::Color3B one, engine::Color3B other) {
    const auto channel = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); };
    return {channel(one.r, other.r), channel(one.g, other.g), channel(one.b, other.b)};
}

engine::Color3B blend(engine::Color3B over, engine::Color3B under, double alpha) {
    const auto channel = [alpha](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a * alpha + b * (1 - alpha)));
    };
    return {channel(over.r, under.r), channel(over.g, under.g), channel(over.b, under.b)};
}

// What a text's letters are drawn in, and how opaque, and what outlines them if anything does.
struct Ink {
    engine::Color3B color;
    double alpha = 1;
    std::optional<engine::Color3B> outline;
};

// A TrueType label's letters take its text colour times its node's colour; bitmap digits bring colours of their own,
// which are read where the frame with them differs most from the frame without them.
Ink inkOf(const engine::Node& node, const engine::Rect& letters, const FramePixels& with, const FramePixels& without) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        const engine::Color4B text = label->getTextColor();
        Ink ink{times(text.rgb(), label->getColor()), text.a / 255.0 * label->getOpacity() / 255.0, {}};
        if (const auto& stroke = label->getStroke(); stroke && stroke->size >= 1 && stroke->color.a >= 128)
            ink.outline = times(stroke->color.rgb(), label->getColor());
        return ink;
    }
    engine::Color3B strongest;
    int most = -1;
    with.forEachIn(letters, [&](int x, int y) {
        if (const int change = FramePixels::difference(with.at(x, y), without.at(x, y)); change > most) {
            most = change;
            strongest = with.at(x, y);
        }
    });
    const auto* drawn = dynamic_cast<const engine::DrawnNode*>(&node);
    return {strongest, drawn ? drawn->getOpacity() / 255.0 : 1, {}};
}

// The ratio that all but the `spared` share of the pixels behind the letters reach.
double contrastOver(const Ink& ink, const engine::Rect& letters, const FramePixels& behind, double spared) {
    std::vector<double> ratios;
    behind.forEachIn(letters, [&](int x, int y) {
        const engine::Color3B under = behind.at(x, y);
        ratios.push_back(contrastRatio(blend(ink.color, under, ink.alpha), under));
    });
    if (ratios.empty())
        return 0;
    const auto worst = ratios.begin() + static_cast<std::ptrdiff_t>(spared * static_cast<double>(ratios.size()));
    std::nth_element(ratios.begin(), worst, ratios.end());
    return *worst;
}

std::string hexOf(engine::Color3B color) {
    return fmt::format("#{:02x}{:02x}{:02x}", color.r, color.g, color.b);
}

// A text that stands out less than `least` from what the frame without the texts has behind it.
std::optional<std::string> faintness(const ShownText& text, const FramePixels& with, const FramePixels& without,
                                     double spared, double least) {
    const Ink ink = inkOf(*text.label, text.letters, with, without);
    double ratio = contrastOver(ink, text.letters, without, spared);
    if (ink.outline)
        ratio = std::max(ratio, contrastRatio(ink.color, *ink.outline));
    if (ratio >= least)
        return std::nullopt;
    return fmt::format("\"{:.40}\" in {} stands out from what lies behind it by {:.2f} : 1, less than {:.1f}, at "
                       "({:.0f}, {:.0f}) from the bottom left",
                       text.text, hexOf(ink.color), ratio, least, text.letters.midX(), text.letters.midY());
}

// Each of the texts that stands out less than `least` from what the frame has behind it without them.
std::vector<std::string> faintTexts(HeadlessGame& game, const std::vector<ShownText>& texts, double spared,
                                    double least) {
    const FramePixels with(game.drawFrame());
    for (const ShownText& text : texts)
        text.label->setVisible(false);
    const FramePixels without(game.drawFrame());
    for (const ShownText& text : texts)
        text.label->setVisible(true);

    std::vector<std::string> faults;
    for (const ShownText& text : texts) {
        if (auto fault = faintness(text, with, without, spared, least))
            faults.push_back(std::move(*fault));
    }
    return faults;
}

// Every shown label that a figure of the land carries over its head: its name, and what goes with it.
template <class Entities>
void addLabelsOf(const Entities& entities, const engine::Rect& screen, std::vector<ShownText>& texts) {
    for (const BattleEntity* entity : entities) {
        if (!entity->isRunning() || !entity->isVisible())
            continue;
        for (const auto& child : entity->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child.get());
            if (!label || !label->isVisible() || label->getText().empty() || label->getOpacity() == 0)
                continue;
            const engine::Rect box = label->getWorldBoundingBox();
            const float room = box.height * 0.2f;
            const engine::Rect letters =
                engine::Rect(box.x, box.y + room, box.width, box.height - 2 * room).intersection(screen);
            if (!letters.isEmpty())
                texts.push_back({label->getText(), label, letters, false});
        }
    }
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

std::vector<std::string> findFaintTexts(HeadlessGame& game, double least) {
    // A text may lie over the odd sparkle, border or corner of its panel.
    constexpr double kSpared = 0.05;

    game.settle();
    engine::Director& director = engine::Director::instance();
    std::vector<ShownText> texts = findShownTexts(*director.getRunningScene(), director.getWindowSize());
    std::erase_if(texts, [](const ShownText& text) { return !text.onWindow; });
    if (texts.empty())
        return {};

    return faintTexts(game, texts, kSpared, least);
}

std::vector<std::string> findFaintNames(HeadlessGame& game, double least) {
    // A name may lie over the odd sparkle or edge of a figure.
    constexpr double kSpared = 0.05;

    const engine::Rect screen({}, engine::Director::instance().getWindowSize());
    const LogicEntityMgr& world = *LogicEntityMgr::getSingleton();
    std::vector<ShownText> texts;
    addLabelsOf(world.npcs, screen, texts);
    addLabelsOf(world.players, screen, texts);
    addLabelsOf(world.pets, screen, texts);
    addLabelsOf(world.monsters, screen, texts);
    addLabelsOf(world.items, screen, texts);
    if (texts.empty())
        return {};

    std::vector<std::string> faults = faintTexts(game, texts, kSpared, least);
    for (std::string& fault : faults)
        fault.insert(0, "the label over a head ");
    return faults;
}
