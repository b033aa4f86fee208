/*
 * Lets the player choose a piece of equipment, then open its holes, fill them with gems or empty
 * them again. One grid shows either pieces or gems, and m_piece holds the copy of the chosen piece
 * from which the hole states are worked out. A change to a hole is only requested here; the views
 * follow through updateEquipView() when LogicProp reports it. While an inlay effect plays,
 * m_effectRunning keeps that refresh off the glows and fill bars.
 */
#include "game/gem/GemInlay.h"

#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/utils/LightScanSprite.h"
#include "app/ui/widget/GridView.h"
#include "app/ui/widget/ImageView.h"
#include "data/EquipRules.h"
#include "data/ForgeRules.h"
#include "data/records/ForgeRecords.h"
#include "game/backpack/BagQuestions.h"
#include "game/backpack/PropDisplay.h"
#include "game/common/PriceCheck.h"
#include "game/common/PropCell.h"
#include "game/forge/ForgeDisplay.h"
#include "game/quickbuy/GameQuickBuy.h"
#include "game/tips/PropTips.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <array>
#include <fmt/format.h>
#include <utility>

namespace {

enum TextId {
    kInlayText = 50091,
    kTakeOutText = 50092,
    kOpenText = 50093,
    kAskOpenText = 50116,
    kAskTakeOutText = 50118,
    kLimitText = 50151,
    kWrongKindText = 50152,
    kBuyPunchText = 60066,
};
enum TipId { kNoPieceTip = 1751, kNoGemTip = 1764, kNoEmptyHoleTip = 1765 };

constexpr int kHoles = EquipAttribute::kMaxGems;

constexpr std::string_view kOpenSetting = "qmgui/gem/hole.png";
constexpr std::string_view kPlainSetting = "qmgui/gem/unhole.png";
constexpr std::string_view kScanPicture = "qmgui/icon/08.png";
constexpr std::string_view kScanMask = "battles/light_mask_04.png";
constexpr float kScanSpeed = 4.0f / 3;

constexpr std::uint8_t kPreviewOpacity = 120;
constexpr std::uint8_t kDimmedGlow = 60;
// By the number of gems.
constexpr std::array<std::uint8_t, kHoles + 1> kEquipGlowOpacity{0, 190, 255};

void showSundryTips(int typeId) {
    PropTips::show(PropStack{kPropsSundry, typeId, 1});
}

} // namespace

GemInlay::GemInlay(Views window) : GemPage(window) {
    onTap(kEquipTab, [this] { showList(kEquipTab); });
    onTap(kGemTab, [this] { showList(kGemTab); });
    onItemTap(kGrid, [this](int position) { onCellTap(position); });
    onTap(kEquipIcon, [this] {
        if (m_piece.m_bValid) {
            PropTips::show(m_piece.m_info);
        }
    });
    for (int hole = 0; hole < kHoles; ++hole) {
        onTap(kFirstHole + hole, [this, hole] { onHoleTap(hole); });
        onTap(kFirstHoleAction + hole, [this, hole] { onHoleActionTap(hole); });
        showHole(hole);
    }
    setOpacity(kEquipGlow, 0);
    // m_listTab still holds kGrid here, so this first call counts as a change and gives the grid
    // its adapter.
    showList(kEquipTab);

    LogicProp* props = LogicProp::getSingleton();
    subscribe(props, LogicProp::kHoleOpened, [this] { onHoleOpened(); });
    subscribe(props, LogicProp::kGemInlaid, [this](const INTArgs& hole) { onGemInlaid(hole.value); });
    subscribe(props, LogicProp::kGemRemoved, [this](const INTArgs& hole) { onGemRemoved(hole.value); });
    // The last inlaid gem is picked again if its uid is still in the list, so a second hole can
    // take the same gem without a new choice.
    subscribe(props, LogicProp::kSundriesChanged, [this] { updateGemList(m_gems->positionOf(m_lastGemUid)); });
}

// A uid that is not in the list leaves the shown piece as it is.
void GemInlay::setEquipInlay(std::uint64_t uid) {
    if (const int position = m_pieces->positionOf(uid); position != EquipAdapter::kNone) {
        m_pieces->select(position);
        updateEquipView();
    }
}

// With one hole open, hole 0 is Empty or Filled and hole 1 is Offered; with none open, hole 0 is
// Offered and hole 1 Closed; with both open, none is Offered. Without a valid piece all are
// Closed, which spares the tap handlers a check of their own before they use m_piece.
GemInlay::Hole GemInlay::stateOf(int hole) const {
    if (!m_piece.m_bValid) {
        return Hole::Closed;
    }
    const auto opened = std::ssize(equip_rules::openHoles(m_piece.m_info.attribute));
    if (hole < opened) {
        return gemIn(hole) > 0 ? Hole::Filled : Hole::Empty;
    }
    return hole == opened ? Hole::Offered : Hole::Closed;
}

// A value above 0 is the type id of the gem in the hole; stateOf() takes anything else as none.
// The hole must lie in 0 to kHoles - 1.
int GemInlay::gemIn(int hole) const {
    return m_piece.m_info.attribute.gamData[static_cast<std::size_t>(hole)];
}

int GemInlay::countHoles(Hole state) const {
    int count = 0;
    for (int hole = 0; hole < kHoles; ++hole) {
        count += stateOf(hole) == state;
    }
    return count;
}

// Showing

void GemInlay::showList(ViewId tab) {
    auto* grid = get<GridView>(kGrid);
    // The exchange records the new tab even as it compares, so a second tap on the same tab ends
    // here; without a grid nothing is recorded.
    if (!grid || std::exchange(m_listTab, tab) == tab) {
        return;
    }
    selectOnly({kEquipTab, kGemTab}, tab);
    if (tab == kEquipTab) {
        grid->setAdapter(m_pieces);
    } else {
        grid->setAdapter(m_gems);
    }
}

void GemInlay::onCellTap(int position) {
    playCellSound();
    if (m_listTab == kGemTab) {
        updateGemList(position);
    } else if (m_pieces->at(position)) {
        m_pieces->select(position);
        updateEquipView();
    }
}

void GemInlay::updateEquipView() {
    const EquipmentGrid* piece = m_pieces->selected();
    if (!piece) {
        return toastTip(kNoPieceTip);
    }
    // A copy, so the page keeps showing this piece when the selection in the list changes or goes.
    m_piece = *piece;
    showPropIcon(*this, kEquipIcon, kPropsEquip, m_piece.m_info.typeId);
    showPropName(*this, kEquipName, kPropsEquip, m_piece.m_info.typeId);
    for (int hole = 0; hole < kHoles; ++hole) {
        showHole(hole);
    }
    // With two gems the glow is 255 and the total bar full; with one the glow is 190 and the bar
    // empty.
    if (!m_effectRunning) {
        const int gems = countHoles(Hole::Filled);
        setOpacity(kEquipGlow, kEquipGlowOpacity[static_cast<std::size_t>(gems)]);
        setFill(kTotalFill, gems == kHoles ? kFull : 0);
    }
    showLimitLine();
    // A gem picked for the previous piece must not slip into this one, so the choice is dropped
    // before the gem list opens.
    m_gems->select(GemAdapter::kNone);
    if (countHoles(Hole::Empty) > 0) {
        showList(kGemTab);
    }
}

// An Offered hole looks like a Closed one except for its button; an Empty one has the open setting
// until updateGemList() puts a preview there.
void GemInlay::showHole(int hole) const {
    const Hole state = stateOf(hole);
    const bool filled = state == Hole::Filled;
    showHoleIcon(hole, state == Hole::Empty ? kOpenSetting : kPlainSetting,
                 filled ? PropUtil::getPropIconPath(kPropsSundry, gemIn(hole)) : "", engine::kOpaque);
    setText(kFirstHoleAction + hole, clientText(filled ? kTakeOutText : state == Hole::Empty ? kInlayText : kOpenText));
    setVisible(kFirstHoleAction + hole, state != Hole::Closed);
    if (!m_effectRunning) {
        setOpacity(kFirstHoleGlow + hole, filled ? engine::kOpaque : 0);
        setFill(kFirstHoleFill + hole, filled ? kFull : 0);
    }
}

void GemInlay::showHoleIcon(int hole, std::string_view setting, std::string_view icon, std::uint8_t opacity) const {
    setImage(kFirstHole + hole, icon);
    if (auto* image = get<ImageView>(kFirstHole + hole)) {
        image->setBackground(setting, true);
        image->setOpacity(opacity);
    }
}

void GemInlay::showLimitLine() const {
    const CDatasetEquipData& row = *m_piece.m_pBase;
    const auto* limit = findRow<CDatasetRuby_limitData>(row.slot);
    if (!limit) {
        return;
    }
    std::string kinds;
    for (int kind = 1; kind <= forge_rules::kGemKinds; ++kind) {
        if (forge_rules::allowsGemKind(limit, kind)) {
            kinds += fmt::format("||FD701F||{}||AE7251|| ", kindName(kind));
        }
    }
    setText(kLimitLine, clientText(kLimitText, PropUtil::equipTypeToWord(row.slot, row.career), kinds));
}

// Selects the gem, and shows it faintly in each empty hole.
void GemInlay::updateGemList(int position) {
    const SundryGrid* gem = m_gems->at(position);
    if (!m_piece.m_bValid || !gem) {
        return;
    }
    if (countHoles(Hole::Empty) == 0) {
        return toastTip(kNoEmptyHoleTip);
    }
    m_gems->select(position);
    for (int hole = 0; hole < kHoles; ++hole) {
        if (stateOf(hole) == Hole::Empty) {
            showHoleIcon(hole, kPlainSetting, gem->iconPath(), kPreviewOpacity);
        }
    }
}

// What the player does

void GemInlay::onHoleTap(int hole) {
    switch (stateOf(hole)) {
    case Hole::Closed: return;
    case Hole::Offered: return askToOpenHole();
    case Hole::Filled: return showSundryTips(gemIn(hole));
    // An empty hole has no content of its own to show, so its tap shows the gem that is about to
    // go in.
    case Hole::Empty:
        if (const SundryGrid* gem = requireGem()) {
            PropTips::show(gem->m_info);
        }
    }
}

void GemInlay::onHoleActionTap(int hole) {
    switch (stateOf(hole)) {
    case Hole::Closed: return;
    case Hole::Offered: return askToOpenHole();
    case Hole::Filled: return askToTakeOut(hole);
    case Hole::Empty: return inlay(hole);
    }
}

// Toasts when no gem is picked, so callers just stop on null.
const SundryGrid* GemInlay::requireGem() const {
    const SundryGrid* gem = m_gems->selected();
    if (!gem) {
        toastTip(kNoGemTip);
    }
    return gem;
}

void GemInlay::inlay(int hole) {
    const SundryGrid* gem = requireGem();
    if (!gem) {
        return;
    }
    const auto* limit = findRow<CDatasetRuby_limitData>(m_piece.m_pBase->slot);
    if (!forge_rules::allowsGemKind(limit, forge_rules::gemKind(gem->m_info.typeId))) {
        return toastText(kWrongKindText);
    }
    // Kept before the request goes out, because the change of the bag that follows looks it up to
    // pick the gem again.
    m_lastGemUid = gem->m_info.uid;
    LogicProp::getSingleton()->reqGemInlay(m_piece.m_info.uid, m_lastGemUid, hole);
}

// No hole number is passed on: holes open in order, so the piece alone tells which one is next.
void GemInlay::askToOpenHole() {
    const int punch = m_piece.m_pBase->holePunchId;
    ask(bag::greenQuestion(clientText(kAskOpenText, PropUtil::getColorStr(PropUtil::getPropColor(kPropsSundry, punch)),
                                      PropUtil::getPropName(kPropsSundry, punch)),
                           [this] { openHole(); }));
}

void GemInlay::openHole() const {
    LogicProp* props = LogicProp::getSingleton();
    const std::uint64_t uid = m_piece.m_info.uid;
    // The piece may have left the bag while the question stood.
    if (!props->getEquipByID(uid)) {
        return;
    }
    if (props->getCountByTypeid(kPropsSundry, m_piece.m_pBase->holePunchId, false) > 0) {
        props->reqOpenHole(uid);
    } else if (auto* offer = ModuleBase::open<GameQuickBuy>(MODULE_QUICK_BUY)) {
        offer->quickBuyHolePunch(clientText(kBuyPunchText), forge_rules::kHolePunchPrice, uid);
    }
}

void GemInlay::askToTakeOut(int hole) {
    const auto* gem = findRow<CDatasetSundriesData>(gemIn(hole));
    if (!gem) {
        return;
    }
    const int price = gem->removeGoldCost;
    // Captured by value, so the answer concerns the piece, hole and price that were asked about
    // even if another piece is shown by then. The gold is checked only after the answer.
    ask(bag::greenQuestion(clientText(kAskTakeOutText, price), [uid = m_piece.m_info.uid.get(), hole, price] {
        if (checkGold(price)) {
            LogicProp::getSingleton()->reqGemRemove(uid, hole);
        }
    }));
}

// What follows

void GemInlay::onHoleOpened() {
    updateEquipView();
    if (const int opened = countHoles(Hole::Empty) + countHoles(Hole::Filled); opened > 0) {
        // Holes open in order, so the newest is the last open one: with two open it is hole 1,
        // view 10006.
        sparkle(kFirstHole + opened - 1);
        playGemSound();
    }
}

void GemInlay::onGemInlaid(int hole) {
    reloadPiece(m_piece);
    if (m_piece.m_bValid) {
        // The effect starts first and sets m_effectRunning, so the refresh after it does not fill
        // the bars at once and spoil the glide. It counts the gems in m_piece, hence the reload
        // before both.
        playInlayEffect(hole);
        updateEquipView();
    }
}

// A running inlay effect keeps the refresh from these views, so they are put out here.
void GemInlay::onGemRemoved(int hole) {
    reloadPiece(m_piece);
    const int gems = countHoles(Hole::Filled);
    // Lasts only while an effect runs; otherwise updateEquipView() below puts 190 for one gem in
    // place of 60.
    setOpacity(kEquipGlow, gems == 1 ? kDimmedGlow : 0);
    setOpacity(kFirstHoleGlow + hole, 0);
    setFill(kFirstHoleFill + hole, 0);
    if (gems == 0) {
        setFill(kTotalFill, 0);
    }
    updateEquipView();
}

void GemInlay::playInlayEffect(int hole) {
    if (std::exchange(m_effectRunning, true)) {
        return;
    }
    const bool complete = countHoles(Hole::Filled) == kHoles;
    playGemSound();
    sparkle(kFirstHole + hole);
    setOpacity(kFirstHoleGlow + hole, engine::kOpaque);
    animateFill(kFirstHoleFill + hole);
    if (complete) {
        animateFill(kTotalFill);
    }
    startLightScan();
    // Catches up on the glow that the refresh left alone, then lets later refreshes touch it
    // again.
    after(kEffectSeconds, [this, complete] {
        setOpacity(kEquipGlow, kEquipGlowOpacity[complete ? kHoles : 1]);
        sparkle(kEquipIcon);
        setImage(kLightScan, "");
        m_effectRunning = false;
    });
}

// The end of the effect clears this view's image, so a new sprite is made each time.
void GemInlay::startLightScan() const {
    if (auto* view = get<ImageView>(kLightScan)) {
        const auto sprite = engine::makeRef<LightScanSprite>(kScanPicture, kScanMask);
        sprite->startScan(kScanSpeed);
        DrawableImage* picture = DrawableImage::create(view->getContext());
        picture->setImage(sprite);
        view->setImage(picture, false);
    }
}
