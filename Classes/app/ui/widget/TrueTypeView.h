// The base of the widgets that show a text in a TrueType font.
#pragma once

#include "app/ui/base/View.h"
#include "app/ui/widget/TextLayout.h"

#include <string>
#include <string_view>
#include <vector>

class TrueTypeView : public View {
public:
    const std::string& getText() const { return m_text; }

    const std::string& getFontName() const { return m_fontName; }
    void setFontName(std::string_view file);
    // In points.
    float getFontSize() const { return m_fontSize; }
    // In design pixels.
    void setFontSize(float size);

protected:
    // The size that holds without a "font_size" is the default font size times `defaultScale`.
    TrueTypeView(GameContext* context, const Attributes& attrs, float defaultScale);

    // False when that is the text already.
    bool storeText(std::string_view text);
    // Texts wrap only at an exact width; 0 stands for no wrapping.
    static float wrapWidthFor(MeasureMode mode, float width) { return mode == MeasureMode::Exactly ? width : 0; }
    std::vector<TextLine> wrap(std::vector<TextLine> lines, float width) const;
    // The size at which labels are made, and the whole number at which wrapping measures.
    float getLabelSize() const;
    float getWrapSize() const;

private:
    std::string m_text;
    std::string m_fontName;
    float m_fontSize;
};
