/*
 * Shows the world as a pager of region pages, places the cities on them from the cached layout
 * data and sends the hero to the chosen one. WorldAdapter builds the pages, and a tap on a city
 * comes back to chooseCity, which asks before it travels. If the cache holds a goal city, the
 * window opens on that city's region and, when the hero's level allows, travels there after a
 * short delay without asking. The pager's scroll callbacks drive the clouds, the arrows and the
 * region's name.
 */
#include "game/worldmap/GameWorldmap.h"

#include "app/DisplayManager.h"
#include "app/ui/widget/FrameLayout.h"
#include "app/ui/widget/GravityLayout.h"
#include "data/Tables.h"
#include "engine/action/Actions.h"
#include "engine/render/TextureCache.h"
#include "game/worldmap/WorldCloud.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "scene/ModuleRegistry.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"
#include "util/StringUtil.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr int kLayout = 10000218;
constexpr int kCityLayout = 10000219;

enum ViewId { kPager = 1, kRegionName = 2, kClose = 3, kPreviousPage = 4, kNextPage = 5, kTravelNote = 6, kClouds = 7 };
enum CityViewId { kCityPicture = 1000, kHereMark = 1004, kCityName = 10003, kCityLevel = 10004 };
enum Text { kLeaveTitle = 30024, kTravelText = 40133 };

constexpr int kCitySound = 56;
constexpr int kRegionCount = 6; // further pages begin again at the first
constexpr float kAutoTravelDelay = 1.5f;
constexpr float kNameFadeSeconds = 1;

// Design pixels.
constexpr engine::Size kMarkerSize{80, 80};
constexpr float kArrowLeft = 23;
constexpr float kArrowBottom = 10;
constexpr float kArrowRise = 10;
constexpr float kMarkerBaseScale = 0.5f;
constexpr float kMarkerSeconds = 1;

constexpr LayoutParams kFill{
    .width = LayoutParams::kMatchParent, .height = LayoutParams::kMatchParent, .gravity = Gravity::Center};

ArealistCache& cache() {
    return *ArealistCache::getSingleton();
}

int heroLevel() {
    return LogicHeroData::getSingleton()->getLevel();
}

// City data and the constants above are in design pixels, while layout parameters here take screen
// pixels.
float scaled(int designPixels) {
    return static_cast<float>(designPixels) * displayScale();
}

// A region gets a page once the hero's level reaches the lowest level among its cities. Only the
// number of such regions is returned, and pages are matched to regions by position, so a count of
// 3 stands for regions 1 to 3.
int countPages() {
    int pages = 0;
    for (int region = 1; region <= std::ssize(cache().getMapInfo()); ++region) {
        const auto opensRegion = [region](const CDatasetWorldData& city) {
            return StringUtil::toInt(city.region) == region && city.minLevel <= heroLevel();
        };
        pages += findRowIf<CDatasetWorldData>(opensRegion) ? 1 : 0;
    }
    return pages;
}

// Plays `there` and `back` in turn without end. `back` must undo `there` exactly, or the picture
// would wander off or change its size a little more with each round.
void addAnimatedPicture(ViewGroup& parent, std::string_view path, const LayoutParams& params, engine::ActionPtr there,
                        engine::ActionPtr back) {
    auto* picture = new View(parent.getContext());
    picture->setBackground(path, false);
    parent.addChild(picture, params);
    picture->runAction(engine::repeatForever(engine::sequence(std::move(there), std::move(back))));
}

// Puts a box at the city's marker offset and two pictures in it: one shrinks to half its size and
// grows back, the other rises and sinks. Both legs take kMarkerSeconds, so the two stay in step.
void addGoalMarker(ViewGroup& node, const ArealistCache::CityInfo& city) {
    const float scale = displayScale();
    auto* marker = new GravityLayout(node.getContext());
    node.addChild(marker, LayoutParams{.width = kMarkerSize.width * scale,
                                       .height = kMarkerSize.height * scale,
                                       .margin = {.left = scaled(city.markerLeft), .top = scaled(city.markerTop)},
                                       .gravity = Gravity::LeftTop});
    addAnimatedPicture(*marker, "qmgui/worldmap/wm_inbase.png", {.gravity = Gravity::Center},
                       engine::scaleTo(kMarkerSeconds, kMarkerBaseScale), engine::scaleTo(kMarkerSeconds, 1));
    // The movement is relative and not scaled by the layout, so the rise has to be brought to
    // screen pixels here.
    const engine::Point rise(0, kArrowRise * scale);
    addAnimatedPicture(
        *marker, "qmgui/worldmap/wm_in.png",
        {.margin = {.left = kArrowLeft * scale, .bottom = kArrowBottom * scale}, .gravity = Gravity::CenterBottom},
        engine::moveBy(kMarkerSeconds, rise), engine::moveBy(kMarkerSeconds, -rise));
}

const ModuleRegistration<GameWorldmap> registration(MODULE_WORLDMAP);

} // namespace

class GameWorldmap::WorldAdapter : public ListAdapter {
public:
    // The pages are counted once, when the window is built. A level gained while it is open adds
    // no page.
    explicit WorldAdapter(GameWorldmap& window) : m_window(window), m_pageCount(countPages()) {}

    int getCount() override { return m_pageCount; }

    View* getView(GameContext* context, View* convertView, int page) override {
        if (convertView) {
            return convertView;
        }
        // Pages count from 0 and regions from 1: page 5 shows region 6, and page 6 begins again
        // with region 1.
        const int region = page < kRegionCount ? page + 1 : page + 1 - kRegionCount;
        auto* map = new FrameLayout(context);
        const auto& pictures = cache().getMapInfo();
        if (const auto picture = std::ranges::find(pictures, region, &ArealistCache::WorldMapInfo::id);
            picture != pictures.end()) {
            // The sea's gradient and the coasts band and turn blocky in the resting 16-bit format.
            const engine::ScopedPixelFormat fullColour(engine::PixelFormat::Rgba8888);
            // The picture has to be loaded inside this block, because the pixel format holds only
            // as long as fullColour lives.
            map->setBackground(picture->path, false);
        }
        for (const ArealistCache::CityInfo& city : cache().getCityInfoByRegionID(region)) {
            // The first city without a size, or whose required area is not yet passed, ends the
            // page: the cities after it in the list are left out too, so the list's order matters.
            // A city that only lacks the hero's level does not end it; addCity adds that one
            // hidden.
            if (city.nodeWidth == 0 || city.nodeHeight == 0 ||
                !LogicArea::getSingleton()->isAreaPass(city.requiredArea)) {
                break;
            }
            addCity(*map, city);
        }
        auto* root = new GravityLayout(context);
        root->setLayoutParams(kFill);
        root->addChild(map, kFill);
        return root;
    }

private:
    void addCity(ViewGroup& map, const ArealistCache::CityInfo& city) {
        const Views node(map.getContext(), kCityLayout);
        map.addChild(node.root(), LayoutParams{.width = scaled(city.nodeWidth),
                                               .height = scaled(city.nodeHeight),
                                               .margin = {.left = scaled(city.nodeLeft), .top = scaled(city.nodeTop)}});
        node.root()->setTag(city.cityId);
        node.root()->setVisible(heroLevel() >= city.minLevel, false);
        // The tap comes long after this call, so the city is captured as a copy and not by the
        // reference into the list. The window is held by reference and has to outlive its pages.
        node.onTap(node.root()->getId(), [&window = m_window, city] { window.chooseCity(city); });
        node.setVisible(kHereMark, city.cityId == LogicMap::getSingleton()->getAreaId());
        node.setImage(kCityName, fmt::format("qmgui/worldmap/wm_{}.png", city.cityId));
        node.setNumber(kCityLevel, city.minLevel);
        node.setBackground(kCityPicture, "image:" + city.thumbnail);
        if (city.cityId == cache().getGoalCityID()) {
            addGoalMarker(*node.root()->asGroup(), city);
        }
    }

    GameWorldmap& m_window;
    int m_pageCount;
};

GameWorldmap::GameWorldmap()
    : GameWindow(kLayout, kBackKeyCloses), m_pager(get<HorizontalPager>(kPager)), m_clouds(get<WorldCloud>(kClouds)) {
    setVisible(kTravelNote, false);
    closeOnTap(kClose);
    onTap(kPreviousPage, [this] { m_pager->getScroller().scrollToPre(); });
    onTap(kNextPage, [this] { m_pager->getScroller().scrollToNext(); });

    // A goal of 0 means that there is none; the map then opens on the region the hero is in.
    const int region = cache().getGoalCityID() != 0 ? cache().getGoalRegion() : cache().getCurRegionID();
    // The adapter comes before the page index, since it supplies the pages, and before
    // updateTurnPageBtn, which asks it for their number.
    m_pager->setAdapter(engine::makeRef<WorldAdapter>(*this));
    m_pager->setScrollListener(this);
    m_pager->setPageIndex(region - 1);
    // The name and arrows follow the page that the pager reports, not the region asked for. The
    // scroll callbacks are not relied on for this first page.
    showMapNameByReigonID(m_pager->getPageIndex() + 1);
    updateTurnPageBtn(m_pager->getPageIndex());
}

void GameWorldmap::onOpen() {
    GameWindow::onOpen();
    const auto* goal = findRow<CDatasetWorldData>(cache().getGoalCityID());
    // The level check needs the goal's row. A goal that the table does not know is not held back
    // by it.
    if (cache().getGoalCityID() != 0 && (!goal || heroLevel() >= goal->minLevel)) {
        setVisible(kTravelNote, true);
        // The delay leaves the travel note on view for a moment before the hero is sent off.
        after(kAutoTravelDelay, [this] { autoTask(); });
    }
}

void GameWorldmap::onClose() {
    cache().restAllcityInfo();
}

// The goal is cleared only after it has been sent, as the request reads it from the cache. If it
// stayed, the next opening of the map would travel there again.
void GameWorldmap::autoTask() {
    LogicMap::getSingleton()->sendTransmitWorld(cache().getGoalCityID());
    cache().cleanGoalCityID();
}

void GameWorldmap::chooseCity(const ArealistCache::CityInfo& city) {
    SoundManager::instance()->playEffectByID(kCitySound);
    // The hero is already in this city, so there is nothing to ask and no request to send.
    if (city.cityId == LogicMap::getSingleton()->getAreaId()) {
        close();
        return;
    }
    // Runs only if the question is answered with the right button. The id is copied, because
    // `city` is a reference that need not last until then.
    const auto travel = [this, cityId = city.cityId] {
        close();
        LogicMap::getSingleton()->sendTransmitWorld(cityId);
    };
    ask({.title = clientText(kLeaveTitle),
         .message = clientText(kTravelText, city.name),
         .right = {{.action = travel}}});
}

void GameWorldmap::showMapNameByReigonID(int region) {
    // Remembered so that onScrollEnd can tell a real page change from a swipe that fell back to
    // the same page, which should not fade the name in again.
    m_shownRegion = region;
    setImage(kRegionName, fmt::format("qmgui/worldmap/region{}.png", region));
    if (View* name = get(kRegionName)) {
        // Quick page changes can arrive within the fade's second. Without this, the old fade would
        // run on beside the new one.
        name->stopAllActions();
        name->runAction(engine::fadeIn(kNameFadeSeconds));
    }
}

void GameWorldmap::updateTurnPageBtn(int page) {
    setVisible(kPreviousPage, page > 0);
    // With 4 pages, page 2 still has a next one (3 < 4) and page 3 has none (4 < 4 fails).
    setVisible(kNextPage, page + 1 < m_pager->getAdapter()->getCount());
}

void GameWorldmap::onScrollStart(HorizontalPager*) {
    // Ends what is left of the last swipe's effect, direction included, so that it does not mix
    // with the new swipe.
    m_clouds->setDecayEnd();
    setVisible(kPreviousPage, false);
    setVisible(kNextPage, false);
}

void GameWorldmap::onScrolling(HorizontalPager*, float delta) {
    m_clouds->followSwipe(delta);
}

void GameWorldmap::onScrollEnd(HorizontalPager*) {
    const int page = m_pager->getPageIndex();
    // The decay starts only now, when the pages rest, and uses the direction that the last
    // onScrolling call left behind.
    m_clouds->setDecayStart();
    updateTurnPageBtn(page);
    if (page + 1 != m_shownRegion) {
        showMapNameByReigonID(page + 1);
    }
}
