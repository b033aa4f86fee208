#include "app/ui/custom/ShadeLayout.h"

#include "app/DisplayManager.h"
#include "app/ui/custom/BlinkBox.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/ShapeNode.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Hole = ShadeLayout::stSencilMisc;

constexpr engine::Color4B kStencilColor = engine::Color4B::from(engine::kGreen);
constexpr std::size_t kCircleCorners = 100;
// How far the highlights reach beyond their holes, in design pixels.
constexpr float kSparkReach = 30;
constexpr float kFrameReach = 2;

bool isCircle(const Hole& hole) {
    return hole.kind & (ShadeLayout::kSparklingCircle | ShadeLayout::kPlainCircle);
}

bool isRect(const Hole& hole) {
    return !isCircle(hole) && hole.kind & (ShadeLayout::kFramedRect | ShadeLayout::kPlainRect);
}

engine::Point originOf(const Hole& hole) {
    return {hole.x, DisplayManager::getInstance()->getWindowSize().height - hole.y};
}

engine::Rect rectOf(const Hole& hole) {
    return {hole.x, originOf(hole).y - hole.height, hole.width, hole.height};
}

std::array<engine::Point, kCircleCorners> circleOf(const Hole& hole) {
    std::array<engine::Point, kCircleCorners> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float angle = engine::toRadians(360.0f * static_cast<float>(i) / kCircleCorners);
        corners[i] = originOf(hole) + engine::Point(std::cos(angle), std::sin(angle)) * hole.width;
    }
    return corners;
}

bool holeContains(const Hole& hole, engine::Point point) {
    if (isCircle(hole))
        return originOf(hole).distanceTo(point) <= hole.width;
    return isRect(hole) && rectOf(hole).contains(point);
}

} // namespace

ShadeLayout::ShadeLayout(GameContext* context)
    : FrameLayout(context), m_stencil(engine::makeRef<engine::ShapeNode>()),
      m_clipper(engine::makeRef<engine::ClippingNode>(m_stencil, true)) {
    setTouchable(true);
    getNode()->addChild(m_clipper);
}

ShadeLayout::ShadeLayout(GameContext* context, const Attributes& attrs) : ShadeLayout(context) {
    parseAttrs(attrs);
    setTouchable(true);
}

void ShadeLayout::addLayerColor(engine::Color4B color) {
    m_clipper->addChild(engine::makeRef<engine::ColorLayer>(color));
}

void ShadeLayout::addSencil(const stSencilMisc& hole) {
    addBox(hole);
    m_holes.push_back(hole);
    if (!(hole.kind & kCut))
        return;
    if (isCircle(hole))
        m_stencil->addPolygon(circleOf(hole), kStencilColor);
    else if (isRect(hole))
        m_stencil->addRect(rectOf(hole), kStencilColor);
}

void ShadeLayout::addLight(const engine::Rect& fromTopLeft) {
    m_lights.push_back(fromTopLeft);
    const float windowHeight = DisplayManager::getInstance()->getWindowSize().height;
    m_stencil->addRect(
        {fromTopLeft.x, windowHeight - fromTopLeft.y - fromTopLeft.height, fromTopLeft.width, fromTopLeft.height},
        kStencilColor);
}

void ShadeLayout::clearSencilRect() {
    m_holes.clear();
    m_lights.clear();
    m_stencil->clear();
}

void ShadeLayout::addBox(const stSencilMisc& hole) {
    if (hole.kind & kSparklingCircle) {
        const float extent = hole.width + kSparkReach * displayScale();
        addBlinkBox({hole.x - extent, hole.y - extent, 2 * extent, 2 * extent}, BlinkBox::kSparks);
    } else if (hole.kind & kFramedRect) {
        const float reach = kFrameReach * displayScale();
        addBlinkBox({hole.x - reach, hole.y - reach, hole.width + 2 * reach, hole.height + 2 * reach},
                    BlinkBox::kFrame);
    }
}

void ShadeLayout::addBlinkBox(const engine::Rect& fromTopLeft, unsigned kinds) {
    auto* box = new BlinkBox(getContext());
    addChild(box, LayoutParams{.width = fromTopLeft.width,
                               .height = fromTopLeft.height,
                               .margin = {.left = fromTopLeft.x, .top = fromTopLeft.y}});
    box->makeTwinkle(kinds);
}

bool ShadeLayout::onTouch(const TouchEvent& event) {
    return event.motion != TouchEvent::TouchMotion::Down || handleTouchBegin(event);
}

bool ShadeLayout::passesAt(engine::Point point) const {
    return std::ranges::any_of(m_holes, [&](const Hole& each) { return holeContains(each, point); });
}

bool ShadeLayout::handleTouchBegin(const TouchEvent& event) {
    const auto hole = std::ranges::find_if(m_holes, [&](const Hole& each) {
        return holeContains(each, {event.x, event.y});
    });
    if (hole == m_holes.end())
        return true;
    if (m_listener)
        m_listener->passed(this);
    if (hole->notify && m_listener)
        m_listener->notify(this);
    return false;
}
