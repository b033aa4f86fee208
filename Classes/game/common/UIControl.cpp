/*
 * Walks all bound views on a tap and sets the tapped one apart, by selecting or by hiding it.
 */
#include "game/common/UIControl.h"

#include "app/ui/base/View.h"

void uimisc::UIControl::clickView(const View* clicked) const {
    for (View* view : m_views) {
        const bool chosen = view == clicked;
        if (m_mode == Mode::Selection) {
            view->setSelected(chosen);
        } else if (view->isVisible() == chosen) {
            view->setVisible(!chosen, true);
        }
    }
}
