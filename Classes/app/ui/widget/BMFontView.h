// One line in a bitmap font, for numbers in battle and on cards.
#pragma once

#include "app/ui/base/View.h"
#include "app/ui/widget/TextColors.h"
#include "engine/text/BitmapLabel.h"

#include <string>
#include <string_view>

// Passes text, font and colour on to a single label, which is there from construction on, so the
// accessors use it without a null check.
class BMFontView : public View {
public:
    explicit BMFontView(GameContext* context);
    BMFontView(GameContext* context, const Attributes& attrs);

    const std::string& getText() const { return m_label->getText(); }
    // Without `relayout` the view keeps its size.
    void setText(std::string_view text, bool relayout = true);
    void setFontFile(std::string_view file);
    void setFontColor(const DrawableSelector<engine::Color3B>* selector);
    void setFontColor(engine::Color3B color);

    // The view still owns the label. `setText` and `setFontFile` ask for a layout; a change made
    // straight on the label bypasses that request.
    engine::BitmapLabel* getLabel() const { return m_label.get(); }

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;
    void onLayout(float x, float y, float width, float height) override;
    void onStateChanged(DrawableState state) override;

private:
    void init(const Attributes& attrs);

    engine::RefPtr<engine::BitmapLabel> m_label;
    // Looked up by state when the state changes and whenever new colours are assigned.
    TextColors m_colors;
};
