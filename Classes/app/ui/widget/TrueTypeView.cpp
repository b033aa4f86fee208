/*
 * Holds the text, font name and size for its subclasses and requests a new layout when the font or
 * size really changes. Storing a text requests nothing: storeText() reports a change, and the
 * caller decides what to do about it.
 */
#include "app/ui/widget/TrueTypeView.h"

#include "app/DisplayManager.h"
#include "app/GameConfig.h"
#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"
#include "engine/text/Label.h"

#include <cmath>
#include <utility>

// A size from the attributes comes from getScaledFloat(), while the default is used as it is,
// times defaultScale.
TrueTypeView::TrueTypeView(GameContext* context, const Attributes& attrs, float defaultScale)
    : View(context, attrs),
      m_fontSize(attrs.getScaledFloat(XmlParams::kFontSize).value_or(GameConfig::kDefaultFontSize * defaultScale)) {
    const std::string* fontName = attrs.find(XmlParams::kFontName);
    m_fontName = fontName ? *fontName : GameConfig::kDefaultFont;
}

void TrueTypeView::setFontName(std::string_view file) {
    if (file == m_fontName)
        return;
    m_fontName = file;
    requestLayout(true);
}

void TrueTypeView::setFontSize(float size) {
    const float points = size * displayScale();
    // Compares the scaled sizes, since m_fontSize is kept in points.
    if (std::exchange(m_fontSize, points) != points)
        requestLayout(true);
}

bool TrueTypeView::storeText(std::string_view text) {
    if (text == m_text)
        return false;
    m_text = text;
    return true;
}

std::vector<TextLine> TrueTypeView::wrap(std::vector<TextLine> lines, float width) const {
    // Measures with the view's present font and size, so lines wrapped before a change of either
    // must be wrapped again.
    return TextLayout::wrap(std::move(lines), width, [this](std::string_view text) {
        return engine::Label::measureWidth(text, m_fontName, getWrapSize());
    });
}

float TrueTypeView::getLabelSize() const {
    return m_fontSize * GameConfig::kDefaultFontScale;
}

float TrueTypeView::getWrapSize() const {
    return std::trunc(getLabelSize());
}
