// Hosts any engine node (a figure, particles) in the view tree. The node is placed in design pixels from the view's
// bottom-left corner, and is not clipped. The view takes all the room that it is offered.
#pragma once

#include "app/ui/base/View.h"

class NodeHostView : public View {
public:
    explicit NodeHostView(GameContext* context);
    NodeHostView(GameContext* context, const Attributes& attrs);

    // Its box in design pixels. Before the first layout, the size that the layout file gives it.
    engine::Size getDesignSize() const;

    engine::Node* getContent() const { return m_content.get(); }
    // Removes the previous content. Null leaves the view empty.
    void setContent(engine::RefPtr<engine::Node> content);

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;

private:
    engine::RefPtr<engine::Node> m_holder;
    engine::RefPtr<engine::Node> m_content;
};
