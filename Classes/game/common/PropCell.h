// A prop as every window shows it: its icon in the frame of its grade, its count, and its card on a tap. This is a
// handle on one copy of the stub "layout/stub/prop_cell.xml" and keeps nothing, so make one where it is needed:
//
//     PropCell(row.child(kPrize)).show({kPropsItem, itemId, 3}).tipsOnTap();
#pragma once

#include "data/EquipEnums.h"
#include "data/records/CommonRecords.h"
#include "game/common/Views.h"
#include "net/Codes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct EquipSaveInfo;
struct ItemSaveInfo;
struct SundriesSaveInfo;

class PropCell {
public:
    enum ViewId { kIcon = 900001, kCount = 900002, kIntensifyLevel = 900003 };

    static constexpr std::string_view kLayout = "layout/stub/prop_cell.xml";

    explicit PropCell(Views cell) : m_cell(cell) {}

    // Each sets all that the cell shows. A count of 1 is left out, and a prop without a row leaves the cell empty.
    PropCell& show(const PropStack& prop);
    PropCell& show(const EquipSaveInfo& piece);
    PropCell& show(const ItemSaveInfo& stack);
    PropCell& show(const SundriesSaveInfo& stack);
    // Gold, diamonds, vouchers, stamina or experience.
    PropCell& showMoney(EDT_ATTRIBUTE money, std::int64_t amount);
    PropCell& clear();

    // After one of the above: a tap opens the card of what it showed. A cell without this takes no touches, so that
    // its list or grid gets them.
    void tipsOnTap();

private:
    PropCell& fill(const PropStack& prop, int intensifyLevel, std::function<void()> showTips);
    PropCell& draw(std::string_view iconPath, E_EQUIP_COLOR color, std::int64_t count, int intensifyLevel);

    Views m_cell;
    std::function<void()> m_showTips;
};

// For a layout with views of its own: the icon and the frame on one ImageView, and the name in its colour on a
// TextView.
void showPropIcon(Views views, int imageId, E_PROPS_TYPE kind, int typeId);
void showPropName(Views views, int textId, E_PROPS_TYPE kind, int typeId);

// Empty for an attribute that has no such picture.
std::string_view bigMoneyIcon(EDT_ATTRIBUTE money);
// "99999", "120K", "30M": short enough for a cell's corner.
std::string shortCount(std::int64_t count);
