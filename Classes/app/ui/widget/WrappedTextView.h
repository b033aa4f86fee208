// What ColorTextView and EditBox share: lines of labels from the top-left corner, wrapped at an exact width.
#pragma once

#include "app/ui/widget/TrueTypeView.h"

#include <vector>

namespace engine {
class Label;
}

class WrappedTextView : public TrueTypeView {
public:
    struct Line {
        // From left to right; owned by the view's node.
        std::vector<engine::Label*> labels;
        engine::Size size;
    };

    // What is shown since the last measure, from the top.
    const std::vector<Line>& getLines() const { return m_lines; }

protected:
    WrappedTextView(GameContext* context, const Attributes& attrs, float defaultScale);

    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;
    void onLayout(float x, float y, float width, float height) override;

    // Calls buildLines with what the view shows.
    virtual void updateText(float wrapWidth) = 0;
    virtual bool isCenterLine() const { return false; }
    void buildLines(std::vector<TextLine> lines, float labelSize);
    void removeLines();
    void placeLines();

private:
    engine::RefPtr<engine::Node> m_holder;
    std::vector<Line> m_lines;
    engine::Size m_contentSize;
};
