/*
 * Fills itself on construction with a dimmed sky and places the ring pictures of a table on it,
 * each turning for ever. Nothing is updated afterwards, as the repeating actions do all the
 * movement.
 */
#include "game/divinestar/CompassView.h"

#include "app/DisplayManager.h"
#include "app/ui/widget/GravityLayout.h"
#include "app/ui/widget/ImageView.h"
#include "engine/action/Actions.h"

#include <fmt/format.h>

namespace {

struct Ring {
    int picture;
    float left;
    float bottom;
    // The time for `degrees`, which is half a turn either way: the first ring needs 10 seconds for
    // 180 degrees and so 20 for a full turn. Negative degrees turn the other way.
    float halfTurnSeconds;
    float degrees;
};

constexpr Ring kRings[] = {
    {1, 40, 0, 10, 180},      {2, 70, 239, 6, 180},    {3, 28, 313, 7, 180},  {4, 635, 67, 8, 180},
    {6, 200, 95.5f, 12, 180}, {5, 265, 159, 12, -180}, {7, 671, 370, 1, 180}, {8, 565, 245, 10, -180},
};

constexpr std::uint8_t kOpacity = 125;

} // namespace

CompassView::CompassView(GameContext* context, const Attributes& attrs) : FrameLayout(context, attrs) {
    auto* sky = new GravityLayout(context);
    sky->setBackground("loginimage/divinebg.png", false);
    sky->getNode()->setOpacity(kOpacity);
    addChild(sky, LayoutParams{.width = LayoutParams::kMatchParent, .height = LayoutParams::kMatchParent});
    for (const Ring& ring : kRings) {
        auto* image = new ImageView(context);
        image->setImage(fmt::format("qmgui/divinestar/ring{}.png", ring.picture), false);
        image->setOpacity(kOpacity);
        image->runAction(engine::repeatForever(engine::rotateBy(ring.halfTurnSeconds, ring.degrees)));
        // The table's offsets are in unscaled units, so they are multiplied by the display scale
        // here.
        sky->addChild(image, LayoutParams{.margin = {.left = ring.left * displayScale(),
                                                     .bottom = ring.bottom * displayScale()}});
    }
}
