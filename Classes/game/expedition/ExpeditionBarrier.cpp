// The expedition's map: the current stage's points on two pages.
#include "app/DisplayManager.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/widget/GravityLayout.h"
#include "app/ui/widget/HorizontalPager.h"
#include "app/ui/widget/ImageView.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/common/BriefSpinner.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "game/expedition/ExpeditionViews.h"
#include "game/rank/ContestViews.h"
#include "game/worldmap/WorldCloud.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"
#include "util/FileUtils.h"
#include "util/SoundManager.h"

#include <algorithm>
#include <array>

namespace {

using Status = ExpeditionPointStatus;

constexpr int kLayout = 10000073;
constexpr int kPointLayout = 10000075;
enum ViewId {
    kClose = 1,
    kPager,
    kPrevious,
    kNext,
    kClouds,
    kRules,
    kPersonal,
    kLeague,
    kRunsLeft,
    kNewRun,
    // Added to a point's number, which gives the ids 101 to 115, clear of those above.
    kPointBase = 100
};
// Ids within the layout of a single point. They repeat from point to point, so they are looked up
// through that point's own Views.
enum PointViewId {
    kScore = 1000,
    kPicture = 2000,
    kNumber = 3000,
    kStatus = 4000,
    kGlow = 5000,
    kBase = 6000,
    kTick = 7000,
    kArrow = 8000
};
constexpr float kSignWidth = 60;
constexpr float kSignHeight = 76;
// kNoLeagueTip takes its value, 2014, from the one before it, so nothing can be put between the
// two.
enum Tip { kGoldTip = 103, kNoRunsTip = 2009, kLockedTip = 2013, kNoLeagueTip, kNoOpponentTip = 2017 };

// The land is the background of the whole page, and the roads that of the board in its middle, so
// the roads keep their place under the points on any width of screen.
struct Page {
    const char* land;
    const char* roads;
};
constexpr std::array<Page, 2> kPages{{{"icon/res_worldmap/wm_east_mediterranean.jpg", "battles/road_line_01.png"},
                                      {"icon/res_worldmap/wm_west_mediterranean.jpg", "battles/road_line_02.png"}}};
// From the board's top left corner.
constexpr std::array<engine::Point, 15> kPoints{{{35, 85},
                                                 {40, 250},
                                                 {250, 310},
                                                 {500, 300},
                                                 {390, 160},
                                                 {290, 35},
                                                 {640, 70},
                                                 {720, 300},
                                                 {40, 220},
                                                 {120, 30},
                                                 {290, 80},
                                                 {500, 50},
                                                 {570, 200},
                                                 {420, 310},
                                                 {740, 310}}};
// The board that holds the roads and points is as wide as the design.
constexpr float kBoardWidth = DisplayManager::kDesignSize.width;
// The width for which the land pictures are drawn: that of the widest screen whose land they fill.
constexpr float kLandWidth = 1280;
// The 15 points split into 1 to 8 on the first page and 9 to 15 on the second.
constexpr int kPointsPerPage = 8;
constexpr int kPointSound = 56;
constexpr float kPulseSeconds = 0.5f;
constexpr engine::Point kArrowDip{0, -8};
constexpr float kBoxScanSpeed = 0.12f;
constexpr float kBaseLift = 10;

// What a tap does depends on the point's status. A point whose award has been collected makes the
// sound and does nothing more.
void onPointTapped(int number) {
    SoundManager::instance()->playEffectByID(kPointSound);
    const ExpeditionPointsInfo* point = expedition().getExpeditionPointsInfo(expedition().stage, number);
    // A point without a record is locked, as makePoint shows it.
    if (!point) {
        return toastTip(kLockedTip);
    }
    // Set before the request goes out, since onReceiveAward asks for the selected point when the
    // award comes.
    expedition().selectedPoint = number;
    if (point->status == Status::Won) {
        // Stays up until onReceiveAward hides it.
        showBriefSpinner();
        expedition().receiveExpeditionPointsAward(number);
    } else if (point->status == Status::Open && expedition().preload.career == kCareerNone) {
        // Only an open point is held back when no opponent's career is loaded; a lost one still
        // opens its window.
        toastTip(kNoOpponentTip);
    } else if (point->status == Status::Open || point->status == Status::Lost) {
        ModuleBase::open(MODULE_EXPEDITION_BARRIER_INFO);
    }
}

// The lock and the question mark are narrower than a face, and stand where its middle would.
void showSign(Views node, std::string_view picture) {
    node.setImage(kPicture, picture);
    if (View* view = node.get(kPicture)) {
        LayoutParams& place = view->getLayoutParams();
        // Has to read the old width before the next line replaces it. With a picture 100 wide at
        // scale 1, the 60 wide sign moves in by 20.
        place.margin.left += (place.width - kSignWidth * displayScale()) / 2;
        place.width = kSignWidth * displayScale();
        place.height = kSignHeight * displayScale();
    }
}

void showOpponent(Views node, bool open) {
    // Both open and lost points show the preloaded opponent. A career without a face gets the
    // question mark instead.
    const std::string face = Contest::faceOf(expedition().preload.career.get());
    node.setText(kStatus, open ? "||00aeff||" + clientText(kPointOpenText) : "||ff0000||" + clientText(kPointLostText));
    if (face.empty()) {
        showSign(node, kUnknownOpponentPicture);
    } else {
        node.setImage(kPicture, face);
    }
    // The arrow marks only an open point whose opponent is known.
    if (View* arrow = node.get(kArrow); arrow && open && !face.empty()) {
        arrow->setVisible(true, true);
        // Each round moves by the dip and back by the same amount, so the arrow does not drift
        // however long it repeats.
        arrow->runAction(engine::repeatForever(
            engine::sequence(engine::moveBy(kPulseSeconds, kArrowDip), engine::moveBy(kPulseSeconds, kArrowDip * -1))));
    }
}

// For a point that is won but whose award is still to be collected: the gleam and the pulsing glow
// set it apart from an opened box.
void showClosedBox(Views node, const ExpeditionPointsInfo& point) {
    node.setText(kStatus, "||1cad00||" + clientText(kPointWonText));
    node.setNumber(kScore, point.score);
    if (auto* picture = node.get<ImageView>(kPicture)) {
        picture->setImage(Contest::makeGleaming(picture->getContext(), "qmgui/expedition/box_closed.png",
                                                "loginimage/light_mask.png", kBoxScanSpeed),
                          true);
    }
    node.setVisible(kGlow, true);
    Contest::fadeOutAndIn(node.get(kGlow), kPulseSeconds);
}

void showOpenedBox(Views node, const ExpeditionPointsInfo& point) {
    node.setText(kStatus, "||1cad00||" + clientText(kPointRewardedText));
    node.setNumber(kScore, point.score);
    node.setImage(kPicture, "qmgui/expedition/box_opened.png");
    if (View* base = node.get(kBase)) {
        // The base for the opened box is another picture, and is raised by 10 design units, scaled
        // to the screen.
        base->getLayoutParams().margin.bottom = kBaseLift * displayScale();
        base->setBackground("qmgui/expedition/baseboard_big.png", true);
    }
    node.setVisible(kTick, true);
}

// Builds one point from the expedition's state at this moment. It does not follow later changes:
// the window has the pages built again when data arrives. The number counts from 1 and must not go
// beyond the size of kPoints.
View* makePoint(GameContext* context, int number) {
    const Views node(context, kPointLayout);
    // Point 9, the first on the second page, takes kPoints[8], which is {40, 220}.
    node.root()->getLayoutParams().margin.left = kPoints[number - 1].x * displayScale();
    node.root()->getLayoutParams().margin.top = kPoints[number - 1].y * displayScale();
    // The id has to be set before onTap, which registers the handler under it.
    node.root()->setId(kPointBase + number);
    node.onTap(node.root()->getId(), [number] { onPointTapped(number); });
    node.setText(kNumber, clientText(kPointNameText, number));
    const ExpeditionPointsInfo* point = expedition().getExpeditionPointsInfo(expedition().stage, number);
    if (!point) {
        node.setText(kStatus, "||be33ff||" + clientText(kPointLockedText));
        showSign(node, "qmgui/icon/icon_lock.png");
    } else if (point->status == Status::Open || point->status == Status::Lost) {
        showOpponent(node, point->status == Status::Open);
    } else if (point->status == Status::Won) {
        showClosedBox(node, *point);
    } else if (point->status == Status::Rewarded) {
        showOpenedBox(node, *point);
    }
    return node.root();
}

class ExpeditionBarrierAdapter : public ListAdapter {
public:
    int getCount() override { return static_cast<int>(kPages.size()); }

    View* getView(GameContext* context, View* convertView, int index) override {
        if (convertView) {
            return convertView;
        }
        auto* page = new GravityLayout(context);
        page->getLayoutParams() = {.width = LayoutParams::kMatchParent, .height = LayoutParams::kMatchParent};
        page->setBackground(makeLand(context, kPages[index].land), false);
        // The board sits in the middle of the page, however wide the screen.
        auto* board = new GravityLayout(context);
        board->getLayoutParams() = {
            .width = kBoardWidth * displayScale(), .height = LayoutParams::kMatchParent, .gravity = Gravity::Center};
        board->setBackground(kPages[index].roads, false);
        page->addChild(board);
        // For the second page this is the smaller of 16 and 15, so the loop runs from 9 to 15 and
        // stays within kPoints.
        const int last = std::min<int>((index + 1) * kPointsPerPage, kPoints.size());
        for (int number = index * kPointsPerPage + 1; number <= last; ++number) {
            board->addChild(makePoint(context, number));
        }
        return page;
    }

private:
    // The land is drawn wider than the board, and shows as much of its middle as the screen is wide.
    static DrawableImage* makeLand(GameContext* context, const char* picture) {
        const auto sprite = FileUtils::getAutoSprite(picture);
        const engine::Rect whole = sprite->getTextureRect();
        // In design units, so that it can be compared with kLandWidth.
        const float screenWidth = DisplayManager::getInstance()->getWindowSize().width / displayScale();
        // A screen 960 units wide shows three quarters of the picture: of a texture 1280 wide, the
        // 960 that start at 160. From 1280 units up the whole picture is used.
        const float shown = whole.width * std::min(1.0f, screenWidth / kLandWidth);
        // Keeps the loaded texture and changes only the part of it that is shown.
        sprite->initWithTexture(sprite->getTexture(),
                                {whole.x + (whole.width - shown) / 2, whole.y, shown, whole.height}, false);
        DrawableImage* land = DrawableImage::create(context);
        land->setImage(sprite);
        return land;
    }
};

// Ties the pager, its two buttons and the clouds to the expedition's data. Events from the
// expedition have the pages built anew, while the buttons are updated on their own after each
// change of page.
class ExpeditionBarrier : public GameWindow, public HorizontalPager::ScrollListener {
public:
    ExpeditionBarrier() : GameWindow(kLayout, kBackKeyCloses) {
        // Without both views nothing is wired up. The handlers below can therefore use them
        // unchecked.
        if (!m_pager || !m_clouds) {
            return;
        }
        // Comes ahead of the adapter and the query, which both read the expedition's state.
        expedition().checkToReset();
        closeOnTap(kClose);
        onTap(kPrevious, [this] {
            m_pager->getScroller().scrollToPre();
            updateTurnPageBtnState();
        });
        onTap(kNext, [this] {
            m_pager->getScroller().scrollToNext();
            updateTurnPageBtnState();
        });
        onTap(kRules, [] { open(MODULE_RULE_DESCRIPTION); });
        onTap(kPersonal, [] { open(MODULE_EXPEDITION_PERSONAL_RESULT); });
        onTap(kLeague, [] { openLeague(); });
        onTap(kNewRun, [this] { askForNewRun(); });
        m_pager->setScrollListener(this);
        m_pager->setAdapter(engine::makeRef<ExpeditionBarrierAdapter>());
        // All three change what a point shows: its record, the face of the opponent, or the state
        // of its box. Two of these events get a second handler below, for what happens besides the
        // new pages.
        for (const auto event :
             {LogicExpedition::kPointsReceived, LogicExpedition::kPreloadChanged, LogicExpedition::kAwardReceived}) {
            subscribe(&expedition(), event, [this] { m_pager->getAdapter()->notifyDataChanged(); });
        }
        subscribe(&expedition(), LogicExpedition::kRunStarted, {&ExpeditionBarrier::showRunsLeft, this});
        subscribe(&expedition(), LogicExpedition::kPointsReceived, {&ExpeditionBarrier::initPageIndex, this});
        subscribe(&expedition(), LogicExpedition::kAwardReceived, [] { onReceiveAward(); });
        showRunsLeft();
        updateTurnPageBtnState();
        // Sent last, when the handlers for kPointsReceived are in place. Until the points arrive,
        // the pages show what the expedition already holds.
        expedition().queryExpeditionPointsInfo(expedition().stage);
    }

    // The clouds' own decay is off for as long as a scroll lasts, while they follow the pager's
    // movement, and starts again at its end.
    void onScrollStart(HorizontalPager*) override { m_clouds->setDecayEnd(); }
    void onScrolling(HorizontalPager*, float delta) override { m_clouds->followSwipe(delta); }
    void onScrollEnd(HorizontalPager*) override {
        m_clouds->setDecayStart();
        // Covers swipes, which do not go through the button handlers.
        updateTurnPageBtnState();
    }

private:
    static void openLeague() {
        if (expedition().expeditionBasicValue > 0) {
            open(MODULE_LEAGUE_RANK);
        } else {
            toastTip(kNoLeagueTip);
        }
    }

    static void onReceiveAward() {
        // Comes before the check, so that the spinner goes away whatever the point's status turns
        // out to be.
        hideBriefSpinner();
        const ExpeditionPointsInfo* point = expedition().getSelectedPoint();
        // The gold is announced only if the selected point is now marked as rewarded.
        if (point && point->status == Status::Rewarded) {
            toastTip(kGoldTip, point->gold);
            PropUtil::showGainMoneyEffect(kAttrGold, point->gold);
        }
    }

    void showRunsLeft() { setNumber(kRunsLeft, expedition().resetsLeft); }

    void initPageIndex() {
        // The remainder is the point's number within its stage, counted from 1, hence the -1
        // before the division: point 8 gives 7 / 8 = 0, the first page, and point 9 gives 8 / 8 =
        // 1, the second.
        m_pager->setPageIndex((expedition().locateTheLatestPoints() % LogicExpedition::kIdsPerStage - 1) /
                              kPointsPerPage);
        // The page is set directly here, not by a scroll, so the buttons have to be brought up to
        // date as well.
        updateTurnPageBtnState();
    }

    // Without a layout pass, which would build the pages anew.
    void updateTurnPageBtnState() const {
        // With two pages, the first shows only the next button and the second only the previous
        // one.
        const int page = m_pager->getPageIndex();
        for (const auto& [id, shown] :
             {std::pair(kPrevious, page > 0), std::pair(kNext, page + 1 < std::ssize(kPages))}) {
            if (View* button = get(id)) {
                button->setVisible(shown, false);
            }
        }
    }

    void askForNewRun() const {
        // Checked before the question is asked, so a player with no runs left sees only the tip.
        if (expedition().resetsLeft <= 0) {
            return toastTip(kNoRunsTip);
        }
        // Captures nothing, so it does not depend on this window still being there when the answer
        // is given.
        const auto start = [] {
            showBriefSpinner();
            expedition().resetExpeditionPoints();
        };
        // The question has its own wording when awards of this stage are still uncollected. Only
        // the right button carries an action; the left one starts nothing.
        ask({.message =
                 clientText(expedition().isNotReceiveReward(expedition().stage) ? kUncollectedText : kNewRunText),
             .left = {{.green = true}},
             .right = {{.action = start}}});
    }

    ModuleResInfo m_currencyBar{root()};
    // These lookups run after GameWindow has been constructed with the layout and before the
    // constructor's body, which relies on both.
    HorizontalPager* m_pager = get<HorizontalPager>(kPager);
    WorldCloud* m_clouds = get<WorldCloud>(kClouds);
};

// Ties the window to its module id. The class is local to this file, so other code reaches it
// through that id.
const ModuleRegistration<ExpeditionBarrier> registration(MODULE_EXPEDITION_BARRIER);

} // namespace
