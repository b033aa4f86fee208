#include "app/ui/base/View.h"

#include "app/DisplayManager.h"
#include "app/GameContext.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/utils/ShaderUtils.h"
#include "battle/BattleEntity.h"
#include "engine/input/TouchDispatcher.h"
#include "util/SoundManager.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kBackgroundZ = -1;
constexpr int kEffectZ = 99999999;
constexpr int kMultiTouchPriority = 0;

using Motion = TouchEvent::TouchMotion;

} // namespace

View::View(GameContext* context) : m_context(context), m_node(engine::makeRef<ClipNode>(this)) {
    context->addObject(this);
}

View::View(GameContext* context, const Attributes& attrs) : View(context) {
    parseAttrs(attrs);
}

View::~View() {
    m_self.reset();
    m_node->setDelegate(nullptr);
    detachFromOwners();
    m_node->removeFromParent();
    m_node->removeAllChildren();
}

ViewGroup* View::asGroup() {
    return getType() == Type::Group ? static_cast<ViewGroup*>(this) : nullptr;
}

void View::removeFromParent() {
    if (m_parent)
        m_parent->removeChild(this);
}

void View::detachFromOwners() {
    removeFromParent();
    if (m_group)
        m_group->detachItem(this);
}

bool View::canUpdate() {
    return m_node->isRunning();
}

// Measuring and layout

void View::measure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    if (!m_measured) {
        onMeasure(widthMode, width, heightMode, height);
        m_measured = true;
    }
    if (widthMode == MeasureMode::Exactly)
        m_measuredSize.width = width;
    if (heightMode == MeasureMode::Exactly)
        m_measuredSize.height = height;
}

float View::getSuggestMeasure(MeasureMode mode, float offered, float content) {
    switch (mode) {
    case MeasureMode::Exactly: return offered;
    case MeasureMode::AtMost: return std::min(offered, content);
    case MeasureMode::Unspecified: return content;
    }
    return 0;
}

void View::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    const engine::Size content = m_background ? m_background->getDrawableSize() : engine::Size{};
    setMeasureSize(getSuggestMeasure(widthMode, width, content.width),
                   getSuggestMeasure(heightMode, height, content.height));
}

void View::measureAround(engine::Size content, MeasureMode widthMode, float width, MeasureMode heightMode,
                         float height) {
    View::onMeasure(widthMode, width, heightMode, height);
    const float paddedWidth = getSuggestMeasure(widthMode, width, content.width + m_padding.horizontal());
    const float paddedHeight = getSuggestMeasure(heightMode, height, content.height + m_padding.vertical());
    setMeasureSize(std::max(paddedWidth, m_measuredSize.width), std::max(paddedHeight, m_measuredSize.height));
}

void View::layout(float x, float y, float width, float height) {
    m_size = {width, height};
    m_node->setPosition(engine::Point(x, y) + m_size.center());
    placeEffectNode();
    if (m_background)
        m_background->setDesireSize(width, height);
    m_node->setClipSize(m_size);
    m_node->setContentSize(m_size);
    m_node->setAnchorPoint(engine::kAnchorCenter);
    onLayout(x, y, width, height);
    checkState();
}

void View::requestLayout(bool force) {
    if (force)
        m_measured = false;
    if (m_parent)
        m_parent->requestLayout();
}

float View::getX() const {
    return m_node->getPositionX() - m_size.width / 2;
}

float View::getY() const {
    return m_node->getPositionY() - m_size.height / 2;
}

void View::setRootPositionY(float y) {
    m_node->setPositionY(y);
}

engine::Point View::convertToWorldSpace() const {
    return m_node->convertToWorldSpace({}) + m_node->getAnchorPointInPoints();
}

engine::Point View::convertToNodeSpace(engine::Point worldPoint) const {
    const engine::Node* parent = m_node->getParent();
    return parent ? parent->convertToNodeSpace(worldPoint) : engine::Point();
}

engine::Point View::convertTouchToNodeSpace(const engine::Touch& touch) const {
    return m_node->convertTouchToNodeSpace(touch);
}

// Look

bool View::isVisible() const {
    return m_node->isVisible();
}

void View::setVisible(bool visible, bool relayout) {
    if (visible == isVisible())
        return;
    m_node->setVisible(visible);
    if (relayout)
        requestLayout(false);
}

void View::setZOrder(int z) {
    m_zOrder = z;
    if (m_node->getParent())
        m_node->setZOrder(z);
}

void View::setRotation(float degrees) {
    m_node->setRotation(degrees);
}

void View::setShaderProgram(std::string_view name) {
    m_node->setProgram(ShaderUtils::getInstance()->getShader(name));
}

void View::setBackground(Drawable* background, bool relayout) {
    if (background == m_background)
        return;
    removeBackground();
    m_background = background;
    if (background)
        m_node->addChild(background->getRootNode(), kBackgroundZ);

    if (relayout) {
        requestLayout(true);
    } else if (m_measured && background) {
        background->setDesireSize(m_size.width, m_size.height);
        checkState();
    }
}

void View::setBackground(std::string_view imagePath, bool relayout) {
    // Taken off first, so that the old picture is free to be handed out again.
    removeBackground();
    setBackground(DrawableImage::create(m_context, imagePath), relayout);
}

void View::removeBackground() {
    if (Drawable* old = std::exchange(m_background, nullptr))
        m_node->removeChild(old->getRootNode());
}

// State

void View::setEnabled(bool enabled) {
    m_enabled = enabled;
    checkState();
}

void View::setSelected(bool selected) {
    m_selected = selected;
    checkState();
}

DrawableState View::restingState() const {
    if (!m_enabled)
        return DrawableState::Disabled;
    return m_selected ? DrawableState::Selected : DrawableState::Normal;
}

void View::checkState() {
    notifyStateChanged(restingState());
}

void View::notifyStateChanged(DrawableState state) {
    const DrawableState resting = restingState();
    if (resting != DrawableState::Normal && state != resting)
        return;
    m_state = state;
    if (m_background)
        m_background->setState(state);
    onStateChanged(state);
}

// Touches

void View::setOnClickListener(OnClickListener* listener) {
    m_clickListener = listener;
    m_clickable = true;
    m_touchable = true;
}

void View::setMultiTouches(bool on) {
    if (on)
        engine::TouchDispatcher::instance().addStandardDelegate(this, kMultiTouchPriority);
    else
        engine::TouchDispatcher::instance().removeDelegate(this);
}

bool View::contains(float x, float y) const {
    return x >= 0 && x < m_size.width && y >= 0 && y < m_size.height;
}

bool View::dispatchTouchEvent(const TouchEvent& event) {
    if (!isVisible() || !m_enabled)
        return false;
    if (event.motion == Motion::Down)
        return handleDown(event);

    if (event.motion != Motion::Move)
        notifyStateChanged(DrawableState::Normal);
    const WeakView self(this);
    if (event.motion == Motion::Up && m_clickable && m_clickListener && contains(event.x, event.y)) {
        m_clickListener->onClick(this);
        if (self)
            playViewSound();
    }
    if (self && m_touchable)
        onTouch(event);
    if (self && m_clickable && event.motion == Motion::Move)
        notifyStateChanged(DrawableState::Pressed);
    return true;
}

bool View::handleDown(const TouchEvent& event) {
    const bool clickable = m_clickable; // `onTouch` may destroy the view.
    if (clickable)
        notifyStateChanged(DrawableState::Pressed);
    const bool taken = m_touchable && contains(event.x, event.y) && onTouch(event);
    return clickable || taken;
}

void View::playViewSound() const {
    if (!m_sound.empty())
        SoundManager::instance()->playEffect(m_sound);
}

// Actions and effects

void View::runAction(engine::ActionPtr action) {
    m_node->runAction(std::move(action));
}

void View::stopAction(engine::Action* action) {
    m_node->stopAction(action);
}

void View::stopActionByTag(int tag) {
    m_node->stopActionByTag(tag);
}

void View::stopAllActions() {
    m_node->stopAllActions();
}

void View::runEffect(engine::ActionPtr action) {
    if (!action)
        return;
    if (!m_effectNode) {
        const auto holder = BattleEntity::create();
        holder->setBodyScale(displayScale());
        m_effectNode = holder;
        m_effectNode->setAnchorPoint(engine::kAnchorCenter);
        m_node->addChild(m_effectNode, kEffectZ);
        placeEffectNode();
    }
    m_effectNode->runAction(std::move(action));
}

void View::stopEffect(engine::Action* action) {
    if (m_effectNode)
        m_effectNode->stopAction(action);
}

void View::stopEffectByTag(int tag) {
    if (m_effectNode)
        m_effectNode->stopActionByTag(tag);
}

void View::stopAllEffects() {
    if (m_effectNode)
        m_effectNode->stopAllActions();
}

void View::removeEffect() {
    if (m_effectNode)
        m_effectNode->removeFromParent();
    m_effectNode.reset();
}

void View::placeEffectNode() {
    if (m_effectNode)
        m_effectNode->setPosition(m_size.width * m_effectAnchor.x, m_size.height * m_effectAnchor.y);
}

WeakView::WeakView(View* view) {
    if (!view)
        return;
    if (!view->m_self)
        view->m_self = std::make_shared<View*>(view);
    m_view = view->m_self;
}

View* WeakView::get() const {
    const std::shared_ptr<View*> view = m_view.lock();
    return view ? *view : nullptr;
}
