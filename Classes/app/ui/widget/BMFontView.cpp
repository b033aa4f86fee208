/*
 * Shows one bitmap label, set up from the view's attributes and recoloured with the view's state.
 * The label itself holds the text, and a new text or font asks for a layout unless the caller
 * wants the size kept. Measuring fits the view around the scaled label, and layout then places the
 * label by its anchor.
 */
#include "app/ui/widget/BMFontView.h"

#include "app/DisplayManager.h"
#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"

namespace {

constexpr std::string_view kDefaultFontFile = "font/normal.fnt";

// The label's anchor, which lies at the same fraction of the view.
constexpr engine::Point kLeftAnchor{0, 0.5f};
constexpr AttributeChoice<engine::Point> kAligns[] = {
    {"left", kLeftAnchor},
    {"center", engine::kAnchorCenter},
    {"right", {1, 0.5f}},
};

} // namespace

BMFontView::BMFontView(GameContext* context) : BMFontView(context, {}) {}

BMFontView::BMFontView(GameContext* context, const Attributes& attrs) : View(context, attrs), m_colors(context, attrs) {
    init(attrs);
}

void BMFontView::init(const Attributes& attrs) {
    const std::string* text = attrs.find(XmlParams::kText);
    const std::string* file = attrs.find(XmlParams::kFontFile);
    m_label = engine::makeRef<engine::BitmapLabel>(text ? *text : std::string(),
                                                   file ? std::string_view(*file) : kDefaultFontFile);
    m_label->setAnchorPoint(attrs.getChoice(XmlParams::kTextAlign, kAligns).value_or(kLeftAnchor));
    m_label->setScale(attrs.getScaledFloat(XmlParams::kFontScale).value_or(displayScale()));
    m_label->setColor(m_colors[getState()]);
    getNode()->addChild(m_label);
}

void BMFontView::setText(std::string_view text, bool relayout) {
    if (text == getText())
        return;
    m_label->setText(std::string(text));
    if (relayout)
        requestLayout(true);
}

void BMFontView::setFontFile(std::string_view file) {
    m_label->setFont(file);
    requestLayout(true);
}

void BMFontView::setFontColor(const DrawableSelector<engine::Color3B>* selector) {
    m_colors.assign(selector);
    // New colours do not change the state, so the label has to be recoloured here to show them at
    // once.
    onStateChanged(getState());
}

void BMFontView::setFontColor(engine::Color3B color) {
    m_colors.assign(color);
    onStateChanged(getState());
}

void BMFontView::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    // The content size leaves out the label's scale: 80 by 20 at a scale of 1.5 needs 120 by 30.
    measureAround(m_label->getContentSize() * m_label->getScale(), widthMode, width, heightMode, height);
}

void BMFontView::onLayout(float /*x*/, float /*y*/, float width, float /*height*/) {
    // Anchor and position use the same fraction: in a width of 200 a right-aligned label has its
    // right end at 200, and a centred one its middle at 100.
    m_label->setPosition(width * m_label->getAnchorPoint().x, getMeasuredHeight() / 2);
}

void BMFontView::onStateChanged(DrawableState state) {
    m_label->setColor(m_colors[state]);
}
