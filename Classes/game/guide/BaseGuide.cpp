/*
 * Builds a tutorial step from text lists: a coloured shade with holes, and on it gestures, arrows,
 * texts and a skip button. Entries give places in design pixels with an alignment word, or name a
 * view of the step's screen. resetUI() must run before the parse calls, since they build on the
 * shade and context it makes. Prompts take their tail from m_target and their first place from the
 * holes and arrows, so those have to be parsed earlier. What the step was placed on is remembered,
 * so that targetsMoved() can tell when it no longer fits.
 */
#include "game/guide/BaseGuide.h"

#include "app/DisplayManager.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/widget/ColorTextView.h"
#include "app/ui/widget/FrameLayout.h"
#include "app/ui/widget/GravityLayout.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/NodeHostView.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "logic/logicGuide/IGuideComponent.h"
#include "logic/logicGuide/LogicGuide.h"
#include "util/FileUtils.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kLayout = 10000100;
constexpr int kLayer = 1;
constexpr int kSkipButtonId = 2000;

// An entry reads like "1|={100,200,50}|=3|=lt", and several are joined by semicolons.
constexpr std::string_view kEntrySeparator = ";";
constexpr std::string_view kFieldSeparator = "|=";

constexpr const char* kGesturePicture = "qmgui/guide/gesture.png";
constexpr const char* kArrowPicture = "qmgui/guide/new_arrow.png";
constexpr const char* kTextBox = "9patch:qmgui/guide/textbox.png";
constexpr const char* kSkipBox = "9patch:qmgui/btn/05_1.png";
constexpr const char* kBubble = "9patch:qmgui/guide/prompt_02.png";
constexpr const char* kBubbleUpsideDown = "9patch:qmgui/guide/prompt_02_turned.png";
// The bubble's tail is at its lower left, and at its upper right when it is turned; these put it on the other side.
constexpr const char* kBubbleMirrored = "9patch:qmgui/guide/prompt_02_mirrored.png";
constexpr const char* kBubbleUpsideDownMirrored = "9patch:qmgui/guide/prompt_02_turned_mirrored.png";
constexpr const char* kPlate = "9patch:qmgui/guide/prompt.png";
constexpr const char* kPlateUpsideDown = "9patch:qmgui/guide/prompt_turned.png";
constexpr const char* kTextColour = "||efe6d2||";
constexpr float kFontSize = 32;

// Design pixels, scaled by the display.
constexpr float kTextInset = 15;
constexpr float kTextLift = 20;
constexpr float kArrowBob = 20;
constexpr float kSwipeLength = 150;
constexpr float kTapBob = 10;
// Between an arrow's tip and the view that it points at, at the nearest point of its bob.
constexpr float kArrowGap = 4;
// Between a prompt that makes room and what it keeps in sight.
constexpr float kPromptGap = 12;
// A named view has moved once an edge has moved by more, in points.
constexpr float kMoveTolerance = 0.5f;

constexpr float kActionDelay = 0.5f;
constexpr float kBobSeconds = 0.5f;
constexpr float kSwipeSeconds = 1.0f;
constexpr float kSwipePause = 0.5f;
constexpr float kTapSeconds = 0.2f;

// The arrow's picture points up.
enum Direction { kPointRight = 1, kPointLeft, kPointUp, kPointDown };
enum GestureKind { kSwipe = 1, kTap };
enum Shape { kPassOnly = 0, kFramed = 1, kFramedToo = 2, kCircle = 3, kPlainHole = 4 };
enum PromptStyle { kBubbleBelow = 1, kBubbleAbove, kPlateBelow, kPlateAbove };

struct Word {
    std::string_view text;
    BaseGuide::Align align;
};

// A word missing here is taken as "full" by getAlign(), so an unknown one stretches with the
// window rather than fails.
constexpr Word kWords[] = {
    {"full", BaseGuide::kFull},
    {"center", BaseGuide::kCenter},
    {"right_bottom", BaseGuide::kRightBottom},
    {"rb", BaseGuide::kRightBottom},
    {"right_top", BaseGuide::kRightTop},
    {"rt", BaseGuide::kRightTop},
    {"left_bottom", BaseGuide::kLeftBottom},
    {"lb", BaseGuide::kLeftBottom},
    {"left_top", BaseGuide::kLeftTop},
    {"lt", BaseGuide::kLeftTop},
    {"left", BaseGuide::kLeft},
    {"right", BaseGuide::kRight},
    {"top", BaseGuide::kTop},
    {"bottom", BaseGuide::kBottom},
    {"view", BaseGuide::kView},
};

float scale() {
    return DisplayManager::getInstance()->getScale();
}

// "{x,y}", "{x,y,r}" or "{x,y,w,h}": exactly `count` numbers in braces.
std::optional<std::vector<float>> numbersIn(std::string_view text, std::size_t count) {
    // Missing braces or a wrong count yield none, so the caller can drop the entry instead of
    // placing it at a guessed spot.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') {
        return std::nullopt;
    }
    std::vector<float> numbers;
    for (const std::string& piece : StringUtil::splitNonEmpty(text.substr(1, text.size() - 2), ",")) {
        numbers.push_back(StringUtil::toFloat(piece));
    }
    return numbers.size() == count ? std::optional(numbers) : std::nullopt;
}

std::optional<engine::Point> pointIn(std::string_view text) {
    const auto numbers = numbersIn(text, 2);
    return numbers ? std::optional<engine::Point>({(*numbers)[0], (*numbers)[1]}) : std::nullopt;
}

std::optional<engine::Rect> rectIn(std::string_view text) {
    const auto numbers = numbersIn(text, 4);
    return numbers ? std::optional<engine::Rect>({(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]})
                   : std::nullopt;
}

// The rectangle is borrowed for a circle: x and y are the centre, width and height both the
// radius, so "{100,200,50}" becomes (100, 200, 50, 50). Its midX() or maxX() would mean nothing.
std::optional<engine::Rect> circleIn(std::string_view text) {
    const auto numbers = numbersIn(text, 3);
    return numbers ? std::optional<engine::Rect>({(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[2]})
                   : std::nullopt;
}

// "#id": a view of the step's screen.
std::optional<int> viewIdIn(std::string_view text) {
    int id = 0;
    // The whole text must be used up: "#12" gives 12, while "#12a" and "#" give none.
    if (text.size() < 2 || text.front() != '#' ||
        std::from_chars(text.data() + 1, text.data() + text.size(), id).ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return id;
}

// A node can be visible itself under a hidden parent, so the whole chain up to the root is
// checked.
bool shownOnScreen(const View& view) {
    const engine::Node* node = view.getNode();
    if (!node->isRunning()) {
        return false;
    }
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool nearlyEqual(const std::optional<engine::Rect>& a, const std::optional<engine::Rect>& b) {
    // A view that appeared or vanished differs from before; two absent ones are equal.
    if (!a || !b) {
        return a.has_value() == b.has_value();
    }
    return std::abs(a->minX() - b->minX()) <= kMoveTolerance && std::abs(a->minY() - b->minY()) <= kMoveTolerance &&
           std::abs(a->maxX() - b->maxX()) <= kMoveTolerance && std::abs(a->maxY() - b->maxY()) <= kMoveTolerance;
}

// Where an arrow of that size stands to point at a box, both from the window's top-left corner: on the side that it
// points from, centred on the box, and clear of it all through its bob.
engine::Point arrowBeside(engine::Rect box, engine::Size arrow, int direction) {
    const float s = DisplayManager::getInstance()->getScale();
    const float near = kArrowGap * s;
    // Arrows bob to the right and up, which is towards the box for those that point so.
    const float far = near + kArrowBob * s;
    const float middleX = box.midX() - arrow.width / 2;
    const float middleY = box.midY() - arrow.height / 2;
    // At scale 1 a right-pointing arrow 40 wide, beside a box that starts at x = 100, gets x = 100
    // - 24 - 40 = 36. Its tip is at 76 and swings to 96, which leaves the gap of 4. One that
    // points left or down swings away from the box, so it starts at the small gap. Any other
    // direction centres the arrow on the box.
    switch (direction) {
    case kPointRight: return {box.minX() - far - arrow.width, middleY};
    case kPointLeft: return {box.maxX() + near, middleY};
    case kPointUp: return {middleX, box.maxY() + far};
    case kPointDown: return {middleX, box.minY() - near - arrow.height};
    default: return {middleX, middleY};
    }
}

// The fields of one entry, or none when it has not exactly `count` of them.
std::optional<std::vector<std::string>> fieldsOf(std::string_view entry, std::size_t count) {
    std::vector<std::string> fields = StringUtil::splitNonEmpty(entry, kFieldSeparator);
    return fields.size() == count ? std::optional(std::move(fields)) : std::nullopt;
}

template <class Parse>
void forEachEntry(std::string_view list, Parse parse) {
    // "0" stands for an empty list, just as an empty text does.
    if (list.empty() || list == "0") {
        return;
    }
    for (const std::string& entry : StringUtil::splitNonEmpty(list, kEntrySeparator)) {
        parse(entry);
    }
}

// The colour mark is repeated after each break: "a{br}b" becomes "||efe6d2||a{br}||efe6d2||b". The
// 4 is the length of "{br}", which stays in the text for the view to handle.
std::string coloured(std::string_view text) {
    std::string markup = kTextColour;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t brk = text.find("{br}", at);
        markup += text.substr(at, brk == std::string_view::npos ? std::string_view::npos : brk - at + 4);
        if (brk == std::string_view::npos) {
            break;
        }
        markup += kTextColour;
        at = brk + 4;
    }
    return markup;
}

ColorTextView* makeText(GameContext* context, std::string_view text) {
    auto* view = new ColorTextView(context);
    view->setFontSize(kFontSize);
    view->setCenterLine(true);
    view->setSentencesKeptWhole(true);
    view->setText(coloured(text));
    return view;
}

engine::Point bobOffset(int direction) {
    const float reach = kArrowBob * scale();
    return direction == kPointLeft || direction == kPointRight ? engine::Point(reach, 0) : engine::Point(0, reach);
}

// The pause runs once; the endless swing is started by a call after it, for a delay inside the
// repeat would stop the arrow at each round.
void bob(View* view, int direction) {
    const engine::Point offset = bobOffset(direction);
    view->runAction(
        engine::sequence(engine::delay(kActionDelay), engine::call([view, offset] {
                             view->runAction(engine::repeatForever(engine::sequence(
                                 engine::moveBy(kBobSeconds, offset), engine::moveBy(kBobSeconds, -offset))));
                         })));
}

} // namespace

BaseGuide::BaseGuide() : GameWindow(kLayout, kPlain), m_viewContext(std::make_unique<GameContext>()) {
    m_layer = kLayer;
}

BaseGuide::Align BaseGuide::getAlign(std::string_view word) {
    for (const Word& each : kWords) {
        if (each.text == word) {
            return each.align;
        }
    }
    return kFull;
}

// Picks the window edge or middle from which a design point keeps its distance. If the design were
// 1000 wide, the window 2400 and the scale 2, x = 900 would land at 900 * 2 = 1800 when aligned
// left, at 2400 - 100 * 2 = 2200 when aligned right, and at 1200 + 400 * 2 = 2000 when centred.
// The vertical follows the same pattern.
engine::Point BaseGuide::measureAlign_pos(engine::Point design, Align align) {
    const DisplayManager* display = DisplayManager::getInstance();
    const engine::Size window = display->getWindowSize();
    const engine::Size designSize = DisplayManager::kDesignSize;
    const float s = display->getScale();
    const float fromLeft = design.x * s;
    const float fromRight = window.width - (designSize.width - design.x) * s;
    const float fromMiddleX = window.width / 2 + (design.x - designSize.width / 2) * s;
    const float fromTop = design.y * s;
    const float fromBottom = window.height - (designSize.height - design.y) * s;
    const float fromMiddleY = window.height / 2 + (design.y - designSize.height / 2) * s;
    switch (align) {
    case kCenter: return {fromMiddleX, fromMiddleY};
    case kRightBottom: return {fromRight, fromBottom};
    case kRightTop: return {fromRight, fromTop};
    case kLeftBottom: return {fromLeft, fromBottom};
    case kLeftTop: return {fromLeft, fromTop};
    case kLeft: return {fromLeft, fromMiddleY};
    case kRight: return {fromRight, fromMiddleY};
    case kTop: return {fromMiddleX, fromTop};
    case kBottom: return {fromMiddleX, fromBottom};
    case kFull:
    case kView: break;
    }
    // The two axes have their own scales here, so a full alignment may stretch where the others
    // keep the proportions.
    return {design.x * display->getScaleX(), design.y * display->getScaleY()};
}

engine::Rect BaseGuide::measureAlign_rect(engine::Rect design, Align align) {
    const DisplayManager* display = DisplayManager::getInstance();
    const engine::Point origin = measureAlign_pos(design.origin(), align);
    // For kFull the size must use the same two scales as the origin, or the rectangle's far edges
    // would not match points placed there.
    const float sx = align == kFull ? display->getScaleX() : display->getScale();
    const float sy = align == kFull ? display->getScaleY() : display->getScale();
    return {origin.x, origin.y, design.width * sx, design.height * sy};
}

engine::Rect BaseGuide::measureAlign_circle(engine::Rect design, Align align) {
    const engine::Point centre = measureAlign_pos(design.origin(), align);
    // The uniform scale is used even for kFull, where two scales would turn the circle into an
    // ellipse.
    const float radius = design.width * scale();
    return {centre.x, centre.y, radius, radius};
}

void BaseGuide::resetUI() {
    auto* root = static_cast<ViewGroup*>(this->root());
    root->removeAllChildren();
    // The old views have left the tree; their context can go with them.
    m_viewContext = std::make_unique<GameContext>();
    m_shade = new ShadeLayout(viewContext());
    m_shade->setNotifyListener(this);
    // These still describe the removed views: m_prompts holds pointers to them, and an old
    // m_target or box would steer the next step.
    m_target.reset();
    m_targets.clear();
    m_lights.clear();
    m_prompts.clear();
    m_arrows.clear();
    root->addChild(m_shade, LayoutParams{.width = LayoutParams::kMatchParent, .height = LayoutParams::kMatchParent});
}

// Gives the view's place from the window's top-left corner, or none when the screen is not found,
// has no such view, or the view is hidden or empty. The screen is looked up by name at each call,
// so no pointer to it is kept between calls.
std::optional<engine::Rect> BaseGuide::boxOf(int viewId, bool drawn) const {
    const IGuideComponent* screen =
        m_screenName.empty() ? nullptr : LogicGuide::getSingleton()->findComponent(m_screenName);
    const View* view = screen ? screen->getGuideView(viewId) : nullptr;
    if (!view || !shownOnScreen(*view)) {
        return std::nullopt;
    }
    engine::Rect box = view->getNode()->getWorldBoundingBox();
    if (drawn) {
        // What the view draws, without the effects that reach beyond it.
        const engine::Rect pixels = engine::drawnBoundsOf(*view->getNode()).intersection(box);
        // A view that draws nothing inside its box still has a place, so its own box serves.
        box = pixels.isEmpty() ? box : pixels;
    }
    if (box.isEmpty()) {
        return std::nullopt;
    }
    const float windowHeight = DisplayManager::getInstance()->getWindowSize().height;
    // Nodes count from the bottom: in a window 720 high, a box from 100 to 160 gets y = 720 - 160
    // = 560.
    return engine::Rect{box.minX(), windowHeight - box.maxY(), box.width, box.height};
}

// Recorded even when the view has no box yet, so that its appearance later counts as a move.
std::optional<engine::Rect> BaseGuide::target(int viewId, bool drawn) {
    // Whatever was placed on it, the step follows the view's own box, which animations inside it leave alone.
    m_targets.push_back({viewId, boxOf(viewId, false)});
    return boxOf(viewId, drawn);
}

// With the view word the geometry is "#id", the view joins the watched targets and onView picks
// the point on its box. Otherwise the geometry is "{x,y}" in design pixels and onView is not used.
std::optional<engine::Point> BaseGuide::pointOf(std::string_view geometry, std::string_view word,
                                                const std::function<engine::Point(engine::Rect)>& onView) {
    if (const Align align = getAlign(word); align != kView) {
        const auto point = pointIn(geometry);
        return point ? std::optional(measureAlign_pos(*point, align)) : std::nullopt;
    }
    const auto id = viewIdIn(geometry);
    const auto drawn = id ? target(*id, true) : std::nullopt;
    return drawn ? std::optional(onView(*drawn)) : std::nullopt;
}

// Compares the boxes and lights noted when the step was built with those of now. A different
// number of lights counts as a move as well.
bool BaseGuide::targetsMoved() const {
    if (std::ranges::any_of(m_targets,
                            [this](const Target& each) { return !nearlyEqual(boxOf(each.viewId, false), each.box); })) {
        return true;
    }
    const std::vector<engine::Rect> lights = lightsNow();
    return !std::ranges::equal(lights, m_lights, [](const engine::Rect& a, const engine::Rect& b) {
        return nearlyEqual(std::optional(a), std::optional(b));
    });
}

std::vector<engine::Rect> BaseGuide::lightsNow() const {
    const IGuideComponent* screen =
        m_screenName.empty() ? nullptr : LogicGuide::getSingleton()->findComponent(m_screenName);
    std::vector<engine::Rect> lights;
    if (!screen) {
        return lights;
    }
    const float windowHeight = DisplayManager::getInstance()->getWindowSize().height;
    // Empty boxes are left out of both the noted and the current list, so one that stays empty
    // does not count as a change.
    for (const engine::Rect& box : screen->getGuideLights()) {
        if (!box.isEmpty()) {
            lights.push_back({box.minX(), windowHeight - box.maxY(), box.width, box.height});
        }
    }
    return lights;
}

void BaseGuide::lightTheSubject() {
    // Noted for targetsMoved(), which would report a move at once if the stored lights were not
    // the ones given to the shade.
    m_lights = lightsNow();
    for (const engine::Rect& light : m_lights) {
        m_shade->addLight(light);
    }
}

// The margins carry the position, so movePrompt() can shift a view later by changing them. Width
// and height may be kWrapContent instead of a length.
void BaseGuide::place(View* view, engine::Rect fromTopLeft) {
    m_shade->addChild(view, LayoutParams{.width = fromTopLeft.width,
                                         .height = fromTopLeft.height,
                                         .margin = {.left = fromTopLeft.x, .top = fromTopLeft.y}});
}

// Expects hex digits, alpha first and no prefix: "80102030" gives alpha 128, red 16, green 32 and
// blue 48. Text that does not start as hex, or a number beyond 32 bits, gives 0 and with it alpha
// 0.
void BaseGuide::parseShade(std::string_view colour) {
    std::uint32_t argb = 0;
    if (std::from_chars(colour.data(), colour.data() + colour.size(), argb, 16).ec != std::errc()) {
        argb = 0;
    }
    m_shade->addLayerColor({static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                            static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
}

void BaseGuide::parseSencils(std::string_view list) {
    forEachEntry(list, [this](std::string_view entry) { parseSencil_impl(entry); });
}

// Fields are notify, geometry, shape and alignment: "1|={100,200,50}|=3|=lt" is a notifying round
// hole of radius 50 whose centre lies 100 right and 200 down from the top-left corner, all times
// the scale. A malformed entry is skipped and the rest of the list goes on.
void BaseGuide::parseSencil_impl(std::string_view entry) {
    const auto fields = fieldsOf(entry, 4);
    if (!fields) {
        return;
    }
    const bool notify = (*fields)[0] == "1";
    const int shape = StringUtil::toInt((*fields)[2]);
    const Align align = getAlign((*fields)[3]);
    std::optional<engine::Rect> area;
    unsigned kind = 0;
    switch (shape) {
    // Has no kCut, so keepPromptsClear() passes over such an area and a prompt may cover it.
    case kPassOnly: kind = ShadeLayout::kPlainRect; break;
    case kFramed:
    case kFramedToo: kind = ShadeLayout::kFramedRect | ShadeLayout::kCut; break;
    case kCircle: kind = ShadeLayout::kSparklingCircle | ShadeLayout::kCut; break;
    case kPlainHole: kind = ShadeLayout::kPlainRect | ShadeLayout::kCut; break;
    default: return;
    }
    if (align == kView) {
        const auto id = viewIdIn((*fields)[1]);
        // What the view draws: the stick's ring, not the whole corner that takes its touches, which reaches past the
        // hero who stands beside it.
        const auto box = id ? target(*id, true) : std::nullopt;
        // A round hole holds the whole of it.
        if (box && shape == kCircle) {
            // Centre and radius in the same form as circleIn() gives: a view that draws 80 by 60
            // gets a radius of 40, from its longer side.
            const float radius = std::max(box->width, box->height) / 2;
            area = engine::Rect{box->midX(), box->midY(), radius, radius};
        } else {
            area = box;
        }
    } else if (shape == kCircle) {
        if (const auto circle = circleIn((*fields)[1])) {
            area = measureAlign_circle(*circle, align);
        }
    } else if (const auto rect = rectIn((*fields)[1])) {
        area = measureAlign_rect(*rect, align);
    }
    if (area) {
        m_shade->addSencil({notify, kind, area->x, area->y, area->width, area->height});
        // A hole over the whole screen takes a tap anywhere; the tail points at what the step names.
        if (!m_target && align != kFull) {
            // The first such hole wins. For a circle the origin already is the centre; center()
            // would add half the radius to it.
            m_target = shape == kCircle ? area->origin() : area->center();
        }
    }
}

void BaseGuide::parseGestures(std::string_view list) {
    forEachEntry(list, [this](std::string_view entry) { parseGesture_impl(entry); });
}

void BaseGuide::parseGesture_impl(std::string_view entry) {
    const auto fields = fieldsOf(entry, 3);
    if (!fields) {
        return;
    }
    // The finger comes down on the middle of what a view draws.
    const auto at = pointOf((*fields)[1], (*fields)[2], [](engine::Rect drawn) { return drawn.center(); });
    if (!at) {
        return;
    }
    auto* gesture = new ImageView(viewContext());
    gesture->setScale(ImageView::Scale::Own);
    gesture->setImage(kGesturePicture, false);
    // The point is where the picture's top-left corner goes, and the size is left to the picture.
    place(gesture, {*at, {LayoutParams::kWrapContent, LayoutParams::kWrapContent}});
    runGestureAction(gesture, StringUtil::toInt((*fields)[0]));
}

void BaseGuide::runGestureAction(View* view, int kind) {
    const float s = scale();
    engine::ActionPtr motion;
    // The motion has to end where it began, or each repeat would carry the finger further: a swipe
    // glides 150 design pixels, rests half a second and jumps back, while a tap goes 10 and
    // returns. An unknown kind leaves the picture standing still.
    if (kind == kSwipe) {
        const engine::Point swipe(kSwipeLength * s, 0);
        motion =
            engine::sequence(engine::moveBy(kSwipeSeconds, swipe), engine::delay(kSwipePause), engine::placeBy(-swipe));
    } else if (kind == kTap) {
        const engine::Point press(0, kTapBob * s);
        motion = engine::sequence(engine::moveBy(kTapSeconds, press), engine::moveBy(kTapSeconds, -press));
    } else {
        return;
    }
    view->runAction(engine::sequence(engine::delay(kActionDelay), engine::call([view, motion] {
                                         view->runAction(engine::repeatForever(motion->clone()));
                                     })));
}

void BaseGuide::parseArrows(std::string_view list) {
    forEachEntry(list, [this](std::string_view entry) { parseArrow_impl(entry); });
}

void BaseGuide::parseArrow_impl(std::string_view entry) {
    const auto fields = fieldsOf(entry, 3);
    if (!fields) {
        return;
    }
    const int direction = StringUtil::toInt((*fields)[0]);
    const engine::RefPtr<engine::Sprite> picture = FileUtils::getAutoSprite(kArrowPicture);
    const engine::Size natural = picture->getContentSize();
    const bool sideways = direction == kPointLeft || direction == kPointRight;
    // Turned by 90 degrees, the picture swaps its sides: one of 60 by 100 needs a box of 100 by
    // 60.
    const engine::Size box = sideways ? engine::Size(natural.height, natural.width) : natural;
    const float s = scale();
    const auto at =
        pointOf((*fields)[1], (*fields)[2], [&](engine::Rect drawn) { return arrowBeside(drawn, box * s, direction); });
    if (!at) {
        return;
    }
    // Anchor and position are both centred, so that turning or flipping leaves the picture inside
    // its box.
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition({box.width / 2, box.height / 2});
    if (direction == kPointRight) {
        picture->setRotation(90);
    } else if (direction == kPointLeft) {
        picture->setRotation(-90);
    } else if (direction == kPointDown) {
        picture->setScaleY(-1);
    }
    auto* arrow = new NodeHostView(viewContext());
    arrow->setContent(picture);
    place(arrow, {*at, box * s});
    // All through its bob.
    const engine::Point reach = bobOffset(direction);
    // Reserves the reach on both sides of the resting place. Margins count down and nodes count
    // up, and with both signs included the swing is covered whichever way the axis runs.
    m_arrows.push_back(engine::Rect{*at, box * s}.united({*at - reach, box * s}).united({*at + reach, box * s}));
    runArrowAction(arrow, direction);
}

// Numbers outside the four directions mean no motion, which lets a text box stand still.
void BaseGuide::runArrowAction(View* view, int direction) {
    if (direction >= kPointRight && direction <= kPointDown) {
        bob(view, direction);
    }
}

void BaseGuide::parseArrowTexts(std::string_view list) {
    forEachEntry(list, [this](std::string_view entry) { parseArrowText_impl(entry); });
}

void BaseGuide::parseArrowText_impl(std::string_view entry) {
    // Fields are rectangle, alignment, text and direction. Such a box is not entered in m_prompts,
    // so keepPromptsClear() leaves it where it is put.
    const auto fields = fieldsOf(entry, 4);
    const auto rect = fields ? rectIn((*fields)[0]) : std::nullopt;
    if (!rect) {
        return;
    }
    auto* box = new GravityLayout(viewContext());
    box->setBackground(DrawableFactory::parseFromString(viewContext(), kTextBox), false);
    ColorTextView* text = makeText(viewContext(), (*fields)[2]);
    box->addChild(text, LayoutParams{.width = LayoutParams::kMatchParent, .gravity = Gravity::Center});
    place(box, measureAlign_rect(*rect, getAlign((*fields)[1])));
    runArrowAction(box, StringUtil::toInt((*fields)[3]));
}

void BaseGuide::parsePromptTexts(std::string_view list) {
    forEachEntry(list, [this](std::string_view entry) { parsePromptText_impl(entry); });
}

void BaseGuide::parsePromptText_impl(std::string_view entry) {
    // Fields are rectangle, alignment, text and style.
    const auto fields = fieldsOf(entry, 4);
    const auto rect = fields ? rectIn((*fields)[0]) : std::nullopt;
    if (!rect) {
        return;
    }
    const int style = StringUtil::toInt((*fields)[3]);
    const float s = scale();
    auto* box = new GravityLayout(viewContext());
    LayoutParams textParams{.width = LayoutParams::kMatchParent, .gravity = Gravity::Center};
    // A style outside 1 to 4 gives bare text with no background or margins.
    if (style >= kBubbleBelow && style <= kPlateAbove) {
        const engine::Rect placed = measureAlign_rect(*rect, getAlign((*fields)[1]));
        auto* background = new View(viewContext());
        background->setBackground(DrawableFactory::parseFromString(viewContext(), backgroundOf(style, placed)), false);
        box->addChild(background,
                      LayoutParams{.width = LayoutParams::kMatchParent, .height = LayoutParams::kMatchParent});
        // The text stands in the middle of its plate, less the margins, whatever the plate's height: a short line
        // against one edge of a tall plate looks left behind.
        const bool below = style == kBubbleBelow || style == kPlateBelow;
        textParams.gravity = Gravity::Center;
        // Styles 1 and 3 keep 20 design pixels free at the bottom, 2 and 4 at the top, which holds
        // the text off that edge of the plate.
        textParams.margin = {.left = kTextInset * s,
                             .top = below ? 0 : kTextLift * s,
                             .right = kTextInset * s,
                             .bottom = below ? kTextLift * s : 0};
    }
    box->addChild(makeText(viewContext(), (*fields)[2]), textParams);
    const engine::Rect at = measureAlign_rect(*rect, getAlign((*fields)[1]));
    place(box, at);
    // The first rectangle stays the wished place and the second follows the real one. The prompt
    // has to be listed before the call below can move it.
    m_prompts.push_back({box, at, at});
    keepPromptsClear();
}

// Shifts prompts up or down until they are off the arrows, the cut holes and what the screen wants
// kept in sight. A prompt from y = 200 to 300 over a box from 250 to 350 has, at scale 1, the
// places 250 - 12 - 100 = 138 and 350 + 12 = 362; 138 is only 62 away and wins. The x stays as it
// was, so the side chosen for a bubble's tail remains right.
void BaseGuide::keepPromptsClear() {
    if (m_prompts.empty()) {
        return;
    }
    const engine::Size window = DisplayManager::getInstance()->getWindowSize();
    std::vector<engine::Rect> clear = m_arrows;
    for (const ShadeLayout::stSencilMisc& hole : m_shade->getHoles()) {
        const bool round = hole.kind & (ShadeLayout::kSparklingCircle | ShadeLayout::kPlainCircle);
        // A hole over much of the screen only lets a tap through anywhere.
        if ((hole.kind & ShadeLayout::kCut) && hole.width < window.width / 2) {
            // A round hole is stored by centre and radius: x = 100 with a radius of 40 takes the
            // span from 60 to 140.
            clear.push_back(round
                                ? engine::Rect{hole.x - hole.width, hole.y - hole.width, 2 * hole.width, 2 * hole.width}
                                : engine::Rect{hole.x, hole.y, hole.width, hole.height});
        }
    }
    const IGuideComponent* screen =
        m_screenName.empty() ? nullptr : LogicGuide::getSingleton()->findComponent(m_screenName);
    for (const engine::Rect& box : screen ? screen->getGuideKeepClear() : std::vector<engine::Rect>{}) {
        clear.push_back({box.minX(), window.height - box.maxY(), box.width, box.height});
    }
    const float gap = kPromptGap * scale();
    const auto covers = [&clear](const engine::Rect& place) {
        return std::ranges::any_of(clear, [&place](const engine::Rect& box) { return box.intersects(place); });
    };
    for (Prompt& prompt : m_prompts) {
        // The wished place comes first, so a prompt returns once whatever it avoided has gone.
        if (!covers(prompt.own)) {
            movePrompt(prompt, prompt.own);
            continue;
        }
        // A place found before is kept while it is still free, or the prompt would hop about
        // whenever something near it moved.
        if (prompt.at != prompt.own && !covers(prompt.at)) {
            continue;
        }
        // Straight up past what it covers, or straight down, whichever is nearer, and within the window.
        std::vector<engine::Rect> places;
        for (const float way : {-1.0f, 1.0f}) {
            engine::Rect place = prompt.own;
            // Moving off one box may land on another, so the search repeats. It keeps to one way,
            // so a box once passed is not met again and as many rounds as there are boxes are
            // enough.
            for (std::size_t tries = 0; tries <= clear.size() && covers(place); ++tries) {
                for (const engine::Rect& box : clear) {
                    if (box.intersects(place)) {
                        place.y = way < 0 ? box.minY() - gap - place.height : box.maxY() + gap;
                    }
                }
            }
            if (!covers(place) && place.minY() >= 0 && place.maxY() <= window.height) {
                places.push_back(place);
            }
        }
        // With no free place in the window either way, the prompt stays where it is, covering
        // something rather than leaving the screen.
        if (!places.empty()) {
            movePrompt(prompt, *std::ranges::min_element(places, {}, [&prompt](const engine::Rect& place) {
                           return std::abs(place.y - prompt.own.y);
                       }));
        }
    }
}

// Empty while the guide is not in the view tree. Prompts give the place they were moved to and
// arrows the whole of their swing, both turned back to coordinates from the window's bottom, as
// nodes use.
std::vector<engine::Rect> BaseGuide::getShownBoxes() {
    const View* root = getModuleView();
    if (!root || !root->getParent()) {
        return {};
    }
    const float windowHeight = DisplayManager::getInstance()->getWindowSize().height;
    const auto fromBottom = [windowHeight](const engine::Rect& box) {
        return engine::Rect{box.x, windowHeight - box.maxY(), box.width, box.height};
    };
    std::vector<engine::Rect> boxes;
    for (const Prompt& prompt : m_prompts) {
        if (prompt.view->isVisible()) {
            boxes.push_back(fromBottom(prompt.at));
        }
    }
    for (const engine::Rect& arrow : m_arrows) {
        boxes.push_back(fromBottom(arrow));
    }
    return boxes;
}

void BaseGuide::movePrompt(Prompt& prompt, engine::Rect to) {
    if (prompt.at == to) {
        return;
    }
    prompt.at = to;
    LayoutParams& params = prompt.view->getLayoutParams();
    params.margin.left = to.x;
    params.margin.top = to.y;
    prompt.view->requestLayout(true);
}

// A bubble's tail is turned to the side of the step's target.
const char* BaseGuide::backgroundOf(int style, engine::Rect placed) const {
    static constexpr std::array kBackgrounds = {kBubble, kBubbleUpsideDown, kPlate, kPlateUpsideDown};
    const bool tailOnLeft = style == kBubbleBelow;
    // With the plate's centre at 300 and the target at 500, style 1 has its tail on the left, away
    // from the target, and is mirrored, while style 2 already has it on the right and is not.
    // Without a target the tail stays as drawn.
    if ((style == kBubbleBelow || style == kBubbleAbove) && m_target &&
        (m_target->x > placed.center().x) == tailOnLeft) {
        return tailOnLeft ? kBubbleMirrored : kBubbleUpsideDownMirrored;
    }
    // Styles count from 1, so the caller has to pass 1 to 4.
    return kBackgrounds[style - 1];
}

void BaseGuide::parseBtnSkips(std::string_view list) {
    forEachEntry(list, [this](std::string_view entry) { parseBtnSkip_impl(entry); });
}

void BaseGuide::parseBtnSkip_impl(std::string_view entry) {
    const auto fields = fieldsOf(entry, 3);
    const auto rect = fields ? rectIn((*fields)[0]) : std::nullopt;
    if (!rect) {
        return;
    }
    auto* button = new GravityLayout(viewContext());
    // Clicks go to the guide itself as the listener, and the id can tell this button from other
    // senders.
    button->setId(kSkipButtonId);
    button->setBackground(DrawableFactory::parseFromString(viewContext(), kSkipBox), false);
    button->setOnClickListener(this);
    button->addChild(makeText(viewContext(), (*fields)[2]),
                     LayoutParams{.width = LayoutParams::kMatchParent, .gravity = Gravity::Center});
    place(button, measureAlign_rect(*rect, getAlign((*fields)[1])));
}
