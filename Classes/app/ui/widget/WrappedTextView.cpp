/*
 * Turns blocks of coloured text into rows of labels under one holder node. Measuring calls the
 * subclass's updateText, which hands its lines to buildLines; the total size gathered there
 * decides the measured size. Layout only positions the labels, so it needs a measure to have run
 * before it.
 */
#include "app/ui/widget/WrappedTextView.h"

#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <utility>

WrappedTextView::WrappedTextView(GameContext* context, const Attributes& attrs, float defaultScale)
    : TrueTypeView(context, attrs, defaultScale), m_holder(engine::makeRef<engine::Node>()) {
    getNode()->addChild(m_holder);
    if (const std::string* text = attrs.find(XmlParams::kText))
        storeText(*text);
}

void WrappedTextView::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    updateText(wrapWidthFor(widthMode, width));
    measureAround(m_contentSize, widthMode, width, heightMode, height);
}

void WrappedTextView::onLayout(float /*x*/, float /*y*/, float /*width*/, float /*height*/) {
    placeLines();
}

void WrappedTextView::buildLines(std::vector<TextLine> lines, float labelSize) {
    removeLines();
    for (TextLine& blocks : lines) {
        Line& line = m_lines.emplace_back();
        for (TextBlock& block : blocks) {
            auto label = engine::makeRef<engine::Label>(std::move(block.text), getFontName(), labelSize);
            label->setAnchorPoint(engine::kAnchorBottomLeft);
            label->setColor(block.color);
            m_holder->addChild(label);
            // The raw pointer stays valid because the holder keeps the label; removeLines drops
            // both together.
            line.labels.push_back(label.get());
            line.size.width += label->getContentSize().width;
        }
        // Needs at least one block in the line, whose first label sets the height of the whole
        // row.
        line.size.height = line.labels.front()->getContentSize().height;
        m_contentSize.width = std::max(m_contentSize.width, line.size.width);
        m_contentSize.height += line.size.height;
    }
}

void WrappedTextView::removeLines() {
    m_lines.clear();
    m_holder->removeAllChildren();
    m_contentSize = {};
}

void WrappedTextView::placeLines() {
    float y = getMeasuredHeight() - getPadding().top;
    for (const Line& line : m_lines) {
        // Labels are anchored at their bottom left, so the row's height comes off before it is
        // placed.
        y -= line.size.height;
        float x = getPadding().left;
        // Centres between the left padding and the right edge: width 200, padding 10 and a line of
        // 90 give x = 10 + (200 - 100) / 2 = 60.
        if (isCenterLine() && line.size.width < getMeasuredWidth())
            x += (getMeasuredWidth() - (getPadding().left + line.size.width)) / 2;
        for (engine::Label* label : line.labels) {
            label->setPosition(x, y);
            x += label->getContentSize().width;
        }
    }
}
