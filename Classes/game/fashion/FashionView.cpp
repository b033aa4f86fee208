/*
 * Fills one card from a fashion's table row. The three public setters find that row by id, by
 * place in the list or through an item, and all of them end in updateViewByData, which writes
 * every part. What a setter knows better it writes after that call, or it would be overwritten:
 * the worn state for a place; the level, description and name for an item.
 */
#include "game/fashion/FashionView.h"

#include "app/ui/base/ViewGroup.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/NodeHostView.h"
#include "data/FashionRules.h"
#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "engine/action/Actions.h"
#include "game/common/AttributeList.h"
#include "game/common/RoleShowcase.h"
#include "game/forge/ForgeDisplay.h"
#include "logic/logicFashion/LogicFashion.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>

namespace {

constexpr int kLayout = 10000086;
enum ViewId {
    kCaption = 1,
    kFigure = 2,
    kName = 1001,
    kFightPower = 1002,
    kWornState = 1005,
    kCareer = 1006,
    kLevel = 1007,
    kAttributes = 1022,
    kDescription = 1026,
    kStandLight = 100000,
};
enum TextId { kWornText = 10076, kNotWornText = 10077, kLevelText = 30049, kAttributesText = 50005 };

constexpr float kLineFontSize = 26;
constexpr float kLineIndent = 25;

constexpr std::uint8_t kDimLight = 160;
constexpr float kDimSeconds = 1.2f;
constexpr float kBrightenSeconds = 0.5f;

// The default outfit gives nothing, and says so with these three.
bool isAlwaysListed(EDT_ATTRIBUTE type) {
    return type == kAttrMaxHp || type == kAttrAttack || type == kAttrDefence;
}

} // namespace

FashionView::FashionView() : Views(this, kLayout) {
    if (auto* light = get<ImageView>(kStandLight)) {
        light->setBlendFunc(engine::kBlendAdditive);
    }
}

ViewGroup* FashionView::getViewGroup() const {
    return root() ? root()->asGroup() : nullptr;
}

void FashionView::setFashionByID(int fashionId) {
    if (const auto* row = findRow<CDatasetFashionData>(fashionId)) {
        updateViewByData(*row);
    }
}

void FashionView::setFashionByIndex(int index) {
    if (const CFashion* fashion = LogicFashion::getSingleton()->getFashionByIndex(index)) {
        // This writes the state as not worn, and the next line puts in the real one.
        updateViewByData(*fashion->row);
        setText(kWornState, clientText(fashion->status == CFashion::Status::Worn ? kWornText : kNotWornText));
    }
}

void FashionView::setFashionByItem(int itemId) {
    const auto* item = findRow<CDatasetItemData>(itemId);
    if (item && item->kind == ItemKind::Fashion) {
        setFashionByID(fashionIdOf(*item, LogicHeroData::getSingleton()->getCareer()));
        showRequiredLevel(item->requiredLevel);
        setText(kDescription, item->description);
        setText(kName, item->name);
    }
}

void FashionView::updateViewByData(const CDatasetFashionData& row) {
    setText(kCaption, row.name);
    setText(kName, row.name);
    setText(kWornState, clientText(kNotWornText));
    setText(kCareer, PropUtil::careerToWord(row.career));
    showRequiredLevel(row.requiredLevel);
    setNumber(kFightPower, CFashion::getFashionFight(row));
    showAttributes(row);
    setText(kDescription, row.description);
    showFigure(row);
}

void FashionView::showRequiredLevel(int level) const {
    setText(kLevel, clientText(kLevelText, level));
    // Reaching the level is enough: for a required 20, a hero of level 20 gets kPriceColor and one
    // of 19 gets kShortColor.
    setTextColor(kLevel, LogicHeroData::getSingleton()->getLevel() < level ? kShortColor : kPriceColor);
}

void FashionView::showAttributes(const CDatasetFashionData& row) {
    const AttributeList list(&m_lines, get<ViewGroup>(kAttributes));
    // m_lines owns the lines of the fashion shown before; without this they would stay beside the
    // new ones.
    m_lines.removeAllObjects();
    list.addTitle(clientText(kAttributesText));
    const auto values = row.attributes().values();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Values and types are paired by position alone, so kBaseAttributeTypes must keep the
        // order of values() and be at least as long.
        const EDT_ATTRIBUTE type = kBaseAttributeTypes[i];
        if (values[i] > 0 || (row.look == 0 && isAlwaysListed(type))) {
            // The name is padded to ten characters, so that the values after it start at the same
            // character.
            list.addLine(fmt::format("{}{:<10}||FFE673||{}", kAttributeNameMark, attributeName(type), values[i]),
                         kLineFontSize, kLineIndent);
        }
    }
}

void FashionView::showFigure(const CDatasetFashionData& row) const {
    // Starts from the hero's present look and replaces only career and fashion, so the rest of the
    // figure stays the hero's.
    RoleLook look = RoleLook::ofHero();
    look.career = row.career;
    look.fashionId = row.id;
    showRole(get<NodeHostView>(kFigure), look);
    if (View* light = get(kStandLight)) {
        // The fade repeats for ever, so the loop from the previous fashion has to stop before a
        // new one starts on the same view. One round takes 1.2 + 0.5 = 1.7 seconds.
        light->stopAllActions();
        light->runAction(engine::repeatForever(engine::sequence(engine::fadeTo(kDimSeconds, kDimLight),
                                                                engine::fadeTo(kBrightenSeconds, engine::kOpaque))));
    }
}
