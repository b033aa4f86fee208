/*
 * Writes a prop's description as a stack of lines, from top to bottom. The constructor clears the
 * column and the context of the former lines, then describe finds the prop's row by its kind and
 * runs the add methods. Each of these appends to the end of the column, so the order of calls is
 * the order on the screen. Nothing but the constructor clears, so a second describe on the same
 * object would write below the first.
 */
#include "game/npcshop/GoodsDetails.h"

#include "app/DisplayManager.h"
#include "app/GameContext.h"
#include "app/ui/widget/ColorTextView.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/LinearLayout.h"
#include "app/ui/widget/TextView.h"
#include "data/EquipRules.h"
#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "data/records/SkillRecords.h"
#include "game/backpack/checkitem/EquipSetSection.h"
#include "game/common/AttributeList.h"
#include "game/mall/GoodsRules.h"
#include "logic/logicProp/EquipmentGrid.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>
#include <vector>

namespace {

enum TextId { kBaseAttributesText = 50005, kTierText = 50162, kInactiveText = 50163 };

// Sizes and gaps are in design units. Gaps, icon and divider are multiplied by displayScale here,
// while font sizes go to the views as they are.
constexpr float kLargeSize = 32;
constexpr float kPlainSize = 28;
constexpr float kPieceSize = 24;
constexpr float kDescriptionSize = 34;
constexpr float kLineGap = 3;
constexpr float kSectionGap = 12;
constexpr float kDividerHeight = 7;
constexpr float kBuffIconSize = 30;
constexpr std::string_view kDivider = "qmgui/9patch/line_03.png";

constexpr engine::Color3B kLabelColor{0xc0, 0x95, 0x48};
constexpr engine::Color3B kThisPieceColor{0xef, 0x9e, 0x01};
constexpr engine::Color3B kInactiveColor{0x87, 0x87, 0x87};

LayoutParams below(float gap) {
    return {.margin = {.top = gap * displayScale()}};
}

// Full width matters most for the rows, whose children share it out by weight.
LayoutParams wideBelow(float gap) {
    LayoutParams params = below(gap);
    params.width = LayoutParams::kMatchParent;
    return params;
}

} // namespace

// The column lets go of the old views first, while the context they were made with still holds its
// objects.
GoodsDetails::GoodsDetails(GameContext& lines, ViewGroup& column) : m_lines(lines), m_column(column) {
    column.removeAllChildren();
    lines.removeAllObjects();
}

// Items and sundries have separate record types, but both offer the name, color, requiredLevel and
// description read here. An empty career leaves its line out, as for sundries. The template may
// stay in this source file because nothing outside it can call a private method.
template <class Record>
void GoodsDetails::addStack(const Record& row, std::string_view career) const {
    addName(row.name, PropUtil::colorToColor3B(row.color));
    addText(fmt::format("{} {}", clientText(goods::kLevelText), row.requiredLevel), kLabelColor);
    if (!career.empty()) {
        addText(career, kLabelColor);
    }
    addMarkup(row.description, kDescriptionSize);
}

// Each table is searched only when the kind matches, and a missing row falls through the whole
// chain, so the column then stays empty.
void GoodsDetails::describe(E_PROPS_TYPE kind, int typeId) const {
    if (const auto* item = kind == kPropsItem ? findRow<CDatasetItemData>(typeId) : nullptr) {
        addStack(*item, PropUtil::careerToWord(item->career));
    } else if (const auto* sundry = kind == kPropsSundry ? findRow<CDatasetSundriesData>(typeId) : nullptr) {
        addStack(*sundry, {});
    } else if (const auto* equip = kind == kPropsEquip ? findRow<CDatasetEquipData>(typeId) : nullptr) {
        // Built from the table row and not from a piece the hero owns. It supplies the set data
        // and the ids of the set's other pieces to the methods below.
        const EquipmentGrid piece(equip_rules::plainPiece(*equip));
        addEquipBaseInfo(*equip, piece);
        addEquipBaseAtt(*equip);
        addEquipSetAtt(piece);
    }
}

void GoodsDetails::addEquipBaseInfo(const CDatasetEquipData& row, const EquipmentGrid& piece) const {
    addName(row.name, PropUtil::colorToColor3B(row.color));
    addText(
        fmt::format("{}  {} {}", PropUtil::careerToWord(row.career), clientText(goods::kLevelText), row.requiredLevel),
        kLabelColor);
    // A mark such as ||DAB790|| sets the color of the text after it: the quality word takes the
    // color from getColorStr, the equipment type takes DAB790.
    addMarkup(fmt::format("{}{}||DAB790|| {}", PropUtil::getColorStr(row.quality), PropUtil::qualityToWord(row.quality),
                          PropUtil::equipTypeToWord(row.slot, row.career)),
              kLargeSize);
    // Icon and name only; the buff's description comes with the set, at the end of the column.
    if (const auto* buff = EquipSetSection::buffOf(piece.m_pSetData)) {
        addBuff(*buff);
    }
}

void GoodsDetails::addEquipBaseAtt(const CDatasetEquipData& row) const {
    addHeading(clientText(kBaseAttributesText), AttributeList::kTitleColor);
    const auto values = row.attributes.values();
    // A value is paired with its type by index, so values() and kBaseAttributeTypes must keep the
    // same order. Attributes of 0 or less get no line.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] > 0) {
            addMarkup(fmt::format("{}{}   ||FFE673||{}", kAttributeNameMark, attributeName(kBaseAttributeTypes[i]),
                                  values[i]),
                      kLargeSize);
        }
    }
}

// Writes the set's name, its pieces, the bonuses of its tiers and its buff, in that order. A piece
// without a set adds nothing.
void GoodsDetails::addEquipSetAtt(const EquipmentGrid& piece) const {
    const CDatasetEquip_setData* set = piece.m_pSetData;
    if (!set) {
        return;
    }
    addHeading(set->name, AttributeList::kTitleColor);
    addSetPieces(piece);
    for (const EquipSetTier& tier : set->tiers) {
        // A tier that needs no pieces is an unused entry of the table and gets no heading.
        if (tier.piecesNeeded <= 0) {
            continue;
        }
        // With piecesNeeded 3 and m_setItemCount 6 the heading holds (3/6) between the two texts.
        // The tiers are drawn in the inactive color whatever the hero wears, since nothing here
        // looks at worn equipment.
        addHeading(fmt::format("{}({}/{}){}", clientText(kTierText), tier.piecesNeeded, piece.m_setItemCount,
                               clientText(kInactiveText)),
                   kInactiveColor);
        for (const auto& [type, value] : EquipSetSection::bonusesOf(tier)) {
            addMarkup(fmt::format("||878787||{}    {}", attributeName(type), value), kPlainSize);
        }
    }
    if (const auto* buff = EquipSetSection::buffOf(set)) {
        addBuff(*buff);
        addMarkup(buff->description, kPlainSize);
    }
}

// Lists the career's piece first and then the other ones, two to a row. Ids of 0 or less are
// dropped before the rows are laid out, so that they leave no gaps: five valid ids make rows of
// two, two and one.
void GoodsDetails::addSetPieces(const EquipmentGrid& piece) const {
    std::vector<int> typeIds{piece.m_careerItem};
    typeIds.insert(typeIds.end(), piece.m_setItems.begin(), piece.m_setItems.end());
    std::erase_if(typeIds, [](int typeId) { return typeId <= 0; });

    ViewGroup* row = nullptr;
    for (std::size_t i = 0; i < typeIds.size(); ++i) {
        // Index 0 is even, so a row exists before the first piece is added.
        if (i % 2 == 0) {
            row = addRow();
        }
        // The piece being described stands out among the others of its set.
        const auto color = typeIds[i] == piece.m_info.typeId ? kThisPieceColor : kInactiveColor;
        // Equal weights give two neighbours the same share of the row, however long their names
        // are.
        row->addChild(makeText(PropUtil::getPropName(kPropsEquip, typeIds[i]), kPieceSize, color),
                      LayoutParams{.weight = 1});
    }
}

void GoodsDetails::addBuff(const CDatasetBuff_triggerData& buff) const {
    auto* icon = new ImageView(&m_lines);
    icon->setImage(buff.icon, false);
    LayoutParams box{.margin = {.right = kSectionGap * displayScale()}};
    box.width = box.height = kBuffIconSize * displayScale();

    // The order of the children is their order in the row: the icon, its right margin, then the
    // name.
    ViewGroup* row = addRow();
    row->addChild(icon, box);
    row->addChild(makeText(buff.name, kPlainSize, kLabelColor));
}

// Comes first for each kind of prop, which is why the name has no gap above it while the later
// lines do.
void GoodsDetails::addName(std::string_view name, engine::Color3B color) const {
    m_column.addChild(makeText(name, kLargeSize, color));

    auto* divider = new View(&m_lines);
    divider->setBackground(kDivider, false);
    LayoutParams box = wideBelow(kLineGap);
    box.height = kDividerHeight * displayScale();
    m_column.addChild(divider, box);
}

void GoodsDetails::addHeading(std::string_view text, engine::Color3B color) const {
    m_column.addChild(makeText(text, kPlainSize, color), below(kSectionGap));
}

void GoodsDetails::addText(std::string_view text, engine::Color3B color) const {
    m_column.addChild(makeText(text, kPlainSize, color), below(kLineGap));
}

// Text with color marks needs a ColorTextView; the TextView from makeText has a single color for
// the whole line.
void GoodsDetails::addMarkup(std::string_view markup, float size) const {
    auto* line = new ColorTextView(&m_lines);
    line->setFontSize(size);
    line->setText(markup);
    m_column.addChild(line, wideBelow(kLineGap));
}

// The row joins the column while still empty, and the caller fills it through the returned
// pointer. It must not be added again.
ViewGroup* GoodsDetails::addRow() const {
    auto* row = new LinearLayout(&m_lines);
    row->setOrientation(LinearLayout::Orientation::Horizontal);
    m_column.addChild(row, wideBelow(kLineGap));
    return row;
}

// Makes the view without placing it: the caller has to add it to the column or to a row, and picks
// the layout there.
View* GoodsDetails::makeText(std::string_view text, float size, engine::Color3B color) const {
    auto* view = new TextView(&m_lines);
    view->setFontSize(size);
    view->setFontColor(color);
    view->setTextAlign(TextView::TextAlign::Left);
    view->setText(text);
    return view;
}
