/*
 * Helpers for the town's panes: they fill and empty the holders for highlights and animations,
 * make an icon shine, and tell whether the first recharge is done with.
 */
#include "game/city/CityViews.h"

#include "app/DisplayManager.h"
#include "app/GameContext.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/utils/LightScanSprite.h"
#include "app/ui/widget/ImageView.h"
#include "logic/logicHero/LogicHeroData.h"

namespace city {

void emptyHolder(Views views, int id) {
    const auto* holder = dynamic_cast<ViewGroup*>(views.find(id));
    // Ends only because removeObject takes the child out of the holder; the list is read anew in
    // each round.
    while (holder && !holder->getChildren().empty()) {
        View* child = holder->getChildren().back();
        child->getContext()->removeObject(child);
    }
}

void fillHolder(Views views, int id, View* view, float overhang) {
    // Negative margins push the view outwards: 7 design pixels at a display scale of 1.5 give
    // -10.5 on each side.
    const float margin = -overhang * displayScale();
    if (auto* holder = views.get<ViewGroup>(id)) {
        holder->addChild(view, LayoutParams{LayoutParams::kMatchParent,
                                            LayoutParams::kMatchParent,
                                            {margin, margin, margin, margin},
                                            Gravity::Center});
    }
}

void showShining(ImageView* view, std::string_view path) {
    constexpr float kScanSpeed = 0.12f;
    if (!view) {
        return;
    }
    const auto sprite = engine::makeRef<LightScanSprite>(path, "loginimage/light_mask.png");
    sprite->startScan(kScanSpeed);
    DrawableImage* drawable = DrawableImage::create(view->getContext());
    drawable->setImage(sprite);
    view->setImage(drawable, true);
}

bool isFirstRechargeOver() {
    const LogicHeroData& hero = *LogicHeroData::getSingleton();
    // The total is needed too, since a gift value of 0 alone would also fit a hero who has never
    // recharged.
    return hero.rechargeTotal > 0 && hero.firstRechargeGift == 0;
}

} // namespace city
