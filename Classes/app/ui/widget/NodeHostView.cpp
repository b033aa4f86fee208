/*
 * Keeps a node under a holder whose scale turns design pixels into view units, so that the content
 * can be swapped without its own scale being touched.
 */
#include "app/ui/widget/NodeHostView.h"

#include "app/DisplayManager.h"
#include "app/ui/base/Attributes.h"

#include <utility>

NodeHostView::NodeHostView(GameContext* context) : NodeHostView(context, {}) {}

NodeHostView::NodeHostView(GameContext* context, const Attributes& attrs)
    : View(context, attrs), m_holder(engine::makeRef<engine::Node>()) {
    m_holder->setScale(displayScale());
    getNode()->addChild(m_holder);
}

engine::Size NodeHostView::getDesignSize() const {
    const LayoutParams& params = getLayoutParams();
    // A positive width is taken as the sign that the view has been laid out. The division undoes
    // the holder's scale: at a display scale of 2, a box of 200 by 100 gives 100 by 50.
    const engine::Size size =
        getWidth() > 0 ? engine::Size{getWidth(), getHeight()} : engine::Size{params.width, params.height};
    return size / displayScale();
}

void NodeHostView::setContent(engine::RefPtr<engine::Node> content) {
    m_holder->removeChild(m_content.get());
    m_content = std::move(content);
    if (m_content)
        m_holder->addChild(m_content);
}

void NodeHostView::onMeasure(MeasureMode /*widthMode*/, float width, MeasureMode /*heightMode*/, float height) {
    setMeasureSize(width, height);
}
