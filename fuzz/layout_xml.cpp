// A layout file (docs/layouts.md), inflated, laid out on the blank scene and ticked, then deleted with its context.
#include "app/GameContext.h"
#include "app/ui/base/LayoutInflater.h"
#include "app/ui/base/View.h"
#include "fuzz/support/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HeadlessGame& game = offlineGame(Input::Content);
    game.addContent("fuzzed.xml", {reinterpret_cast<const char*>(data), size});
    auto* context = new GameContext;
    if (View* root = LayoutInflater::getInstance()->parseXML(context, "fuzzed.xml")) {
        game.show(root);
        game.step();
        root->removeFromParent();
    }
    context->release();
    return 0;
}
