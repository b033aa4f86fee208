#include "app/ui/widget/DrawableSlot.h"

#include "app/ui/base/View.h"
#include "app/ui/drawable/Drawable.h"

void replaceDrawable(View& view, Drawable*& slot, Drawable* drawable, int zOrder) {
    if (slot)
        view.getNode()->removeChild(slot->getRootNode());
    slot = drawable;
    if (slot)
        view.getNode()->addChild(slot->getRootNode(), zOrder);
}

void placeDrawable(Drawable& drawable, const engine::Rect& box) {
    drawable.getRootNode()->setPosition(box.origin());
    drawable.setDesireSize(box.width, box.height);
}

engine::Size naturalSizeOf(const Drawable* drawable) {
    return drawable ? drawable->getDrawableSize() : engine::Size();
}

void showState(Drawable* drawable, DrawableState state) {
    if (drawable)
        drawable->setState(state);
}
