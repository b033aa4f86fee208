/*
 * Takes a draw from the tap to the prize. clickStartLottery runs the checks, sends the request and
 * starts the light at once; eventStartLotteryR later turns the drawn award into a goal cell, and
 * doUpdate moves the light until it arrives there and circleAward shows the prize. A cell number
 * means an award only through m_awardRows, so tab changes are ignored and new award sets put off
 * while the wheel spins. Whatever beginSpin switches must be switched back by endSpin, with or
 * without a prize.
 */
#include "game/mall/SubLottery.h"

#include "app/ui/widget/ImageView.h"
#include "battle/action/AnimAction.h"
#include "data/Tables.h"
#include "data/records/ShopRecords.h"
#include "engine/action/Actions.h"
#include "game/common/PriceCheck.h"
#include "game/common/PropCell.h"
#include "game/mall/GoodsRules.h"
#include "game/quickbuy/GameQuickBuy.h"
#include "game/tips/PropTips.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLottery/LogicLottery.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace {

// Each kFirst id opens a run of consecutive ids, one for each tab or cell. With twelve cells the
// lights take 4006 to 4017, right up to kStart, and the frames 4045 to 4056, right up to
// kGrandDrawsLeft, so an id put inside a run would collide.
enum ViewId {
    kOverlay = 8,
    kPage = 4000,
    kFirstTab = 4001,
    kFirstLight = 4006,
    kStart = 4018,
    kFirstIcon = 4019,
    kFirstName = 4031,
    kCurrency = 4043,
    kPrice = 4044,
    kFirstFrame = 4045,
    kGrandDrawsLeft = 4057,
    kVipNote = 4058,
    kVipDrawsLeft = 4059,
    kEffect = 4060,
    kDiamondDrawsLeft = 4100,
    kFirstCount = 4200,
};
// The values run from 1 to 5 without gaps. They are the row keys of CDatasetBingoData and the
// offsets of the tabs, and the loops from kGoldDraw to kVipDraw count through them.
enum Kind : std::uint8_t { kGoldDraw = 1, kGiftGoldDraw, kDiamondDraw, kGrandDraw, kVipDraw };
enum TextId { kRechargeText = 50149, kDrawsLeftText = 50158, kVipNeededText = 50159, kSpendDiamondsText = 50161 };
// Numbered on from 1852 in this order, so kNoDrawsLeftTip is 1856; inserting or moving a name
// changes the tips after it.
enum Tip { kLacksGoldTip = 1852, kLacksGiftGoldTip, kLacksDiamondsTip, kLacksVipTip, kNoDrawsLeftTip };

constexpr std::pair<Kind, ViewId> kDrawCounters[] = {
    {kDiamondDraw, kDiamondDrawsLeft}, {kGrandDraw, kGrandDrawsLeft}, {kVipDraw, kVipDrawsLeft}};
constexpr engine::Color3B kSomeLeftColor{0, 255, 0};
constexpr engine::Color3B kNoneLeftColor{255, 0, 0};

constexpr int kSpinEffect = 500042;
constexpr int kStepSound = 83;
constexpr int kBlinks = 7;
constexpr float kBlinkSeconds = 0.1f;
constexpr std::uint8_t kBlinkOpacity = 60;

// Kind 1 gives 4001 and kind 5 gives 4005.
int tabOf(int kind) {
    return kFirstTab + kind - kGoldDraw;
}

std::string_view iconOf(LotteryCurrency currency) {
    switch (currency) {
    case LotteryCurrency::Gold: return goods::kGoldIcon;
    case LotteryCurrency::GiftGold: return goods::kGiftGoldIcon;
    default: return goods::kDiamondIcon;
    }
}

// The table is not in the order of the file names: kind 1 is frame3 and kind 2 is frame2. Values
// outside 0 to 2 fall back to frame1.
std::string_view framePicture(int frameKind) {
    constexpr std::array kFrames{"qmgui/lottery/frame1.png", "qmgui/lottery/frame3.png", "qmgui/lottery/frame2.png"};
    return kFrames[frameKind >= 0 && frameKind < std::ssize(kFrames) ? frameKind : 0];
}

// Being short of gold opens the quick purchase and still returns false. The draw is not resumed
// afterwards; the player has to tap start again.
bool checkDrawGold(int price) {
    if (std::cmp_greater_equal(LogicHeroData::getSingleton()->gold, price)) {
        return true;
    }
    if (auto* quickBuy = ModuleBase::open<GameQuickBuy>(MODULE_QUICK_BUY)) {
        quickBuy->quickBuyGold(tipText(kLacksGoldTip));
    }
    return false;
}

void reopenOnRecharge() {
    ModuleManager::getSingleton()->closeModule(MODULE_MALL);
    openRecharge();
}

} // namespace

SubLottery::SubLottery(Views mall) : Views(mall.child(kPage)) {
    for (std::uint8_t kind = kGoldDraw; kind <= kVipDraw; ++kind) {
        onTap(tabOf(kind), [this, kind] { selectKind(kind); });
    }
    onTap(kStart, [this] { clickStartLottery(); });
    for (int cell = 0; cell < LotteryWheel::kCells; ++cell) {
        onTap(kFirstFrame + cell, [this, cell] {
            // Until a full award set has arrived there are no rows to index, and taps on the cells
            // do nothing.
            if (!m_awardRows.empty()) {
                PropTips::show(m_awardRows[cell]->prize);
            }
        });
        if (auto* light = get<ImageView>(kFirstLight + cell)) {
            light->setBlendFunc(engine::kBlendAdditive);
        }
    }
    showLights();
    if (const auto* rules = findRow<CDatasetBingoData>(kVipDraw)) {
        setText(kVipNote, clientText(kVipNeededText, rules->requiredVipLevel));
    }
    // Draws the page from whatever LogicLottery already holds; eventLotteryId draws it again once
    // the sets arrive.
    selectKind(kGiftGoldDraw);

    LogicLottery* lottery = LogicLottery::getSingleton();
    // Both subscriptions stand before sendLotteryId, so its answer cannot come before there is a
    // listener.
    subscribe(lottery, LogicLottery::kSetsArrived, {&SubLottery::eventLotteryId, this});
    subscribe(lottery, LogicLottery::kDrawn, {&SubLottery::eventStartLotteryR, this});
    lottery->sendLotteryId();
}

// The pause of gain effects and the toast switch reach beyond this page. If it is destroyed in the
// middle of a spin, endSpin never runs, and without these lines both would stay off for the rest
// of the game.
SubLottery::~SubLottery() {
    if (LogicProp::exists()) {
        LogicProp::getSingleton()->setPauseGainEffect(false);
    }
    Toast::getInstance()->setEnabled(true);
}

void SubLottery::setVisible(bool visible) const {
    Views::setVisible(kPage, visible);
    // While the page is visible, the usual gain effect is held back, as it would give the prize
    // away before the light stops. circleAward shows the prize itself.
    LogicProp::getSingleton()->setPauseGainEffect(visible);
}

void SubLottery::selectKind(std::uint8_t kind) {
    // A change of kind would swap the rows under a moving light, so the goal cell could end up on
    // another award.
    if (m_wheel.isSpinning()) {
        return;
    }
    m_kind = kind;
    for (int other = kGoldDraw; other <= kVipDraw; ++other) {
        setSelected(tabOf(other), other == kind);
    }
    updateAward();
}

void SubLottery::updateAward() {
    if (const auto* rules = findRow<CDatasetBingoData>(m_kind)) {
        setImage(kCurrency, iconOf(rules->currency));
        setNumber(kPrice, rules->price);
    }
    const int awardSet = LogicLottery::getSingleton()->getLotteryId(m_kind);
    std::vector<const CDatasetAwardData*> rows;
    for (const auto& award : allRows<CDatasetAwardData>()) {
        if (award.awardSet == awardSet) {
            rows.push_back(&award);
        }
    }
    // Only a set of exactly kCells rows replaces the ring. That keeps m_awardRows either empty or
    // complete, which is what lets other methods index it by cell.
    if (std::ssize(rows) != LotteryWheel::kCells) {
        return;
    }
    m_awardRows = std::move(rows);
    for (int cell = 0; cell < LotteryWheel::kCells; ++cell) {
        showAward(cell, *m_awardRows[cell]);
    }
}

void SubLottery::showAward(int cell, const CDatasetAwardData& award) const {
    const PropStack& prize = award.prize;
    const Views frame = child(kFirstFrame + cell);
    frame.root()->setBackground(framePicture(award.frameKind), false);
    frame.setImage(kFirstIcon + cell, PropUtil::getPropIconPath(prize.kind, prize.typeId));
    showPropName(frame, kFirstName + cell, prize.kind, prize.typeId);
    frame.setText(kFirstCount + cell, fmt::format("x{}", prize.count));
}

void SubLottery::updateTabBtn() const {
    for (const auto& [kind, counter] : kDrawCounters) {
        if (const auto* rules = findRow<CDatasetBingoData>(kind)) {
            // getLotteryTimes counts draws already made: with 10 a day and 7 made, 3 are left, in
            // green; at 10 made, the 0 turns red.
            const int left = rules->dailyDraws - LogicLottery::getSingleton()->getLotteryTimes(kind);
            setText(counter, clientText(kDrawsLeftText, left));
            setTextColor(counter, left > 0 ? kSomeLeftColor : kNoneLeftColor);
        }
    }
}

void SubLottery::showLights() const {
    for (int cell = 0; cell < LotteryWheel::kCells; ++cell) {
        if (auto* light = get<ImageView>(kFirstLight + cell)) {
            light->setOpacity(m_wheel.getLight(cell));
        }
    }
}

// The wheel starts before the outcome is known; the goal follows in eventStartLotteryR. The
// confirmation in canDrawForDiamonds calls this method again.
void SubLottery::clickStartLottery() {
    const auto* rules = findRow<CDatasetBingoData>(m_kind);
    if (rules && canDraw(*rules)) {
        LogicLottery::getSingleton()->startLottery(m_kind);
        beginSpin();
    }
}

// Not a silent test: each check that fails also tells the player why, by a tip, a dialog or the
// quick purchase. For the VIP draw the level is checked before draws and diamonds, so only one
// reason is shown.
bool SubLottery::canDraw(const CDatasetBingoData& rules) {
    const LogicHeroData& hero = *LogicHeroData::getSingleton();
    switch (m_kind) {
    case kGoldDraw: return checkDrawGold(rules.price);
    case kGiftGoldDraw: return checkOrTip(hero.giftGold >= rules.price, kLacksGiftGoldTip);
    case kVipDraw:
        return checkOrTip(hero.getVipLevel() >= rules.requiredVipLevel, kLacksVipTip) && canDrawForDiamonds(rules);
    default: return canDrawForDiamonds(rules);
    }
}

bool SubLottery::canDrawForDiamonds(const CDatasetBingoData& rules) {
    if (!checkOrTip(LogicLottery::getSingleton()->getLotteryTimes(m_kind) != rules.dailyDraws, kNoDrawsLeftTip)) {
        return false;
    }
    if (LogicHeroData::getSingleton()->diamonds < rules.price) {
        ask({.message = tipText(kLacksDiamondsTip),
             .middle = {{.caption = clientText(kRechargeText), .action = reopenOnRecharge}}});
        return false;
    }
    // The first draw for diamonds needs a yes. False here means only that the question is open:
    // agreeing clears the flag and starts over, so draws and diamonds are checked again. Without a
    // yes the flag stays, and the next tap asks again.
    if (m_firstDiamondPrompt) {
        const auto goAhead = [this] {
            m_firstDiamondPrompt = false;
            clickStartLottery();
        };
        ask({.message = clientText(kSpendDiamondsText), .right = {{.action = goAhead, .green = true}}});
        return false;
    }
    return true;
}

void SubLottery::beginSpin() {
    setEnabled(kStart, false);
    Views::setVisible(kOverlay, true);
    // The light of the last prize may still be blinking. Its action has to stop, or it would go on
    // writing the opacity that the wheel now sets.
    if (View* light = get(kFirstLight + m_wheel.getCell())) {
        light->stopAllActions();
        light->getNode()->setOpacity(engine::kOpaque);
    }
    m_wheel.start();
    Toast::getInstance()->setEnabled(false);
    if (View* effect = get(kEffect)) {
        effect->stopAllEffects();
        effect->runEffect(AnimAction::createLoopCActionByEffectID(kSpinEffect));
    }
}

void SubLottery::endSpin() {
    m_wheel.stop();
    showLights();
    setEnabled(kStart, true);
    Views::setVisible(kOverlay, false);
    Toast::getInstance()->setEnabled(true);
    if (View* effect = get(kEffect)) {
        effect->removeEffect();
    }
    // Sets that arrived during the spin were not drawn, so they are requested afresh. This comes
    // after m_wheel.stop, since eventLotteryId would otherwise put them off again.
    if (std::exchange(m_refreshPending, false)) {
        LogicLottery::getSingleton()->sendLotteryId();
    }
}

void SubLottery::doUpdate(float dt) {
    if (!m_wheel.isSpinning()) {
        return;
    }
    switch (m_wheel.update(dt)) {
    case LotteryWheel::Move::None: break;
    case LotteryWheel::Move::Stepped:
        showLights();
        SoundManager::instance()->playEffectByID(kStepSound);
        break;
    // Leaves at once: circleAward has ended the spin, and endSpin has already hidden the overlay.
    case LotteryWheel::Move::Arrived: return circleAward();
    }
    // When the wheel is overdue, only the overlay goes away. The spin continues and the start
    // button stays disabled until endSpin.
    if (View* overlay = m_wheel.isOverdue() ? get(kOverlay) : nullptr; overlay && overlay->isVisible()) {
        overlay->setVisible(false, false);
    }
}

void SubLottery::circleAward() {
    using namespace engine;
    // Must come before the blinking, because it resets the opacity of every light. The blink then
    // fades down and up 7 times at 0.1 s each way, 1.4 s in all, and ends fully lit.
    endSpin();
    if (View* light = get(kFirstLight + m_wheel.getCell())) {
        light->runAction(
            repeat(sequence(fadeTo(kBlinkSeconds, kBlinkOpacity), fadeTo(kBlinkSeconds, kOpaque)), kBlinks));
    }
    const PropStack& prize = m_awardRows[m_wheel.getCell()]->prize;
    PropUtil::showGainPropEffect(prize.kind, prize.typeId);
}

void SubLottery::eventLotteryId() {
    // Counters and awards both wait, so the ring keeps the rows among which the drawn award will
    // be looked up.
    if (m_wheel.isSpinning()) {
        m_refreshPending = true;
        return;
    }
    updateTabBtn();
    updateAward();
}

// The event carries an award id. An id of 0, or one that is not on the ring, ends the spin without
// a prize. Otherwise the position in m_awardRows is the goal cell: the fifth row gives cell 4.
void SubLottery::eventStartLotteryR(const INTArgs& drawn) {
    updateTabBtn();
    const auto award = std::ranges::find(m_awardRows, drawn.value, &CDatasetAwardData::id);
    if (drawn.value == 0 || award == m_awardRows.end()) {
        return endSpin();
    }
    m_wheel.setGoal(static_cast<int>(award - m_awardRows.begin()));
}
