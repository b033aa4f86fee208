/*
 * Tests whether the current toast's box meets a view's, both measured on the screen.
 */
#include "tests/support/ToastPlace.h"

#include "app/Toast.h"
#include "app/ui/base/View.h"
#include "tests/support/HeadlessGame.h"

engine::Rect screenBoxOf(const View* view) {
    // A centre of (100, 50) and a size of 40 x 20 give a box from (80, 40).
    const engine::Point center = HeadlessGame::centerOf(view);
    return {center.x - view->getWidth() / 2, center.y - view->getHeight() / 2, view->getWidth(), view->getHeight()};
}

bool aToastCovers(const View* view) {
    const View* toast = Toast::getInstance()->getView();
    return view && toast && HeadlessGame::isShown(toast) && screenBoxOf(toast).intersects(screenBoxOf(view));
}
