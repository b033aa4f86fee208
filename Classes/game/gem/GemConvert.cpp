/*
 * Turns a chosen gem stack and a chosen kind into one conversion request priced in diamonds. The
 * selection in the grid adapter and m_kind are the two inputs; from them targetId() derives the
 * result, which steers the picture, the name, the allowed count and the cost. A new choice goes
 * through showResult(), whose reset of the count also redraws the cost. A change of the bag wipes
 * both choices, so a question left open can find nothing to convert.
 */
#include "game/gem/GemConvert.h"

#include "app/ui/widget/GridView.h"
#include "data/ForgeRules.h"
#include "game/backpack/BagQuestions.h"
#include "game/backpack/PropDisplay.h"
#include "game/common/PriceCheck.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <algorithm>

using namespace forge_rules;

namespace {

constexpr int kAskConvertText = 50120;
enum TipId { kNoGemTip = 1753, kNoKindTip = 1754, kSameKindTip = 1755 };

} // namespace

GemConvert::GemConvert(Views window)
    : GemPage(window),
      m_count(
          get<EditTextView>(kCount), [this](int count) { return limit(count); }, [this] { showCost(); }) {
    if (auto* grid = get<GridView>(kGrid)) {
        grid->setAdapter(m_gems);
    }
    onItemTap(kGrid, [this](int position) {
        playCellSound();
        selectGem(position);
    });
    // Kind 1 uses views 30002 and 30010. The name views start eight ids after the icons, so more
    // than eight kinds would run into the ids of other views.
    for (int kind = 1; kind <= kGemKinds; ++kind) {
        setImage(kFirstKind + kind - 1, PropUtil::getPropIconPath(kPropsSundry, gemId(kind, kTopGemLevel)));
        setText(kFirstKindName + kind - 1, kindName(kind));
        onTap(kFirstKind + kind - 1, [this, kind] { chooseKind(kind); });
    }
    onTap(kFewer, [this] { m_count.set(m_count.get() - 1); });
    onTap(kMore, [this] { m_count.set(limit(m_count.get() + 1)); });
    onTap(kConvert, [this] { askToConvert(); });
    showResult();
    subscribe(LogicProp::getSingleton(), LogicProp::kSundriesChanged, [this] { onSundriesChanged(); });
    // The price's colour depends on the hero's diamonds, so it is drawn again without touching the
    // choice.
    subscribe(LogicAttrib::getSingleton(), LogicAttrib::kHeroAttributesChanged, [this] { showCost(); });
}

int GemConvert::targetId() const {
    const SundryGrid* gem = m_gems->selected();
    return gem && m_kind != 0 ? gemId(m_kind, gemLevel(gem->m_info.typeId)) : 0;
}

// Without a target the answer is 0, so a typed number cannot stick. With a stack of 30, 99 becomes
// 30 and 5 stays 5.
int GemConvert::limit(int count) const {
    return targetId() != 0 ? std::min(count, m_gems->selected()->m_info.count.get()) : 0;
}

void GemConvert::selectGem(int position) {
    if (m_gems->at(position)) {
        m_gems->select(position);
        showResult();
    }
}

void GemConvert::chooseKind(int kind) {
    if (!m_gems->selected()) {
        return toastTip(kNoGemTip);
    }
    m_kind = kind;
    showResult();
}

void GemConvert::showResult() {
    for (int kind = 1; kind <= kGemKinds; ++kind) {
        setSelected(kFirstKind + kind - 1, kind == m_kind);
    }
    const int target = targetId();
    showFramedIcon(*this, kResultIcon, target != 0 ? m_gems->selected()->m_pBase->color : kGradeNone,
                   PropUtil::getPropIconPath(kPropsSundry, target));
    setText(kResultName, PropUtil::getPropName(kPropsSundry, target));
    // Comes last because it calls showCost() through the count field, which needs the new gem and
    // kind.
    m_count.set(limit(1));
}

void GemConvert::showCost() const {
    if (targetId() == 0) {
        setText(kCost, "");
    } else if (const auto* target = findRow<CDatasetSundriesData>(targetId())) {
        // Widened before the multiplication: 9999 gems at 300000 each make 2999700000, more than a
        // 32-bit int holds.
        const std::int64_t price = std::int64_t{m_count.get()} * target->convertDiamondCost;
        showPrice(kCost, price, LogicHeroData::getSingleton()->diamonds >= price);
    }
}

void GemConvert::askToConvert() {
    const SundryGrid* gem = m_gems->selected();
    if (!gem) {
        return toastTip(kNoGemTip);
    }
    if (m_kind == 0) {
        return toastTip(kNoKindTip);
    }
    if (m_count.get() == 0) {
        return toastTip(kNoCountTip);
    }
    const std::int64_t price = std::int64_t{m_count.get()} * gem->m_pBase->convertDiamondCost;
    if (!checkDiamonds(price)) {
        return;
    }
    if (gemKind(gem->m_info.typeId) == m_kind) {
        return toastTip(kSameKindTip);
    }
    ask(bag::greenQuestion(clientText(kAskConvertText, price), [this] { convert(); }));
}

// A change of the bag while the question stood has cleared the choice, and with it the count.
void GemConvert::convert() const {
    if (m_count.get() == 0) {
        return toastTip(kNoCountTip);
    }
    // A count above 0 implies a selected gem and a kind, since limit() yields 0 without them; that
    // is why selected() is used here with no null check.
    LogicProp::getSingleton()->reqGemConvert(m_gems->selected()->m_info.uid, targetId(), m_count.get());
}

void GemConvert::onSundriesChanged() {
    m_gems->select(GemAdapter::kNone);
    m_kind = 0;
    showResult();
    playGemSound();
}
