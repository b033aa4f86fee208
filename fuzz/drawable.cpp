// The short descriptions of drawables and colours that layouts use (docs/layouts.md): each NUL-separated piece of an
// input is read as every kind of description, and a drawable that comes of it becomes the background of a view on
// the blank scene for a frame.
#include "app/GameContext.h"
#include "app/ui/base/View.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "fuzz/support/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HeadlessGame& game = offlineGame(Input::Content);
    auto* context = new GameContext;
    FuzzInput input(data, size);
    while (!input.empty()) {
        const std::string_view text = input.piece();
        DrawableFactory::parseColorARGB(text);
        DrawableFactory::parsePlainColor4B(text);
        DrawableFactory::parseColor3B(context, text);
        DrawableFactory::parseColor4B(context, text);
        if (Drawable* drawable = DrawableFactory::parseFromString(context, text)) {
            auto* view = new View(context);
            view->setBackground(drawable, true);
            game.show(view);
            view->removeFromParent();
        }
    }
    context->release();
    return 0;
}
