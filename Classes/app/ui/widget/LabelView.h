// What TextView and EditTextView share: one label, coloured by state, aligned in the view's box, with an optional
// shadow and stroke.
#pragma once

#include "app/ui/widget/TextColors.h"
#include "app/ui/widget/TrueTypeView.h"
#include "engine/text/Label.h"

#include <cstdint>
#include <optional>
#include <string>

class LabelView : public TrueTypeView {
public:
    enum class TextAlign { Left, Right, Center };
    enum class TextVertical { Top, Center, Bottom };

    void setFontColor(const DrawableSelector<engine::Color3B>* selector);
    void setFontColor(engine::Color3B color);
    engine::Color3B getFontColor() const { return m_colors[getState()]; }
    // `size` is in points.
    void setStroke(float size, std::uint32_t argb);

    void setTextAlign(TextAlign align);
    void setTextVertical(TextVertical vertical);
    // Aligns the label again in the measured box.
    void updateTextPosition();

    // Null until the first measure.
    engine::Label* getLabel() const { return m_label.get(); }

protected:
    LabelView(GameContext* context, const Attributes& attrs, TextAlign defaultAlign);

    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;
    void onLayout(float x, float y, float width, float height) override;
    void onStateChanged(DrawableState state) override;

    // Calls buildLabel with what the view shows.
    virtual void refreshLabel(float wrapWidth) = 0;
    virtual void colorLabel(engine::Label& label) const;
    void buildLabel(std::string text);
    engine::Size getLabelExtent() const;
    bool hasEffects() const { return m_shadow || m_stroke; }

private:
    void readEffects(const Attributes& attrs);
    void applyColor();

    engine::RefPtr<engine::Label> m_label;
    TextColors m_colors;
    TextAlign m_align;
    TextVertical m_vertical;
    // In the label's own units.
    std::optional<engine::Label::Shadow> m_shadow;
    std::optional<engine::Label::Stroke> m_stroke;
};
