/*
 * Lets the hero choose a gem from a list of kinds and levels, set a number of blends and send the
 * request. The choice is m_sourceId, and the result is taken to be the type id that follows it.
 * Owned gems, shortfall and price are worked out afresh from the bag and the count field whenever
 * they are needed. A blend that lacks gems leads to an offer to buy first-level ones instead. The
 * page learns that a blend is done from the next change of the bag, which plays the effect and
 * refreshes the list and details.
 */
#include "game/gem/GemBlend.h"

#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/widget/ScrollView.h"
#include "app/ui/widget/TextView.h"
#include "data/ForgeRules.h"
#include "game/common/AttributeList.h"
#include "game/common/PriceCheck.h"
#include "game/common/PropCell.h"
#include "game/forge/ForgeDisplay.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "logic/logicShop/LogicShop.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>
#include <utility>

using namespace forge_rules;

namespace {

enum TextId { kFirstItemText = 50103, kShortfallText = 50142, kBuyText = 50149 };
constexpr int kNoMoreTip = 1756;

constexpr E_DIAMOND_SHOP_TYPE kGemShop = kShopTab3;
constexpr int kPercent = 100;

constexpr std::string_view kItemColors = "color:C09548,C09548,C09548,FFE673";
constexpr std::string_view kOwnedItemColors = "color:00FF00,00FF00,00FF00,FFE673";

int countOf(int typeId) {
    return LogicProp::getSingleton()->getCountByTypeid(kPropsSundry, typeId, false);
}

// Null if the shop's list has no such gem. Callers look it up again each time instead of keeping
// the pointer.
const GoodsDataInDiamondShop* findGoods(int typeId) {
    const auto& goods = LogicShop::getSingleton()->getDiamondGoods(kGemShop);
    const auto found = std::ranges::find_if(goods, [typeId](const auto& each) { return each.propTypeId == typeId; });
    return found != goods.end() ? &*found : nullptr;
}

void showItem(TextView* item, int kind, int level) {
    if (!item) {
        return;
    }
    const int count = countOf(gemId(kind, level));
    // The item stands for the gem to be made, so it has the name of the next level: kind 2, level
    // 1 uses text 50104 with level 2. The number after it is how many full blends the owned gems
    // allow, so with four per blend, nine gems show 2 and three show 0.
    const std::string name = clientText(kFirstItemText + kind - 1, level + 1);
    item->setText(count > 0 ? fmt::format("{}({})", name, count / kGemsPerBlend) : name);
    item->setFontColor(DrawableFactory::parseColor3B(item->getContext(), count > 0 ? kOwnedItemColors : kItemColors));
}

// Any change inside the list would scroll it back to its start.
void keepScrollPosition(ScrollView* list) {
    if (list && list->isMeasured()) {
        list->notifyContentChanged();
    }
}

} // namespace

void GemBlend::requestGoods() {
    LogicShop::getSingleton()->reqDiamondGoods(kGemShop);
}

GemBlend::GemBlend(Views window)
    : GemPage(window),
      m_count(
          get<EditTextView>(kCount), [this](int count) { return limitTyped(count); }, [this] { showCost(); }) {
    onTap(kFewer, [this] { m_count.set(m_count.get() - 1); });
    onTap(kMore, [this] { increase(); });
    onTap(kBlend, [this] { blend(); });
    for (int kind = 1; kind <= kGemKinds; ++kind) {
        setText(titleOf(kind), kindName(kind));
        // Tapping the open title passes 0, which matches no kind and so closes them all.
        onTap(titleOf(kind), [this, kind] { expand(kind == m_expandedKind ? 0 : kind); });
        // Stops below the top level, whose gems have no next level to become.
        for (int level = 1; level < kTopGemLevel; ++level) {
            onTap(itemOf(kind, level), [this, kind, level] { select(gemId(kind, level)); });
        }
    }
    setOpacity(kSourceGlow, 0);
    setOpacity(kResultGlow, 0);
    updateScroll();
    subscribe(LogicProp::getSingleton(), LogicProp::kSundriesChanged, [this] { onSundriesChanged(); });
    // The cost is coloured by the hero's gold, so it must follow the hero as well as the bag.
    subscribe(LogicAttrib::getSingleton(), LogicAttrib::kHeroAttributesChanged, [this] { showCost(); });
}

void GemBlend::setGemBlend(std::uint64_t uid) {
    const SundriesSaveInfo* stack = LogicProp::getSingleton()->getSundryByID(uid);
    if (!stack || !SundryGrid(*stack).m_bValid) {
        return;
    }
    const int kind = gemKind(stack->typeId);
    const int level = gemLevel(stack->typeId);
    expand(kind);
    // A top-level gem only opens its kind, since the list has no item for it.
    if (kind >= 1 && kind <= kGemKinds && level >= 1 && level < kTopGemLevel) {
        select(gemId(kind, level));
    }
}

int GemBlend::owned() const {
    return countOf(m_sourceId);
}

// The last blend may be short of gems.
int GemBlend::mostBlends() const {
    // Rounds up. Nine gems at four per blend give (9 + 3) / 4 = 3 blends, the last of them three
    // gems short; no gems give 0.
    return (owned() + kGemsPerBlend - 1) / kGemsPerBlend;
}

// Negative when gems are left over: with nine gems, three blends lack 12 - 9 = 3, while one blend
// gives 4 - 9 = -5.
int GemBlend::shortfall() const {
    return kGemsPerBlend * m_count.get() - owned();
}

// Each step down a level takes four times as many gems. Three missing gems of level 3 come to 3 *
// 4 * 4 = 48 of level 1. A negative shortfall stays negative.
std::int64_t GemBlend::firstLevelShortfall() const {
    std::int64_t count = shortfall();
    for (int level = 1; level < gemLevel(m_sourceId); ++level) {
        count *= kGemsPerBlend;
    }
    return count;
}

// Showing

void GemBlend::updateScroll() const {
    for (int kind = 1; kind <= kGemKinds; ++kind) {
        bool blendable = false;
        for (int level = 1; level < kTopGemLevel; ++level) {
            showItem(get<TextView>(itemOf(kind, level)), kind, level);
            // One level with enough gems for a full blend is enough to show the badge of its kind.
            blendable = blendable || countOf(gemId(kind, level)) >= kGemsPerBlend;
        }
        setVisible(kFirstBadge + kind - 1, blendable);
    }
    keepScrollPosition(get<ScrollView>(kList));
}

void GemBlend::expand(int kind) {
    m_expandedKind = kind;
    for (int each = 1; each <= kGemKinds; ++each) {
        setSelected(titleOf(each), each == kind);
        for (int level = 1; level < kTopGemLevel; ++level) {
            setVisible(itemOf(each, level), each == kind);
        }
    }
    keepScrollPosition(get<ScrollView>(kList));
}

void GemBlend::select(int sourceId) {
    // Choosing the same gem again changes nothing, so a count already entered is kept.
    const int previous = std::exchange(m_sourceId, sourceId);
    if (previous == sourceId) {
        return;
    }
    // 0 means that nothing was chosen before, so there is no item to unmark.
    if (previous != 0) {
        setSelected(itemOf(gemKind(previous), gemLevel(previous)), false);
    }
    setSelected(itemOf(gemKind(sourceId), gemLevel(sourceId)), true);
    showDetails();
}

void GemBlend::showDetails() {
    // The next level's id is the source id plus 1, so ids must run on by level within a kind. If
    // the source has no row, the result is not looked up and the count stays as it is.
    if (showGem(m_sourceId, kSourceIcon, kSourceAttribute, kSourceName) &&
        showGem(m_sourceId + 1, kResultIcon, kResultAttribute, kResultName)) {
        setText(kOwned, fmt::format("{}/{}", owned(), kGemsPerBlend));
        // Starts from the full blends only: nine gems give 2, though the hero may still go up to
        // 3. This also replaces a typed count whenever the bag changes.
        m_count.set(owned() / kGemsPerBlend);
    }
}

// Returns false and leaves the views as they were if the type has no row.
bool GemBlend::showGem(int typeId, ViewId icon, ViewId attribute, ViewId name) const {
    const auto* gem = findRow<CDatasetSundriesData>(typeId);
    if (gem) {
        const std::string raised = attributeName(gem->gemAttribute);
        showPropIcon(*this, icon, kPropsSundry, typeId);
        showPropName(*this, name, kPropsSundry, typeId);
        setText(attribute, raised.empty() ? "" : fmt::format("{} + {}", raised, gem->gemValue));
    }
    return gem != nullptr;
}

void GemBlend::showCost() const {
    if (const auto* result = m_sourceId != 0 ? findRow<CDatasetSundriesData>(m_sourceId + 1) : nullptr) {
        // The price per blend is kept in the result's row, not the source's. It is multiplied in
        // 64 bits, so a large count cannot overflow an int.
        const std::int64_t price = std::int64_t{m_count.get()} * result->blendGoldCost;
        // Compares by value even if gold and price differ in signedness.
        showPrice(kCost, price, std::cmp_greater_equal(LogicHeroData::getSingleton()->gold, price));
        setTextColor(kOwned, shortfall() > 0 ? kShortColor : engine::kWhite);
    }
}

// Blending

void GemBlend::increase() {
    if (m_count.get() >= mostBlends()) {
        return toastTip(kNoMoreTip);
    }
    m_count.set(m_count.get() + 1);
}

// Caps a typed count at mostBlends() and leaves smaller ones alone. Without gems the cap is 0, and
// the tip tells why the number changes.
int GemBlend::limitTyped(int count) const {
    if (owned() <= 0) {
        toastTip(kNoMoreTip);
    }
    return std::min(count, mostBlends());
}

void GemBlend::blend() {
    if (m_sourceId == 0) {
        return;
    }
    if (m_count.get() == 0) {
        return toastTip(kNoCountTip);
    }
    // Checked before the gold, so a hero short of both is offered the gems first.
    if (shortfall() > 0) {
        return offerShortfall();
    }
    const auto* result = findRow<CDatasetSundriesData>(m_sourceId + 1);
    // The flag is raised last, after the row and the gold have passed; raised sooner, a refusal
    // would block later tries. While it is up, further taps send nothing. onSundriesChanged()
    // lowers it.
    if (result && checkGold(std::int64_t{m_count.get()} * result->blendGoldCost) && !std::exchange(m_inFlight, true)) {
        LogicProp::getSingleton()->reqGemBlend(result->id, m_count.get());
    }
}

void GemBlend::offerShortfall() {
    const auto* firstLevel = findRow<CDatasetSundriesData>(gemId(gemKind(m_sourceId), 1));
    if (!firstLevel) {
        return;
    }
    const GoodsDataInDiamondShop* goods = findGoods(firstLevel->id);
    // Takes the discount as a percentage off and rounds down: a price of 99 with a discount of 15
    // gives 99 * 85 / 100 = 84.
    const int unitPrice = goods ? goods->price * (kPercent - goods->discount) / kPercent : 0;
    const std::int64_t count = firstLevelShortfall();
    // Only the message uses these figures. The button calls buyShortfall(), which works out the
    // count again, as the bag or the count field may have changed while the question was open.
    ask({.message = clientText(kShortfallText, unitPrice * count, count, firstLevel->name),
         .middle = {{.caption = clientText(kBuyText), .action = [this] { buyShortfall(); }}},
         .closeButton = true});
}

void GemBlend::buyShortfall() const {
    if (m_count.get() == 0) {
        return toastTip(kNoCountTip);
    }
    const GoodsDataInDiamondShop* goods = findGoods(gemId(gemKind(m_sourceId), 1));
    // Zero or less if the gems have arrived in the meantime, in which case nothing is bought.
    const std::int64_t count = firstLevelShortfall();
    // The request carries its count in 16 bits.
    if (goods && count > 0 && count <= std::numeric_limits<std::int16_t>::max()) {
        LogicShop::getSingleton()->reqBuyGood(0, goods->goodsId, static_cast<std::int16_t>(count));
    }
}

void GemBlend::onSundriesChanged() {
    // Reads and clears the flag in one step, so the effect plays once for a request and not for
    // other changes of the bag.
    if (std::exchange(m_inFlight, false)) {
        playBlendEffect();
    }
    updateScroll();
    showDetails();
}

// Both timers start now, so the second runs one kEffectSeconds after the first. The source glows
// throughout, and the result only in the second half, once the fill has run and been reset.
void GemBlend::playBlendEffect() {
    sparkle(kSourceIcon);
    setOpacity(kSourceGlow, engine::kOpaque);
    animateFill(kFill);
    after(kEffectSeconds, [this] {
        setOpacity(kResultGlow, engine::kOpaque);
        sparkle(kResultIcon);
        setFill(kFill, 0);
        playGemSound();
    });
    after(2 * kEffectSeconds, [this] {
        setOpacity(kSourceGlow, 0);
        setOpacity(kResultGlow, 0);
    });
}
