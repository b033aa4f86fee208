/*
 * Two passes share the bands. update() runs on the frame timer and at building: it measures the
 * parts and controls that are shown and hands their boxes to NameStack. giveWay() is called from
 * outside once NameStack has arranged the names; it reads the bands of the last update() and moves
 * each part's opacity a step towards faded or whole. The nodes are held as plain pointers, so the
 * layout has to outlive this object.
 */
#include "game/common/HudBands.h"

#include "app/ui/base/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "landbattle/LandShadow.h"
#include "landbattle/NameStack.h"
#include "landbattle/entity/LandPet.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicGuide/LogicGuide.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFadeSeconds = 0.15f;

bool isShown(const engine::Node& node) {
    // A node counts as shown only if its whole chain of parents is visible, since a hidden panel
    // leaves its children's own flags set.
    for (const engine::Node* at = &node; at; at = at->getParent()) {
        if (!at->isVisible())
            return false;
    }
    return node.isRunning();
}

// The window's box of what the part shows, if it is shown and in the window.
engine::Rect bandOf(const engine::Node& part) {
    if (!isShown(part))
        return {};
    const engine::Rect window({}, engine::Director::instance().getWindowSize());
    // Cut to the window, so a part that has slid off the screen yields an empty box and claims no
    // room.
    return engine::drawnBoundsOf(part, {.counts = engine::isSeen}).intersection(window);
}

bool isOnTheGround(const engine::Node& node) {
    return dynamic_cast<const LandShadow*>(&node) != nullptr;
}

// The window's boxes of the figures that walk about, without the shadows and rings at their feet.
template <class Container>
void collectFigures(const Container& entities, std::vector<engine::Rect>& figures) {
    for (const engine::Node* entity : entities) {
        if (!entity->isRunning() || !entity->isVisible())
            continue;
        if (const engine::Rect box =
                engine::drawnBoundsOf(*entity, {.leavesOut = isOnTheGround, .counts = engine::isSeen});
            !box.isEmpty())
            figures.push_back(box);
    }
}

} // namespace

HudBands::HudBands(Views hud, SchedulerManager& scheduler, const Parts& parts)
    : Views(hud), m_giveWay(parts.giveWay),
      m_frameTimer(scheduler.start(SchedulerManager::kEveryFrame, 0, [this](float) { update(); })) {
    const auto holds = [](std::span<const int> ids, int id) { return std::ranges::find(ids, id) != ids.end(); };
    for (const int id : parts.read) {
        const View* view = find(id);
        engine::Node* node = view ? view->getNode() : nullptr;
        // A held view is replaced by its parent, so the whole card is measured and faded as one;
        // without a parent it stands for itself.
        if (node && holds(parts.held, id) && node->getParent())
            node = node->getParent();
        if (node)
            m_parts.push_back({.node = node,
                               .forFigures = holds(parts.fadeForFigures, id),
                               .fadedHere = !holds(parts.fadedElsewhere, id)});
    }
    // These only ever fade, so a HUD that does not give way has no use for them. With keptClear
    // off, update() measures them but leaves them out of what the names avoid.
    if (m_giveWay) {
        for (const int id : parts.fadeOverNames) {
            if (const View* view = find(id); view && view->getNode())
                m_parts.push_back({.node = view->getNode(), .keptClear = false});
        }
    }
    for (const int id : parts.controls) {
        if (const View* view = find(id); view && view->getNode())
            m_controls.push_back(view->getNode());
    }
    // NameStack knows the bands at once, before the timer's first tick.
    update();
}

HudBands::~HudBands() {
    NameStack::setHudBands({}, {}, false);
}

void HudBands::update() {
    m_bands.clear();
    m_bandParts.clear();
    m_keptClear.clear();
    // m_bands and m_bandParts grow in step. With parts 0 and 2 of three shown, m_bandParts is {0,
    // 2}, so the band of part 2 is m_bands[1].
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        if (const engine::Rect band = bandOf(*m_parts[i].node); !band.isEmpty()) {
            m_bands.push_back(band);
            m_bandParts.push_back(i);
            if (m_parts[i].keptClear)
                m_keptClear.push_back(band);
        }
    }
    m_controlBands.clear();
    for (const engine::Node* control : m_controls) {
        if (const engine::Rect band = bandOf(*control); !band.isEmpty())
            m_controlBands.push_back(band);
    }
    NameStack::setHudBands(m_keptClear, m_controlBands, m_giveWay);
}

void HudBands::giveWay(float dt) {
    if (!m_giveWay)
        return;
    NameStack::collectNameBoxes(m_names);
    // Spares the walk over all players and pets while no part that fades for figures is on screen.
    const bool controlShown =
        std::ranges::any_of(m_bandParts, [this](std::size_t part) { return m_parts[part].forFigures; });
    // While a guide's step lies over the street, its controls stay whole: the step lights the one that it asks for, and
    // a passer-by behind it must not turn the lit hole into a ghost of the button.
    const bool guideShown = LogicGuide::getSingleton()->isBlockingInput();
    m_figures.clear();
    if (controlShown && !guideShown) {
        const LogicEntityMgr& world = *LogicEntityMgr::getSingleton();
        collectFigures(world.players, m_figures);
        collectFigures(world.pets, m_figures);
    }
    const auto meets = [](const engine::Rect& band, const std::vector<engine::Rect>& boxes) {
        return std::ranges::any_of(boxes, [&band](const engine::Rect& box) { return box.overlaps(band); });
    };
    // Opacity per second, set so that the full range would take 0.15 seconds; fading only down to
    // kFadedOverName takes less.
    constexpr float kSpeed = engine::kOpaque / kFadeSeconds;
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        Part& part = m_parts[i];
        // Its opacity is not written at all, or the two rules would overwrite each other every
        // frame.
        if (!part.fadedHere)
            continue;
        const auto band = std::ranges::find(m_bandParts, i);
        bool behind = false;
        // A part without a band, or a control under a guide's step, keeps `behind` false and so
        // returns to full opacity, even while it is hidden.
        if (band != m_bandParts.end() && !(part.forFigures && guideShown)) {
            const engine::Rect& box = m_bands[static_cast<std::size_t>(band - m_bandParts.begin())];
            behind = meets(box, m_names) || (part.forFigures && meets(box, m_figures));
        }
        const float goal = behind ? kFadedOverName : float{engine::kOpaque};
        // Both branches stop at the goal, so a long frame cannot overshoot it. The value is kept
        // as a float, because rounding it each frame would lose the small steps of short frames.
        part.opacity = goal < part.opacity ? std::max(goal, part.opacity - kSpeed * dt)
                                           : std::min(goal, part.opacity + kSpeed * dt);
        part.node->setGroupOpacity(static_cast<std::uint8_t>(std::lround(part.opacity)));
    }
}
