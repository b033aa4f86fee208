/*
 * Keeps one engine label in step with a view's text, state colour, effects and alignment.
 * Measuring comes first: onMeasure has refreshLabel bring the label up to date and sizes the view
 * around its extent, and onLayout then places it in the measured box. The label is drawn at 1.25
 * times its own size, so effect sizes are divided by that factor and the extent is multiplied by
 * it. Colour and alignment changes reach the present label at once, while shadow and stroke are
 * given to a label only when it is built.
 */
#include "app/ui/widget/LabelView.h"

#include "app/DisplayManager.h"
#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"
#include "app/ui/drawable/DrawableFactory.h"

#include <utility>

namespace {

constexpr int kLabelZ = 200;
constexpr float kLabelScale = 1.25f;
constexpr float kDefaultShadowBlur = 1.0f;

constexpr AttributeChoice<LabelView::TextAlign> kAligns[] = {
    {"left", LabelView::TextAlign::Left},
    {"right", LabelView::TextAlign::Right},
    {"center", LabelView::TextAlign::Center},
};

constexpr AttributeChoice<LabelView::TextVertical> kVerticals[] = {
    {"top", LabelView::TextVertical::Top},
    {"center", LabelView::TextVertical::Center},
    {"bottom", LabelView::TextVertical::Bottom},
};

// Undoes the label's scale, except where that would leave less than one unit.
float toLabelUnits(float points) {
    // 5 points become 4 units, which the scale draws as 5 again. Values of 1.25 and below pass
    // unchanged, so 1 point is drawn as 1.25.
    return points > kLabelScale ? points / kLabelScale : points;
}

engine::Color4B readEffectColor(const Attributes& attrs, std::string_view name) {
    const std::string* argb = attrs.find(name);
    return argb ? DrawableFactory::parsePlainColor4B(*argb) : engine::Color4B::from(engine::kBlack);
}

} // namespace

LabelView::LabelView(GameContext* context, const Attributes& attrs, TextAlign defaultAlign)
    : TrueTypeView(context, attrs, displayScale()), m_colors(context, attrs),
      m_align(attrs.getChoice(XmlParams::kTextAlign, kAligns).value_or(defaultAlign)),
      m_vertical(attrs.getChoice(XmlParams::kTextVertical, kVerticals).value_or(TextVertical::Center)) {
    readEffects(attrs);
}

void LabelView::readEffects(const Attributes& attrs) {
    // Without the flag the effect stays empty and its other attributes are not read.
    if (attrs.getFlag(XmlParams::kShadow).value_or(false)) {
        m_shadow = {.offset = {toLabelUnits(attrs.getScaledInt(XmlParams::kShadowXOffset).value_or(0)),
                               toLabelUnits(attrs.getScaledInt(XmlParams::kShadowYOffset).value_or(0))},
                    .blur = toLabelUnits(attrs.getFloat(XmlParams::kShadowBlur).value_or(kDefaultShadowBlur)),
                    .color = readEffectColor(attrs, XmlParams::kShadowColor)};
    }
    if (attrs.getFlag(XmlParams::kStroke).value_or(false)) {
        m_stroke = {.size = toLabelUnits(attrs.getScaledFloat(XmlParams::kStrokeSize).value_or(0)),
                    .color = readEffectColor(attrs, XmlParams::kStrokeColor)};
    }
}

void LabelView::setFontColor(const DrawableSelector<engine::Color3B>* selector) {
    m_colors.assign(selector);
    applyColor();
}

void LabelView::setFontColor(engine::Color3B color) {
    m_colors.assign(color);
    applyColor();
}

void LabelView::setStroke(float size, std::uint32_t argb) {
    // This only stores the stroke: the present label keeps its look, and the next one made by
    // buildLabel gets the new value.
    m_stroke = {.size = toLabelUnits(size), .color = engine::Color4B::fromArgb(argb)};
    requestLayout(true);
}

void LabelView::setTextAlign(TextAlign align) {
    m_align = align;
    updateTextPosition();
}

void LabelView::setTextVertical(TextVertical vertical) {
    m_vertical = vertical;
    updateTextPosition();
}

void LabelView::updateTextPosition() {
    // Before the first measure there is nothing to move; the stored alignment is used by the
    // layout that follows.
    if (!m_label)
        return;
    // The label is placed by its centre, so it touches an edge when it stands half its extent
    // away. A label 40 wide in a box 100 wide gets x = 20, 50 or 80 for left, center and right.
    const engine::Point half = getLabelExtent().center();
    engine::Point center(getMeasuredWidth() / 2, getMeasuredHeight() / 2);
    if (m_align != TextAlign::Center)
        center.x = m_align == TextAlign::Left ? half.x : getMeasuredWidth() - half.x;
    // The y axis points up, so the bottom is the small value.
    if (m_vertical != TextVertical::Center)
        center.y = m_vertical == TextVertical::Bottom ? half.y : getMeasuredHeight() - half.y;
    m_label->setPosition(center);
}

void LabelView::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    // The label has to be current before its extent is read on the next line.
    refreshLabel(wrapWidthFor(widthMode, width));
    measureAround(getLabelExtent(), widthMode, width, heightMode, height);
}

void LabelView::onLayout(float /*x*/, float /*y*/, float /*width*/, float /*height*/) {
    updateTextPosition();
}

void LabelView::onStateChanged(DrawableState /*state*/) {
    applyColor();
}

void LabelView::colorLabel(engine::Label& label) const {
    label.setColor(getFontColor());
}

void LabelView::applyColor() {
    // The node takes the colour even while there is no label. The label goes through the virtual
    // colorLabel, so a subclass can colour it in another way.
    getNode()->setColor(getFontColor());
    if (m_label)
        colorLabel(*m_label);
}

void LabelView::buildLabel(std::string text) {
    if (m_label)
        m_label->removeFromParent();
    // Effects, scale and colour belong to the label object, so each new one gets them again from
    // the fields. Its position is not set here; that is left to updateTextPosition.
    m_label = engine::makeRef<engine::Label>(std::move(text), getFontName(), getLabelSize());
    m_label->setShadow(m_shadow);
    m_label->setStroke(m_stroke);
    m_label->setScale(kLabelScale);
    colorLabel(*m_label);
    getNode()->addChild(m_label, kLabelZ);
}

engine::Size LabelView::getLabelExtent() const {
    return m_label ? m_label->getContentSize() * kLabelScale : engine::Size();
}
