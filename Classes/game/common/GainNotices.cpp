/*
 * A table turns three of the hero's money events into effects, two of them with a toast as well; a
 * new kind of money needs only a row in it.
 */
#include "game/common/GainNotices.h"

#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <optional>

namespace {

enum TipId { kGoldGainedTip = 103, kDiamondsGainedTip = 104 };

struct MoneyNotice {
    LogicHeroData::Event event;
    EDT_ATTRIBUTE money;
    // Empty for money that gets the effect without a toast, as gift gold does.
    std::optional<TipId> tip;
};

constexpr MoneyNotice kMoneyNotices[] = {
    {LogicHeroData::kGoldRose, kAttrGold, kGoldGainedTip},
    {LogicHeroData::kDiamondsRose, kAttrDiamonds, kDiamondsGainedTip},
    {LogicHeroData::kGiftGoldRose, kAttrGiftGold, std::nullopt},
};

} // namespace

GainNotices::GainNotices(const ModuleBase* window) : m_propEffects(window) {
    for (const MoneyNotice& notice : kMoneyNotices) {
        // The row is captured by value, so the handler does not depend on the loop's reference.
        m_subscriptions.add(LogicHeroData::getSingleton(), notice.event, [notice](const INTArgs& gain) {
            if (notice.tip) {
                toastTip(*notice.tip, gain.value);
            }
            PropUtil::showGainMoneyEffect(notice.money, gain.value);
        });
    }
}
