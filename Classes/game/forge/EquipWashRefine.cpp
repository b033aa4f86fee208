/*
 * Rerolls a piece's extra attributes for gold or diamonds. A wash sends a request through
 * LogicProp, the offered values come back by event into m_rolled, and they stand beside the
 * present ones until the player keeps or drops them. m_pending is set when the request goes out
 * and cleared once the changed piece has been reloaded; it decides what is drawn and whether
 * closing asks first. The locks feed the request, the price and the currency shown.
 */
#include "game/forge/EquipWashRefine.h"

#include "data/EquipRules.h"
#include "data/records/ForgeRecords.h"
#include "game/backpack/PropDisplay.h"
#include "game/backpack/checkitem/EquipView.h"
#include "game/common/AttributeList.h"
#include "game/common/PriceCheck.h"
#include "game/forge/ForgeDisplay.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>
#include <tuple>
#include <utility>

namespace {

constexpr int kLayout = 10000025;
enum TextId { kSpendDiamondsText = 50164, kDropRollText = 50165, kLockedText = 50166 };

constexpr std::string_view kGoldIcon = "qmgui/icon/02.png";
constexpr std::string_view kDiamondIcon = "qmgui/icon/01.png";

const ModuleRegistration<EquipWashRefine> registration(MODULE_WASH_REFINE);

int valueOf(const AttrTypeValueSSB& line) {
    return static_cast<int>(line.value.get());
}

std::string getAttTypeStr(EDT_ATTRIBUTE type) {
    // A type that has no name falls back to the name of kAttrMaxHp.
    const std::string name = attributeName(type);
    return name.empty() ? attributeName(kAttrMaxHp) : name;
}

// The value in the colour of its band, and below it the range that it can roll.
std::string describe(const AttrTypeValueSSB& line, int equipLevel, std::string_view rangeMark) {
    // Without a row for this level and type there is no range to show, so the whole text stays
    // empty.
    const CDatasetAddition_attributeData* row = PropUtil::getAddAttData(equipLevel, line.type.get());
    if (!row) {
        return {};
    }
    // The range runs from the first band's min to the last band's max, so the bands must be in
    // rising order. With bands 1 to 5 and 6 to 10, a value of 7 reads "7" above "(1~10)". The
    // doubled braces leave a literal {br} in the text.
    return fmt::format("{}{}: {}{{br}}{}({}~{})", bandMark(*row, valueOf(line)), getAttTypeStr(line.type.get()),
                       valueOf(line), rangeMark, row->bands.front().min, row->bands.back().max);
}

int fightOf(std::span<const AttrTypeValueSSB> lines) {
    BaseAttributes sums;
    for (const AttrTypeValueSSB& line : lines) {
        equip_rules::addAttribute(sums, line.type.get(), valueOf(line));
    }
    // std::apply spreads the sums into separate arguments, so their number and order must match
    // the parameters of calculateAttFight.
    return std::apply(PropUtil::calculateAttFight, sums.values());
}

} // namespace

EquipWashRefine::EquipWashRefine() : GameWindow(kLayout, kBackKeyCloses) {
    onTap(kClose, [this] { closeOrAsk(); });
    onTap(kWash, [this] { wash(); });
    onTap(kKeep, [] { LogicProp::getSingleton()->reqEquipRefineConfirm(true); });
    for (std::size_t line = 0; line < m_locks.size(); ++line) {
        onTap(kFirstLock + static_cast<int>(line), [this, line] { toggleLock(line); });
    }
    subscribe(LogicProp::getSingleton(), LogicProp::kEquipsChanged, [this] { onEquipsChanged(); });
    subscribe(LogicProp::getSingleton(), LogicProp::kRefineOffered, [this](const EquipAddAttArgs& roll) {
        m_rolled = roll.info;
        showAll();
    });
}

EquipWashRefine::~EquipWashRefine() = default;

void EquipWashRefine::setEquipGrid(const EquipmentGrid& piece) {
    m_grid = piece;
    if (!m_card) {
        m_card = addEquipCard(*this, kCardHolder, piece.m_info);
        showAll();
    }
}

bool EquipWashRefine::onBackKeyClose() {
    // The back key takes the close button's path, so a pending roll is asked about here too.
    closeOrAsk();
    return true;
}

// A span owns nothing, so don't keep one across an assignment to m_grid.
std::span<const AttrTypeValueSSB> EquipWashRefine::lines() const {
    return equip_rules::extraAttributes(m_grid.m_info.attribute);
}

void EquipWashRefine::showAll() {
    // The steps below read m_pBase, which needs a valid grid.
    if (!m_grid.m_bValid) {
        return;
    }
    setNumber(kFightPower, PropUtil::calculateEquipFight(m_grid));
    for (std::size_t line = 0; line < m_locks.size(); ++line) {
        showLine(line);
    }
    updateCost();
    setVisible(kKeep, m_pending);
    setVisible(kIdleNote, !m_pending);
    updateFight();
}

void EquipWashRefine::showLine(std::size_t line) const {
    const int level = m_grid.m_pBase->requiredLevel;
    const bool exists = line < lines().size();
    std::string rolled;
    if (exists && m_pending) {
        // A locked line shows the locked text in place of a rolled value.
        rolled = m_locks[line] ? clientText(kLockedText) : describe(m_rolled.attributes[line], level, "");
    }
    const int offset = static_cast<int>(line);
    setText(kFirstValue + offset, exists ? describe(lines()[line], level, "||FFFFFF||") : "");
    setText(kFirstRolled + offset, rolled);
    setVisible(kFirstLock + offset, exists);
}

// Without prices m_cost keeps its last value. With no lock the gold amount is shown, with one or
// more the diamond amount.
void EquipWashRefine::updateCost() {
    const auto* prices = m_grid.m_bValid ? PropUtil::getAddValueData(m_grid.m_pBase->requiredLevel) : nullptr;
    if (prices) {
        m_cost = forge_rules::washPrice(*prices, *m_grid.m_pBase, static_cast<int>(m_locks.count()));
        setImage(kCostIcon, m_locks.any() ? kDiamondIcon : kGoldIcon);
        setNumber(kCostAmount, m_locks.any() ? m_cost.diamonds : m_cost.gold);
    }
}

void EquipWashRefine::updateFight() const {
    setVisible(kFightArrow, m_pending);
    setVisible(kFightChange, m_pending);
    if (m_pending) {
        // The roll's array has a fixed capacity, so it is cut to the piece's own number of lines.
        // A roll worth 120 against a present 100 gives a change of 20.
        const int change = fightOf(std::span(m_rolled.attributes).first(lines().size())) - fightOf(lines());
        showFightComparison(*this, kFightArrow, kFightChange, change);
    }
}

void EquipWashRefine::toggleLock(std::size_t line) {
    m_locks.flip(line);
    setSelected(kFirstLock + static_cast<int>(line), m_locks[line]);
    // With every line locked there is nothing left to roll: on a piece of three lines, the third
    // lock disables the button.
    setEnabled(kWash, m_locks.count() != lines().size());
    updateCost();
}

void EquipWashRefine::wash() {
    if (!m_grid.m_bValid || !checkDiamonds(m_cost.diamonds) || !checkGold(m_cost.gold)) {
        return;
    }
    // The question comes up once per window. A wash without diamonds stops at the first test and
    // so doesn't use it up.
    if (m_cost.diamonds > 0 && std::exchange(m_askOnce, false)) {
        ask({.message = clientText(kSpendDiamondsText, m_cost.diamonds),
             .right = {{.action = [this] { sendWash(); }, .green = true}}});
    } else {
        sendWash();
    }
}

void EquipWashRefine::sendWash() {
    setEnabled(kWash, true);
    m_pending = true;
    // The request takes the lines to roll, the opposite of the locks: with just the first locked
    // it gets false, true, true.
    LogicProp::getSingleton()->reqEquipRefine(m_grid.m_info.uid, !m_locks[0], !m_locks[1], !m_locks[2]);
}

void EquipWashRefine::closeOrAsk() {
    if (!m_pending) {
        return close();
    }
    confirm(clientText(kDropRollText), [this] {
        LogicProp::getSingleton()->reqEquipRefineConfirm(false);
        close();
    });
}

void EquipWashRefine::onEquipsChanged() {
    // The reload must come first, as showAll draws from m_grid. The locks outlast the reset, so
    // the next price counts them again.
    if (m_grid.m_bValid && reloadPiece(m_grid)) {
        m_card->updateView(m_grid);
        m_rolled = {};
        m_pending = false;
        m_cost = {};
        showAll();
    }
}
