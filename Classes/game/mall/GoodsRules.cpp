/*
 * Looks up the level a prop requires in the table for its kind, and builds the mark and the number
 * question that go with limited goods.
 */
#include "game/mall/GoodsRules.h"

#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "logic/logicShop/LogicShop.h"
#include "util/CommonTexts.h"

#include <utility>

namespace goods {
namespace {

constexpr int kHowManyText = 50111;
constexpr int kMostAtOnce = 9999;

template <class Record>
std::optional<int> levelIn(int typeId) {
    // A missing row gives nullopt, not 0, so a caller can tell an unknown prop from one whose row
    // says level 0.
    const auto* row = findRow<Record>(typeId);
    return row ? std::optional(row->requiredLevel) : std::nullopt;
}

} // namespace

std::optional<int> requiredLevel(E_PROPS_TYPE kind, int typeId) {
    switch (kind) {
    case kPropsEquip: return levelIn<CDatasetEquipData>(typeId);
    case kPropsItem: return levelIn<CDatasetItemData>(typeId);
    case kPropsSundry: return levelIn<CDatasetSundriesData>(typeId);
    default: return std::nullopt;
    }
}

std::string_view stockMark(int remaining) {
    return remaining > 0 ? "||00FF00||" : "||FF0000||";
}

NumberQuestion countQuestion(std::uint32_t goodsId, int limit, std::function<void(std::int16_t)> onConfirm) {
    return {.title = clientText(kHowManyText),
            .maximum = limit > 0 ? LogicShop::getSingleton()->getLimitNum(goodsId) : kMostAtOnce,
            .onConfirm = std::move(onConfirm)};
}

} // namespace goods
