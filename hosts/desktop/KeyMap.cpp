/*
 * Reads a list of on-screen controls from XML and keeps one touch per control in step with the
 * keys that are held. press, release and releaseAll only change m_held and then call moveFingers,
 * which compares the finger each control wants with the one it had, and lands, moves or lifts it.
 * A finger that is wanted but not down makes moveFingers run on each scheduler step until it is
 * down. Touch ids follow the order of m_controls, which is fixed once the constructor is done.
 */
#include "hosts/desktop/KeyMap.h"

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/SaxParser.h"
#include "engine/scene/Director.h"
#include "hosts/desktop/DesignScale.h"

#include <SDL_keyboard.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>

namespace desktop {
namespace {

using engine::Point;

constexpr int kFirstFingerId = 1; // 0 is the mouse.

constexpr std::pair<std::string_view, Point> kStickDirections[] = {
    {"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, 1}}, {"down", {0, -1}}};

// A missing attribute reads as empty text, which from_chars rejects, so missing and malformed
// numbers both give nullopt. The whole text must be used up: "12px" fails. from_chars accepts
// "inf" and "nan", hence the isfinite check.
std::optional<float> numberOf(engine::XmlAttributes attributes, std::string_view name) {
    const std::string_view text = engine::findAttribute(attributes, name).value_or("");
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A swallowed touch is cancelled at once, so callers must ask isDown afterwards instead of
// assuming that the finger landed.
void land(int id, Point position) {
    auto& touches = engine::TouchDispatcher::instance();
    touches.beginTouch(id, position);
    if (touches.isSwallowed(id))
        touches.cancelTouch(id);
}

} // namespace

class KeyMap::Reader : public engine::SaxHandler {
public:
    explicit Reader(engine::Size windowSize) : m_windowSize(windowSize), m_scale(designScale(windowSize)) {}

    std::vector<Control> takeControls() { return std::move(m_controls); }

    void startElement(std::string_view name, engine::XmlAttributes attributes) override {
        if (name == "keymap")
            return;
        const bool isStick = name == "stick";
        const auto x = numberOf(attributes, "x");
        const auto y = numberOf(attributes, "y");
        // A button gets reach 0, so its finger stays on the center; a stick without a reach is
        // refused below.
        const auto reach = isStick ? numberOf(attributes, "reach") : 0.0f;
        if (!x || !y || !reach || (!isStick && name != "button"))
            return engine::logError("key map: cannot use a <{}>: it is unknown or lacks a number", name);

        // With scale 2 and a window 1000 wide, x = 50 gives 100, and x = -50 gives -100 + 1000 =
        // 900.
        Control control{{fromEdge(*x, m_windowSize.width), fromEdge(*y, m_windowSize.height)}, *reach * m_scale};
        bind(control, attributes, "keys", Point());
        for (const auto& [attribute, direction] : kStickDirections)
            bind(control, attributes, attribute, direction);
        m_controls.push_back(std::move(control));
    }

private:
    // A negative distance counts from the far edge.
    float fromEdge(float distance, float extent) const { return distance * m_scale + (distance < 0 ? extent : 0); }

    static void bind(Control& control, engine::XmlAttributes attributes, std::string_view name, Point direction) {
        std::istringstream keys(std::string(engine::findAttribute(attributes, name).value_or("")));
        // Blanks are not trimmed: "Left Shift" works as one name, and a blank after a comma
        // belongs to the next name.
        for (std::string key; std::getline(keys, key, ',');) {
            if (const SDL_Scancode code = SDL_GetScancodeFromName(key.c_str()); code != SDL_SCANCODE_UNKNOWN)
                control.bindings.push_back({code, direction});
            else
                engine::logError("key map: there is no key \"{}\"", key);
        }
    }

    engine::Size m_windowSize;
    float m_scale;
    std::vector<Control> m_controls;
};

// The controls are taken over only when the whole file has parsed; entries read before an error
// are dropped with the reader.
KeyMap::KeyMap(std::string_view file, engine::Size windowSize) {
    if (Reader reader(windowSize); engine::parseXmlFile(file, reader))
        m_controls = reader.takeControls();
}

// The scheduled call holds this, so it must not outlive the map. m_landingAgain is true exactly
// while that call is scheduled.
KeyMap::~KeyMap() {
    if (m_landingAgain)
        engine::Director::instance().getScheduler().unscheduleAll(this);
}

void KeyMap::press(int key) {
    m_held.insert(key);
    moveFingers();
}

void KeyMap::release(int key) {
    m_held.erase(key);
    moveFingers();
}

void KeyMap::releaseAll() {
    m_held.clear();
    moveFingers();
}

// Adds up the directions of the held keys; nullopt means that none is held. Left and up give (-1,
// 1), normalized to about (-0.71, 0.71), so a diagonal reaches no farther than a single direction.
std::optional<Point> KeyMap::wantedFinger(const Control& control) const {
    std::optional<Point> push;
    for (const Binding& binding : control.bindings) {
        if (m_held.contains(binding.key))
            push = push.value_or(Point()) + binding.direction;
    }
    if (!push)
        return std::nullopt;
    return control.center + push->normalized() * control.reach;
}

// A finger that was cancelled, as it landed or later, lands afresh.
void KeyMap::moveFingers() {
    auto& touches = engine::TouchDispatcher::instance();
    int id = kFirstFingerId;
    bool stranded = false;
    for (Control& control : m_controls) {
        const std::optional<Point> wanted = wantedFinger(control);
        const std::optional<Point> present = std::exchange(control.finger, wanted);
        // The dispatcher is asked too, as the touch may have been cancelled since the last call.
        const bool wasDown = present && touches.isDown(id);
        if (wanted && !wasDown)
            land(id, control.center);
        const bool isDown = touches.isDown(id);
        // A new finger lands on the center and is then moved, so a stick gets a drag from its
        // middle. A button's target is the center itself, so it gets no move.
        if (wanted && isDown && *wanted != (wasDown ? *present : control.center))
            touches.moveTouch(id, *wanted);
        if (!wanted && wasDown)
            touches.endTouch(id, *present);
        stranded = stranded || (wanted && !isDown);
        ++id;
    }
    // The schedule is touched only when the state flips, so the call is never scheduled twice.
    if (stranded == m_landingAgain)
        return;
    m_landingAgain = stranded;
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    if (stranded)
        scheduler.schedule(this, engine::Scheduler::kEveryStep, [this](float) { moveFingers(); });
    else
        scheduler.unscheduleAll(this);
}

} // namespace desktop
