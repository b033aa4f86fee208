/*
 * Builds one node of the area list, drops it into place and switches its highlights. The
 * constructor fills in the boss picture, figures and stars but leaves the node hidden; drop makes
 * it visible when its turn comes. Lasting moves go through raise, which keeps the layout margin
 * and the node's position in step. Distances in the constants are multiplied by displayScale where
 * they are used.
 */
#include "game/arealist/AreaNode.h"

#include "app/DisplayManager.h"
#include "app/ui/custom/BlinkBox.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/widget/ImageView.h"
#include "data/MonsterRules.h"
#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "engine/action/Actions.h"
#include "game/arealist/AreaDisplay.h"
#include "logic/logicHero/LogicHeroData.h"

#include <fmt/format.h>

namespace {

constexpr int kLayout = 10000008;

enum ViewId {
    kPicture = 10001,
    kStamina = 10002,
    kEntries = 10003,
    kName = 10004,
    kLevels = 10005,
    // The same view as kStars in AreaDisplay, which shows or hides it; here it is moved to sit
    // below the boss picture.
    kStars = 10009,
    kPlate = 10010,
    kHighlight = 10011,
    kDust = 100011,
    kEntriesLabel = 100031,
    kHalo = 100032,
    kLight = 100034,
};

// Design pixels.
constexpr engine::Point kUnlistedPlace{100, 100};
constexpr float kPlaceLowering = 20;
constexpr float kTallPlate = 75;
constexpr float kShortPlate = 55;
constexpr float kPictureScale = 0.7f;
constexpr float kStarsGap = 5;
constexpr float kStarsLeft = 7;
constexpr engine::Color3B kFigureColor{235, 227, 13};
// A ring round a plate is wider than the plate by this share of its width on each side, so that the hand, which
// touches the ring's right edge a little way in, points at the plate from beside it and hides none of its figures.
constexpr float kRingSpread = 0.22f;

struct Decoration {
    ViewId id;
    float restHeight;
    float chosenHeight;
};
constexpr Decoration kDecorations[] = {{kHalo, 220, 260}, {kLight, 290, 360}};
constexpr float kChosenScale = 1.3f;
constexpr float kLightSeconds = 1;

constexpr float kDropGapSeconds = 0.275f;
constexpr float kDropHeight = 230;
constexpr float kDropSeconds = 0.6f;
constexpr float kDropFadeSeconds = 0.4f;
constexpr float kDropEaseRate = 15;
constexpr float kHopHeight = 3;
constexpr float kHopSeconds = 0.05f;
constexpr int kHops = 2;

constexpr float kDustDelay = 0.5f;
constexpr float kDustStartScale = 0.1f;
constexpr float kDustEndScale = 1.6f;
constexpr float kDustGrowSeconds = 0.4f;
constexpr float kDustEaseRate = 4;
constexpr float kDustFadeSeconds = 1;

engine::Point placeOf(int index) {
    const auto places = allRows<CDatasetArealistposData>();
    if (places.empty()) {
        return kUnlistedPlace;
    }
    // The remainder starts again from the first place when there are more nodes than places: with
    // 5 places, index 7 takes places[2]. The check for an empty table must come first, since a
    // remainder by zero is undefined.
    const CDatasetArealistposData& place = places[index % places.size()];
    return {static_cast<float>(place.x), static_cast<float>(place.y) + kPlaceLowering};
}

// Moves the margin along with the view, so that a layout pass leaves it where it is.
void raise(View& view, float points) {
    // The margin is measured downwards from the top and the node's y upwards, hence the opposite
    // signs. A negative number of points lowers the view.
    view.getLayoutParams().margin.top -= points;
    view.setRootPositionY(view.getNode()->getPositionY() + points);
}

} // namespace

AreaNode::AreaNode(GameContext* page, ArealistCache::ArealistInfo area, int place)
    : Views(page, kLayout), m_area(std::move(area)) {
    const engine::Point position = placeOf(place) * displayScale();
    root()->getLayoutParams().margin = {.left = position.x, .top = position.y};
    root()->setVisible(false, false);
    setVisible(kDust, false);
    AreaDisplay::showStars(*this, m_area, AreaDisplay::LitStar::Normal);
    // Must come before updateInofBg, whose last step, placeHighlight, goes by whether the picture
    // is visible.
    showBossPic();
    updateInofBg();
}

void AreaNode::showBossPic() const {
    const auto* boss = findRow<CDatasetEnemyData>(m_area.bossId);
    const auto* display = boss ? monster::displayOf(*boss) : nullptr;
    // An area without a boss row, or a boss without display data, hides the picture and leaves the
    // stars where the layout has them.
    setVisible(kPicture, display != nullptr);
    auto* picture = get<ImageView>(kPicture);
    View* stars = get(kStars);
    if (!display || !picture || !stars) {
        return;
    }
    auto* image = DrawableImage::create(picture->getContext(), display->bossPicture);
    image->setSizeFactor(kPictureScale);
    picture->setImage(image, true);

    const float scale = displayScale();
    picture->getLayoutParams().margin = {.left = static_cast<float>(display->bossPictureLeft) * scale,
                                         .top = static_cast<float>(display->bossPictureTop) * scale};
    // The picture's height varies, so the top of the stars is worked out from the image just
    // loaded. The gap shrinks with the picture: 5 * 0.7 gives 3.5 design pixels.
    stars->getLayoutParams().margin = {.left = kStarsLeft * scale,
                                       .top = image->getDrawableHeight() + kStarsGap * kPictureScale * scale};
}

void AreaNode::updateInofBg() const {
    setText(kName, m_area.name);
    AreaDisplay::showStaminaCost(*this, kStamina, m_area, kFigureColor);

    const int level = LogicHeroData::getSingleton()->getLevel();
    // An area for levels 10 to 20 reads "10~20"; one without an upper limit shows the lowest level
    // alone.
    const std::string levels = m_area.maxLevel >= ArealistCache::ArealistInfo::kNoLevelLimit
                                   ? std::to_string(m_area.minLevel)
                                   : fmt::format("{}~{}", m_area.minLevel, m_area.maxLevel);
    AreaDisplay::setCheckedText(*this, kLevels, levels, m_area.minLevel <= level && level <= m_area.maxLevel,
                                kFigureColor);

    const bool limited = m_area.dailyEntries != 0;
    if (View* plate = get(kPlate)) {
        // Set before placeHighlight, which copies the plate's height to the ring. The taller plate
        // makes room for the row of entries.
        plate->getLayoutParams().height = (limited ? kTallPlate : kShortPlate) * displayScale();
    }
    setVisible(kEntries, limited);
    setVisible(kEntriesLabel, limited);
    AreaDisplay::showEntries(*this, kEntries, m_area);
    placeHighlight();
}

// The ring and its hand go round the warlord; a node that shows none, such as a guild's battlefield, shows its plate
// alone, and they go round that.
void AreaNode::placeHighlight() const {
    View* highlight = find(kHighlight);
    const View* plate = find(kPlate);
    const View* picture = find(kPicture);
    if (!highlight || !plate || (picture && picture->isVisible())) {
        return;
    }
    const LayoutParams& around = plate->getLayoutParams();
    // A plate 100 wide gives a spread of 22: the ring is 144 wide and starts 22 further left, so
    // it stays centred on the plate. The numbers come from the layout parameters, so no layout
    // pass is needed first.
    const float spread = around.width * kRingSpread;
    LayoutParams& params = highlight->getLayoutParams();
    params.width = around.width + 2 * spread;
    params.height = around.height;
    params.margin = around.margin;
    params.margin.left -= spread;
    highlight->requestLayout(true);
}

void AreaNode::drop(int turn, std::function<void()> onLanded) const {
    using namespace engine;
    View* node = root();
    const float wait = static_cast<float>(turn) * kDropGapSeconds;
    const float height = kDropHeight * displayScale();
    // Read before the node is lifted, because the fall is measured against this resting place.
    const float restTop = node->getLayoutParams().margin.top;
    raise(*node, height);
    const auto fall = tween(kDropSeconds, [node, height, restTop](Node&, float progress) {
        // Moves the node by the difference between its present margin and the one due at this
        // progress, so steps do not add up errors. From a height of 230, progress 0.5 puts it 115
        // above its rest and progress 1 exactly on it. easeBackOut takes progress past 1 for a
        // while, which carries the node below its rest before it settles.
        raise(*node, node->getLayoutParams().margin.top - (restTop - height * (1 - progress)));
    });
    // Nodes start 0.275 seconds apart, so turn 2 waits 0.55 seconds, still hidden. The closing
    // hops have no net offset and leave the margin alone, and onLanded runs after them.
    node->runAction(sequence(delay(wait), call([node] { node->setVisible(true, true); }),
                             easeIn(spawn(fadeIn(kDropFadeSeconds), easeBackOut(fall)), kDropEaseRate),
                             jumpBy(kHopSeconds, {}, kHopHeight * displayScale(), kHops), call(std::move(onLanded))));
    // The dust has its own action on its own view, timed to start shortly before the 0.6 second
    // fall is over.
    raiseDust(wait + kDustDelay);
}

void AreaNode::raiseDust(float wait) const {
    using namespace engine;
    if (View* dust = get(kDust)) {
        // Put back to the small size at the start, since an earlier run leaves the dust at its
        // full scale.
        dust->getNode()->setScale(kDustStartScale);
        dust->runAction(
            sequence(delay(wait), call([dust] { dust->setVisible(true, true); }),
                     easeOut(spawn(fadeIn(kDustGrowSeconds), scaleTo(kDustGrowSeconds, kDustEndScale)), kDustEaseRate),
                     fadeOut(kDustFadeSeconds), hide()));
    }
}

void AreaNode::startLight() const {
    if (View* light = get(kLight)) {
        light->setVisible(true, true);
        // A cycle of two seconds that does not end by itself; stopLight has to stop it.
        light->runAction(
            engine::repeatForever(engine::sequence(engine::fadeIn(kLightSeconds), engine::fadeOut(kLightSeconds))));
    }
}

void AreaNode::stopLight() const {
    if (View* light = get(kLight)) {
        light->stopAllActions();
        light->setVisible(false, false);
    }
}

void AreaNode::selectPicture(bool selected) const {
    setSelected(kPicture, selected);
}

void AreaNode::twinkle(bool on) const {
    if (auto* box = get<BlinkBox>(kHighlight)) {
        box->setVisible(on, true);
        box->makeTwinkle(on ? BlinkBox::kSparks | BlinkBox::kGesture : 0);
    }
}

void AreaNode::setChosen(bool chosen) const {
    // Ends the hint whether the node is being chosen or released.
    twinkle(false);
    selectPicture(chosen);
    for (const Decoration& decoration : kDecorations) {
        if (View* view = get(decoration.id)) {
            const float height = (chosen ? decoration.chosenHeight : decoration.restHeight) * displayScale();
            view->getNode()->setScale(chosen ? kChosenScale : 1);
            // Raises by what is lacking to the wanted height, so repeating a call changes nothing:
            // at scale 1 the halo goes from 220 to 260 with a raise of 40, and a second call
            // raises it by 0.
            raise(*view, height - view->getNode()->getPositionY());
        }
    }
}
