/*
 * All ways of filling a cell end in draw(), which sets the icon, the frame and both corners and
 * takes away the earlier tap, so a recycled cell keeps nothing of its last prop. fill() looks up
 * the icon by kind and type id, and clears the cell when there is none. The show() overloads also
 * hand it an opener for the prop's card, which waits in m_showTips until tipsOnTap() attaches it
 * to the icon. Money and cleared cells have no opener and stay untouchable.
 */
#include "game/common/PropCell.h"

#include "app/ui/drawable/Drawable.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/TextView.h"
#include "game/tips/PropTips.h"
#include "logic/logicProp/PropUtil.h"
#include "net/records/ItemRecords.h"

#include <fmt/format.h>
#include <map>

namespace {

const std::map<EDT_ATTRIBUTE, std::string_view> kBigMoneyIcons = {
    {kAttrGold, "qmgui/icon/big_gold_icon.png"},       {kAttrDiamonds, "qmgui/icon/big_diamond_icon.png"},
    {kAttrExperience, "qmgui/icon/big_exp_icon.png"},  {kAttrGiftGold, "qmgui/icon/big_gift_icon.png"},
    {kAttrStamina, "qmgui/icon/big_stamina_icon.png"},
};

// In place, like all that a cell changes, so that filling one never lays the window out again.
void showIcon(ImageView* icon, std::string_view path, E_EQUIP_COLOR color) {
    if (!icon) {
        return;
    }
    PropUtil::colorToViewBg(icon, color);
    // Without a picture the frame is hidden as well, so that an empty cell does not look like a
    // prop of some grade.
    if (path.empty()) {
        icon->setImage(static_cast<Drawable*>(nullptr), false);
        icon->getBackground()->setVisible(false);
    } else {
        icon->setImage(path, false);
    }
}

void showCorner(TextView* corner, std::string_view text) {
    if (corner) {
        corner->setText(text, false);
    }
}

} // namespace

PropCell& PropCell::show(const PropStack& prop) {
    // The lambda holds its own copy of the prop, as those of the overloads below do, so the card
    // can still open after the caller's record is gone.
    return fill(prop, 0, [prop] { PropTips::show(prop); });
}

PropCell& PropCell::show(const EquipSaveInfo& piece) {
    // A piece of equipment always counts as 1, which leaves the count corner blank; the other
    // corner shows its level, such as +7, and stays blank at 0.
    return fill({kPropsEquip, piece.typeId, 1}, piece.attribute.intensifyLevel(), [piece] { PropTips::show(piece); });
}

PropCell& PropCell::show(const ItemSaveInfo& stack) {
    return fill({kPropsItem, stack.typeId, stack.count}, 0, [stack] { PropTips::show(stack); });
}

PropCell& PropCell::show(const SundriesSaveInfo& stack) {
    return fill({kPropsSundry, stack.typeId, stack.count}, 0, [stack] { PropTips::show(stack); });
}

PropCell& PropCell::showMoney(EDT_ATTRIBUTE money, std::int64_t amount) {
    return draw(bigMoneyIcon(money), kGradeWhite, amount, 0);
}

PropCell& PropCell::clear() {
    return draw({}, kGradeNone, 0, 0);
}

PropCell& PropCell::fill(const PropStack& prop, int intensifyLevel, std::function<void()> showTips) {
    const std::string icon = PropUtil::getPropIconPath(prop.kind, prop.typeId);
    if (icon.empty()) {
        return clear();
    }
    draw(icon, PropUtil::getPropColor(prop.kind, prop.typeId), prop.count, intensifyLevel);
    // This has to follow draw(), which empties m_showTips; set earlier, the opener would be lost
    // and the cell would take no taps.
    m_showTips = std::move(showTips);
    return *this;
}

PropCell& PropCell::draw(std::string_view iconPath, E_EQUIP_COLOR color, std::int64_t count, int intensifyLevel) {
    auto* icon = m_cell.get<ImageView>(kIcon);
    showIcon(icon, iconPath, color);
    showCorner(m_cell.get<TextView>(kCount), count > 1 ? shortCount(count) : "");
    showCorner(m_cell.get<TextView>(kIntensifyLevel), intensifyLevel > 0 ? fmt::format("+{}", intensifyLevel) : "");
    // A recycled cell must not open the card of what it showed before.
    if (icon) {
        icon->setClickable(false);
        icon->setTouchable(false);
    }
    m_showTips = nullptr;
    return *this;
}

void PropCell::tipsOnTap() {
    // An empty m_showTips means that money or nothing is shown. The icon is then left as draw()
    // set it, without touches.
    if (View* icon = m_showTips ? m_cell.get(kIcon) : nullptr) {
        m_cell.onTap(kIcon, m_showTips);
        icon->setClickable(true);
        icon->setTouchable(true);
    }
}

void showPropIcon(Views views, int imageId, E_PROPS_TYPE kind, int typeId) {
    // This is the same path as for a cell, so a prop without an icon also loses its frame here.
    showIcon(views.get<ImageView>(imageId), PropUtil::getPropIconPath(kind, typeId),
             PropUtil::getPropColor(kind, typeId));
}

void showPropName(Views views, int textId, E_PROPS_TYPE kind, int typeId) {
    views.setText(textId, PropUtil::getPropName(kind, typeId));
    views.setTextColor(textId, PropUtil::colorToColor3B(PropUtil::getPropColor(kind, typeId)));
}

std::string_view bigMoneyIcon(EDT_ATTRIBUTE money) {
    const auto icon = kBigMoneyIcons.find(money);
    // The map holds views of string literals, so the returned view stays valid for as long as the
    // program runs.
    return icon != kBigMoneyIcons.end() ? icon->second : std::string_view();
}

std::string shortCount(std::int64_t count) {
    constexpr std::int64_t kThousand = 1000;
    constexpr std::int64_t kMillion = kThousand * kThousand;
    // Thousands start at 100000 and millions at ten million, and the division drops the rest:
    // 99999 stays whole, 129999 gives 129K, 9999999 gives 9999K and 12900000 gives 12M.
    if (count < 100 * kThousand) {
        return std::to_string(count);
    }
    return count < 10 * kMillion ? fmt::format("{}K", count / kThousand) : fmt::format("{}M", count / kMillion);
}
