#include "tests/support/ScreenCheck.h"

#include "app/ui/base/ClipNode.h"
#include "app/ui/base/View.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/drawable/Drawable.h"
#include "app/ui/widget/HorizontalPager.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/NodeHostView.h"
#include "app/ui/widget/RecyclingView.h"
#include "app/ui/widget/ScrollView.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapLabel.h"
#include "engine/text/Label.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// A text fainter than this is fading in or out, and is not read.
constexpr std::uint8_t kReadableOpacity = 32;
// A line's box holds the room above and below its letters: this much of its height may meet another or a clip.
constexpr float kLineSlack = 0.2f;
// A picture that fills this much of the screen is a backdrop.
constexpr float kBackdropShare = 0.25f;
// A scroll view whose content runs on by more lines than this is seen to scroll.
constexpr float kLinesThatScroll = 1.5f;
// Pixels that a letter's edge, or a figure's, may stray.
constexpr float kEdgeSlack = 1.5f;

engine::Rect inset(const engine::Rect& box, float dx, float dy) {
    return {box.x + dx, box.y + dy, std::max(0.0f, box.width - 2 * dx), std::max(0.0f, box.height - 2 * dy)};
}

bool holds(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.minX() >= outer.minX() - kEdgeSlack && inner.maxX() <= outer.maxX() + kEdgeSlack &&
           inner.minY() >= outer.minY() - kEdgeSlack && inner.maxY() <= outer.maxY() + kEdgeSlack;
}

bool meets(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect common = a.intersection(b);
    return common.width > kEdgeSlack && common.height > kEdgeSlack;
}

engine::Rect boxOf(const View& view) {
    return view.getNode()->getWorldBoundingBox();
}

// What a background hides: its pictures and nine-patches, and its colour layers unless they only tint.
engine::Rect hiddenBy(engine::Node& background) {
    constexpr std::uint8_t kHidingOpacity = 128;
    engine::Rect box = engine::drawnBoundsOf(background);
    background.forEachInSubtree([&](engine::Node& node) {
        const auto* drawn = dynamic_cast<engine::DrawnNode*>(&node);
        const bool stretched = dynamic_cast<engine::NineSlice*>(&node) || dynamic_cast<engine::ColorLayer*>(&node) ||
                               dynamic_cast<engine::GradientLayer*>(&node);
        if (stretched && node.isVisible() && drawn->getOpacity() >= kHidingOpacity)
            box = box.united(node.getWorldBoundingBox());
    });
    return box;
}

std::string placeOf(const engine::Rect& box) {
    return fmt::format("at ({:.0f}, {:.0f}) from the bottom left", box.midX(), box.midY());
}

struct Text {
    std::string text;
    engine::Rect letters; // its lines less the room above and below them
    engine::Rect shown;   // the part of them that the clip and the screen let through
    int order;
    std::string cut; // by what, if they are cut
};

// What hides everything drawn before it where it lies: a view's background.
struct Cover {
    engine::Rect box;
    int order;
};

struct Figure {
    std::string what;
    engine::Rect drawn;
    engine::Rect panel;
    int order;
};

std::string inQuotes(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::string shown(text.substr(0, kLongest));
    std::ranges::replace(shown, '\n', ' ');
    return fmt::format("\"{}{}\"", shown, text.size() > kLongest ? "..." : "");
}

// Walks the tree as the renderer draws it, keeping the scissor as the renderer does: a clip replaces the one around it,
// and ends all clipping when it ends.
class ScreenReader {
public:
    explicit ScreenReader(engine::Size screen) : m_screen({}, screen) {}

    void visit(engine::Node& node) {
        if (!node.isVisible())
            return;
        auto* clip = dynamic_cast<ClipNode*>(&node);
        View* view = clip ? dynamic_cast<View*>(clip->getDelegate()) : nullptr;
        const bool clips = clip && clip->isClipEnabled();
        if (clips) {
            m_scissor = clip->getClipRect();
            // A list's rows, and a pager's pages, come and go across its edge as it scrolls.
            m_scissorScrollsRows = dynamic_cast<RecyclingView*>(view) || dynamic_cast<HorizontalPager*>(view);
            m_scissorOverflow = overflowOf(view);
        }
        const bool wasInView = std::exchange(m_inView, m_inView || view);
        // A window or dialog over the whole screen: what lies behind it is seen as behind, and may be partly hidden.
        if ((view || dynamic_cast<engine::ColorLayer*>(&node)) && holds(node.getWorldBoundingBox(), m_screen))
            m_layers.push_back(m_order++);
        if (view)
            noteView(*view);

        std::vector<engine::Node*> children;
        for (const auto& child : node.getChildren())
            children.push_back(child.get());
        std::ranges::stable_sort(children, {}, &engine::Node::getZOrder);
        const auto front = std::ranges::find_if(children, [](engine::Node* child) { return child->getZOrder() >= 0; });
        std::for_each(children.begin(), front, [this](engine::Node* child) { visit(*child); });
        noteText(node);
        std::for_each(front, children.end(), [this](engine::Node* child) { visit(*child); });

        if (clips)
            m_scissor.reset();
        m_inView = wasInView;
    }

    std::vector<std::string> faults() {
        // What a window hides is read by nobody.
        std::erase_if(m_texts, [this](const Text& text) { return coveredBetween(text.order, m_order, text.shown); });
        for (const Text& text : m_texts) {
            if (!text.cut.empty())
                m_faults.push_back(
                    fmt::format("{} is cut by {} {}", inQuotes(text.text), text.cut, placeOf(text.letters)));
        }
        for (std::size_t i = 0; i < m_texts.size(); ++i) {
            for (std::size_t j = i + 1; j < m_texts.size(); ++j)
                checkOverlap(m_texts[i], m_texts[j]);
        }
        for (const Figure& figure : m_figures) {
            for (const Text& text : m_texts)
                checkFigureOver(figure, text);
        }
        return std::move(m_faults);
    }

private:
    void noteView(const View& view) {
        if (const Drawable* background = view.getBackground(); background && background->getRootNode()->isVisible())
            m_covers.push_back({clipped(hiddenBy(*background->getRootNode())), m_order++});
        if (const auto* host = dynamic_cast<const NodeHostView*>(&view); host && host->getContent()) {
            m_figures.push_back(
                {"the figure", clipped(engine::drawnBoundsOf(*host->getContent())), boxOf(view), m_order++});
        } else if (const auto* image = dynamic_cast<const ImageView*>(&view); image && image->getImage()) {
            // A backdrop hides what lies under it; a smaller picture belongs inside the view that holds it.
            const engine::Rect drawn = clipped(engine::drawnBoundsOf(*image->getImage()->getRootNode()));
            const auto* panel = dynamic_cast<const View*>(view.getParent());
            if (drawn.width * drawn.height >= m_screen.width * m_screen.height * kBackdropShare)
                m_covers.push_back({drawn, m_order++});
            else if (panel)
                m_figures.push_back({"a picture", drawn, boxOf(*panel), m_order++});
        }
    }

    // How much longer than a scroll view its content is.
    static float overflowOf(View* view) {
        const auto* scroller = dynamic_cast<ScrollView*>(view);
        if (!scroller || scroller->getChildren().empty())
            return 0;
        const View& content = *scroller->getChildren().front();
        return std::max(content.getHeight() - scroller->getHeight(), content.getWidth() - scroller->getWidth());
    }

    engine::Rect clipped(const engine::Rect& drawn) const { return m_scissor ? drawn.intersection(*m_scissor) : drawn; }

    void noteText(engine::Node& node) {
        std::string text;
        std::uint8_t opacity = 0;
        if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
            text = label->getText();
            opacity = label->getOpacity();
        } else if (const auto* digits = dynamic_cast<const engine::BitmapLabel*>(&node)) {
            text = digits->getText();
            opacity = digits->getOpacity();
        }
        // The names and numbers of the world cross each other and the screen's edge as its people move, and
        // damage numbers are thrown over each other on purpose: only the texts of views are read here.
        if (!m_inView || opacity < kReadableOpacity ||
            std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\n'; }))
            return;

        const engine::Rect box = node.getWorldBoundingBox();
        const auto lines = static_cast<float>(1 + std::ranges::count(text, '\n'));
        const engine::Rect letters = inset(box, kEdgeSlack, box.height / lines * kLineSlack);
        engine::Rect shown = letters.intersection(m_screen);
        if (m_scissor)
            shown = shown.intersection(*m_scissor);
        if (shown.width <= kEdgeSlack || shown.height <= kEdgeSlack)
            return; // scrolled away, or off the screen on purpose

        // A panel that hides more than its last line is seen to scroll; one that hides only that looks whole. A line
        // longer than the clip around it runs through it, as a ticker's does.
        const float line = box.height / lines;
        const bool scrolls = m_scissorScrollsRows || m_scissorOverflow > kLinesThatScroll * line;
        const bool runsThrough = m_scissor && letters.width > m_scissor->width;
        std::string cut;
        if (!runsThrough && !holds(m_screen, letters))
            cut = "the edge of the screen";
        else if (!runsThrough && m_scissor && !scrolls && !holds(*m_scissor, letters))
            cut = "its panel";
        m_texts.push_back({std::move(text), letters, shown, m_order++, std::move(cut)});
    }

    // One text drawn twice in one place is drawn in parts, as a banner's slices are, or with a glow of itself.
    static bool sameTextInPlace(const Text& one, const Text& other) {
        const engine::Point offset = one.letters.center() - other.letters.center();
        return one.text == other.text && std::abs(offset.x) <= kEdgeSlack && std::abs(offset.y) <= kEdgeSlack;
    }

    // Whether something drawn after the first and before the second hides the first where they meet.
    bool coveredBetween(int first, int second, const engine::Rect& where) const {
        return std::ranges::any_of(m_covers, [&](const Cover& cover) {
            return cover.order > first && cover.order < second && holds(cover.box, where);
        });
    }

    void checkOverlap(const Text& below, const Text& above) {
        if (!meets(below.shown, above.shown) || sameTextInPlace(below, above))
            return;
        const engine::Rect where = below.shown.intersection(above.shown);
        if (!coveredBetween(below.order, above.order, where))
            m_faults.push_back(fmt::format("{} and {} are drawn into each other {}", inQuotes(below.text),
                                           inQuotes(above.text), placeOf(where)));
    }

    bool layerBetween(int first, int second) const {
        return std::ranges::any_of(m_layers, [&](int layer) { return layer > first && layer < second; });
    }

    void checkFigureOver(const Figure& figure, const Text& text) {
        if (text.order > figure.order || layerBetween(text.order, figure.order) || !meets(figure.drawn, text.shown))
            return;
        const engine::Rect where = figure.drawn.intersection(text.shown);
        if (holds(figure.panel, where) || coveredBetween(text.order, figure.order, where))
            return;
        m_faults.push_back(
            fmt::format("{} leaves its panel over {} {}", figure.what, inQuotes(text.text), placeOf(where)));
    }

    engine::Rect m_screen;
    std::optional<engine::Rect> m_scissor;
    bool m_scissorScrollsRows = false;
    float m_scissorOverflow = 0;
    bool m_inView = false;
    int m_order = 0;
    std::vector<Text> m_texts;
    std::vector<Cover> m_covers;
    std::vector<int> m_layers;
    std::vector<Figure> m_figures;
    std::vector<std::string> m_faults;
};

} // namespace

std::vector<std::string> findScreenFaults(engine::Node& scene, engine::Size screen) {
    ScreenReader reader(screen);
    reader.visit(scene);
    return reader.faults();
}
