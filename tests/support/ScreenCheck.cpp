#include "tests/support/ScreenCheck.h"

#include "app/DisplayManager.h"
#include "app/ui/base/ClipNode.h"
#include "app/ui/base/ContainerView.h"
#include "app/ui/base/View.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/custom/SlicesView.h"
#include "app/ui/drawable/Drawable.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/widget/DraggableGroup.h"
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
#include "scene/ModuleManager.h"
#include "tests/support/FramePixels.h"
#include "tests/support/WordPictures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// A text fainter than this is fading in or out, and is not read.
constexpr std::uint8_t kReadableOpacity = 32;
// A picture or colour fainter than this lets what is beneath show through.
constexpr std::uint8_t kHidingOpacity = 128;
// A line's box holds the room above and below its letters: this much of its height may meet another or a clip.
constexpr float kLineSlack = 0.2f;
// A picture that fills this much of the screen is a backdrop.
constexpr float kBackdropShare = 0.25f;
// A scroll view whose content runs on by more lines than this is seen to scroll.
constexpr float kLinesThatScroll = 1.5f;
// Pixels that a letter's edge, or a figure's, may stray.
constexpr float kEdgeSlack = 1.5f;
// Of a finger's size, in points: a box a hair smaller is the rounding of a scaled layout.
constexpr float kFingerSlack = 0.5f;
// A text whose hiding changes no channel of the pixels where it lies by more than this is not seen.
constexpr int kUnseenChange = 24;

engine::Rect inset(const engine::Rect& box, float dx, float dy) {
    return {box.x + dx, box.y + dy, std::max(0.0f, box.width - 2 * dx), std::max(0.0f, box.height - 2 * dy)};
}

bool holds(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.minX() >= outer.minX() - kEdgeSlack && inner.maxX() <= outer.maxX() + kEdgeSlack &&
           inner.minY() >= outer.minY() - kEdgeSlack && inner.maxY() <= outer.maxY() + kEdgeSlack;
}

bool meets(const engine::Rect& a, const engine::Rect& b) {
    return a.overlaps(b, kEdgeSlack);
}

engine::Rect boxOf(const View& view) {
    return view.getNode()->getWorldBoundingBox();
}

// Whether the node lets nothing beneath show through where it draws: a picture, a nine-patch or a colour that is
// nearly opaque and is not added to what is beneath as light is.
bool hides(const engine::DrawnNode& node) {
    const bool picture = dynamic_cast<const engine::Sprite*>(&node) || dynamic_cast<const engine::NineSlice*>(&node) ||
                         dynamic_cast<const engine::ColorLayer*>(&node) ||
                         dynamic_cast<const engine::GradientLayer*>(&node);
    return picture && node.getOpacity() >= kHidingOpacity &&
           node.getBlendFunc().destination != engine::BlendFactor::One;
}

// What a background or a picture hides: the boxes of its shown pictures, without their trimmed margins.
engine::Rect hiddenBy(const engine::Node& drawable) {
    return engine::drawnBoundsOf(drawable, {.counts = hides});
}

std::string placeOf(const engine::Rect& box) {
    return fmt::format("at ({:.0f}, {:.0f}) from the bottom left", box.midX(), box.midY());
}

std::string inQuotes(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::string shown(text.substr(0, kLongest));
    std::ranges::replace(shown, '\n', ' ');
    return fmt::format("\"{}{}\"", shown, text.size() > kLongest ? "..." : "");
}

std::string nameOf(const View& view, std::string_view part) {
    return view.getId() ? fmt::format("the {} of view {}", part, view.getId()) : fmt::format("the {} of a view", part);
}

// A view tree of its own, drawn over what came before it: the scene's views, each window, each dialog, a toast.
enum class SheetKind { Scene, Window, Dialog, Toast };

struct Sheet {
    int id = 0;
    SheetKind kind = SheetKind::Scene;
};

struct Text {
    std::string text;
    engine::Node* label; // or the picture of words
    bool picture;
    engine::Rect letters; // its lines less the room above and below them
    engine::Rect shown;   // the part of them that the clip and the screen let through
    int order;
    Sheet sheet;
    std::string cut; // by what, if they are cut
};

// What hides everything drawn before it where it lies: a view's background or picture.
struct Cover {
    engine::Node* node;
    engine::Rect box;
    int order;
    Sheet sheet;
    bool wholeScreen;
    bool inList; // a list's shades fall over the rows that scroll in and out at its ends
    std::string what;
};

struct Figure {
    std::string what;
    engine::Rect drawn;
    engine::Rect panel;
    int order;
};

// A view that a finger taps, and the part of it that takes the touch.
struct Target {
    std::string what;
    engine::Rect box;
};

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
        const Sheet outerSheet = m_sheet;
        if (view)
            enterSheetOf(*view);
        // A window or dialog over the whole screen: what lies behind it is seen as behind, and may be partly hidden.
        if ((view || dynamic_cast<engine::ColorLayer*>(&node)) && holds(node.getWorldBoundingBox(), m_screen))
            m_layers.push_back(m_order++);
        if (view)
            noteView(*view);
        if (const auto* strip = dynamic_cast<const ScissiorNode*>(&node))
            checkStrip(*strip);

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
        m_sheet = outerSheet;
    }

    std::vector<std::string> faults() {
        readCovers();
        // Pictures of words are read for their contrast, and whether they are buried; the rest is the art's.
        std::erase_if(m_texts, [](const Text& text) { return text.picture; });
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
        for (const Target& target : m_targets)
            checkFingerRoom(target);
        return std::move(m_faults);
    }

    std::vector<ShownText> shownTexts() {
        readCovers();
        std::vector<ShownText> shown;
        for (const Text& text : m_texts)
            shown.push_back({text.text, text.label, text.shown, text.sheet.kind != SheetKind::Scene});
        return shown;
    }

private:
    // The scene's views are one sheet, and each window, dialog and toast another, which may hide what lies beneath.
    void enterSheetOf(const View& view) {
        const bool window =
            ModuleManager::exists() && view.getParent() == ModuleManager::getSingleton()->getContainer();
        // The items of a list have no parent view, but their nodes hang from the list's.
        const auto* parentClip = dynamic_cast<const ClipNode*>(view.getNode()->getParent());
        const bool root = !parentClip || !dynamic_cast<const View*>(parentClip->getDelegate());
        // A panel that pops up over the rest of its window, such as a drop-down list, keeps touches from what it hides.
        const bool popup = view.getType() == View::Type::Group && view.isTouchable() && !view.getOnClickListener() &&
                           view.getBackground();
        if (!window && !root && !popup)
            return;
        SheetKind kind = SheetKind::Window;
        if (root && dynamic_cast<const ContainerView*>(&view))
            kind = m_sceneSeen ? SheetKind::Dialog : SheetKind::Scene;
        else if (root)
            kind = SheetKind::Toast;
        m_sceneSeen = m_sceneSeen || kind == SheetKind::Scene;
        m_sheet = {++m_sheets, kind};
    }

    void noteView(const View& view) {
        if (const Drawable* background = view.getBackground(); background && background->getRootNode()->isVisible())
            addCover(*background->getRootNode(), nameOf(view, "background"));
        if (const auto* host = dynamic_cast<const NodeHostView*>(&view); host && host->getContent()) {
            m_figures.push_back(
                {"the figure", clipped(engine::drawnBoundsOf(*host->getContent())), boxOf(view), m_order++});
        } else if (const auto* image = dynamic_cast<const ImageView*>(&view); image && image->getImage()) {
            // A backdrop hides what lies under it; a smaller picture belongs inside the view that holds it, and
            // hides what it is laid over there.
            const engine::Rect drawn = clipped(engine::drawnBoundsOf(*image->getImage()->getRootNode()));
            const auto* panel = dynamic_cast<const View*>(view.getParent());
            const int order = m_order;
            addCover(*image->getImage()->getRootNode(), nameOf(view, "picture"));
            if (panel && drawn.width * drawn.height < m_screen.width * m_screen.height * kBackdropShare)
                m_figures.push_back({"a picture", drawn, boxOf(*panel), order});
            noteWords(*image);
        }
        noteTargets(view);
    }

    // A banner's strip shows a band of its backing across the screen, and its words whole or not at all: a band
    // that runs through them leaves halves of letters as the strips slide past each other.
    void checkStrip(const ScissiorNode& strip) {
        const engine::Rect& band = strip.getClipRect();
        for (const auto& part : strip.getChildren()) {
            if (part->getZOrder() < 0)
                continue; // the backing
            const engine::Rect words = engine::drawnBoundsOf(*part, {.counts = [](const engine::DrawnNode&) {
                                           return true;
                                       }}).intersection(m_screen);
            const bool through = band.minY() > words.minY() + kEdgeSlack || band.maxY() < words.maxY() - kEdgeSlack;
            if (!words.isEmpty() && meets(band, words) && through)
                m_faults.push_back(
                    fmt::format("the words of a banner are cut by its strip {}", placeOf(band.intersection(words))));
        }
    }

    // A picture of words is read as a text is, but for where its letters lie in it.
    void noteWords(const ImageView& image) {
        const auto* picture = dynamic_cast<const DrawableImage*>(image.getImage());
        if (!picture || !isPictureOfWords(picture->getPath()))
            return;
        const engine::Rect shown = clipped(engine::drawnBoundsOf(*picture->getRootNode())).intersection(m_screen);
        if (shown.width > kEdgeSlack && shown.height > kEdgeSlack)
            m_texts.push_back({picture->getPath(), picture->getRootNode(), true, shown, shown, m_order++, m_sheet, ""});
    }

    void addCover(engine::Node& drawable, std::string what) {
        const engine::Rect box = clipped(hiddenBy(drawable));
        if (box.width > kEdgeSlack && box.height > kEdgeSlack)
            m_covers.push_back(
                {&drawable, box, m_order, m_sheet, holds(box, m_screen), m_scissorScrollsRows, std::move(what)});
        ++m_order;
    }

    // What the code binds to a tap: a click listener, or a list's item listener for each of its rows.
    void noteTargets(const View& view) {
        if (view.getOnClickListener())
            m_targets.push_back({view.getId() ? fmt::format("view {}", view.getId()) : "a view", touchBox(view)});
        const auto* list = dynamic_cast<const RecyclingView*>(&view);
        if (!list || !list->hasItemClickListener())
            return;
        for (const View* item : list->getChildren()) {
            // A row that scrolls across the list's edge is tapped where it shows, once it has scrolled in.
            if (item->isVisible() && holds(boxOf(view), boxOf(*item)))
                m_targets.push_back({fmt::format("a row of list {}", view.getId()), boxOf(*item)});
        }
    }

    // A touch reaches a view only inside the boxes of the groups around it; a scrolling group moves its content in
    // and out of its box, so only the content's own box counts there.
    static engine::Rect touchBox(const View& view) {
        engine::Rect box = boxOf(view);
        for (const auto* group = dynamic_cast<const ViewGroup*>(view.getParent()); group;
             group = dynamic_cast<const ViewGroup*>(group->getParent())) {
            if (dynamic_cast<const DraggableGroup*>(group))
                break;
            box = box.intersection(boxOf(*group));
        }
        return box;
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
        m_texts.push_back({std::move(text), &node, false, letters, shown, m_order++, m_sheet, std::move(cut)});
    }

    // Drops the texts that something drawn later hides, and names those that it should not hide: a view of the
    // text's own sheet that does not fill the screen buries it, and one of the same sheet, or a dialog's edge, that
    // covers only a part of it cuts it. A frame or a ring hides only its rim, so what seems buried or cut is looked at.
    void readCovers() {
        if (std::exchange(m_coversRead, true))
            return;
        std::erase_if(m_texts, [this](const Text& text) {
            const auto later = [&](const Cover& cover) { return cover.order > text.order; };
            const auto holdsIt = [&](const Cover& cover) { return later(cover) && holds(cover.box, text.shown); };
            const bool behindAnother = std::ranges::any_of(m_covers, [&](const Cover& cover) {
                return holdsIt(cover) && (cover.wholeScreen || cover.sheet.id != text.sheet.id);
            });
            if (behindAnother)
                return true;
            const auto burying = std::ranges::find_if(m_covers, holdsIt);
            if (burying != m_covers.end() && !showsThrough(text)) {
                m_faults.push_back(
                    fmt::format("{} lies under {} {}", inQuotes(text.text), burying->what, placeOf(text.shown)));
                return true;
            }
            const auto cutting = std::ranges::find_if(m_covers, [&](const Cover& cover) {
                // A dialog's side hides the end of a line behind it, as anything laid on top does; its top or
                // bottom edge leaves the halves of letters.
                const bool counts = cover.sheet.id == text.sheet.id ||
                                    (cover.sheet.kind == SheetKind::Dialog && crossesLetters(cover.box, text.shown));
                return later(cover) && counts && !cover.wholeScreen && !cover.inList && meets(cover.box, text.shown) &&
                       !holds(cover.box, text.shown) && drawsOver(cover, text);
            });
            if (cutting != m_covers.end())
                m_faults.push_back(fmt::format("{} is cut by {} {}", inQuotes(text.text), coverName(*cutting, text),
                                               placeOf(cutting->box.intersection(text.shown))));
            return false;
        });
    }

    // Whether the cover draws over some of the text's letters: a picture's margins may be transparent, and a line's
    // box is wider than its letters.
    bool drawsOver(const Cover& cover, const Text& text) {
        if (!m_drawn)
            m_drawn = FramePixels::draw();
        cover.node->setVisible(false);
        const FramePixels uncovered = FramePixels::draw();
        text.label->setVisible(false);
        const FramePixels bare = FramePixels::draw();
        text.label->setVisible(true);
        cover.node->setVisible(true);
        bool hidesLetters = false;
        uncovered.forEachIn(cover.box.intersection(text.shown), [&](int x, int y) {
            const bool letter = FramePixels::difference(uncovered.at(x, y), bare.at(x, y)) > kUnseenChange;
            hidesLetters = hidesLetters ||
                           (letter && FramePixels::difference(m_drawn->at(x, y), uncovered.at(x, y)) > kUnseenChange);
        });
        return hidesLetters;
    }

    // Whether the text is drawn where it lies, for all that is laid over it.
    bool showsThrough(const Text& text) {
        if (!m_drawn)
            m_drawn = FramePixels::draw();
        text.label->setVisible(false);
        const FramePixels without = FramePixels::draw();
        text.label->setVisible(true);
        return m_drawn->mostChangeFrom(without, text.shown) > kUnseenChange;
    }

    static bool crossesLetters(const engine::Rect& cover, const engine::Rect& letters) {
        const auto within = [&](float y) { return y > letters.minY() + kEdgeSlack && y < letters.maxY() - kEdgeSlack; };
        return within(cover.minY()) || within(cover.maxY());
    }

    static std::string coverName(const Cover& cover, const Text& text) {
        if (cover.sheet.id == text.sheet.id)
            return cover.what;
        switch (cover.sheet.kind) {
        case SheetKind::Window: return "the frame of a window over it";
        case SheetKind::Dialog: return "the frame of a dialog over it";
        case SheetKind::Toast: return "a toast";
        case SheetKind::Scene: break;
        }
        return cover.what;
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

    void checkFingerRoom(const Target& target) {
        const float scale = displayScale();
        const float width = target.box.width / scale;
        const float height = target.box.height / scale;
        if (std::min(width, height) < kFingerPoints - kFingerSlack)
            m_faults.push_back(fmt::format("{} is tapped but is {:.0f} x {:.0f} points {}", target.what, width, height,
                                           placeOf(target.box)));
    }

    engine::Rect m_screen;
    std::optional<engine::Rect> m_scissor;
    bool m_scissorScrollsRows = false;
    float m_scissorOverflow = 0;
    bool m_inView = false;
    Sheet m_sheet;
    int m_sheets = 0;
    bool m_sceneSeen = false;
    bool m_coversRead = false;
    std::optional<FramePixels> m_drawn;
    int m_order = 0;
    std::vector<Text> m_texts;
    std::vector<Cover> m_covers;
    std::vector<int> m_layers;
    std::vector<Figure> m_figures;
    std::vector<Target> m_targets;
    std::vector<std::string> m_faults;
};

} // namespace

std::vector<std::string> findScreenFaults(engine::Node& scene, engine::Size screen) {
    ScreenReader reader(screen);
    reader.visit(scene);
    return reader.faults();
}

std::vector<ShownText> findShownTexts(engine::Node& scene, engine::Size screen) {
    ScreenReader reader(screen);
    reader.visit(scene);
    return reader.shownTexts();
}
