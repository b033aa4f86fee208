/*
 * Draws the card of one piece of equipment from its own copy of the record, and plays forging
 * effects on it. The base class calls bind once and then fill when the views are made; each later
 * refresh runs fill alone, which drops the old attribute lines and draws all sections again from
 * m_grid. The play methods leave m_grid untouched, so new values appear only through
 * updateSaveInfo or updateView. Icon and star effects report their end to onActionOver, which
 * passes it on as a global event.
 */
#include "game/backpack/checkitem/EquipView.h"

#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/LinearLayout.h"
#include "app/ui/widget/ScrollView.h"
#include "battle/action/AnimAction.h"
#include "data/EquipRules.h"
#include "data/records/ForgeRecords.h"
#include "engine/action/Actions.h"
#include "game/backpack/PropDisplay.h"
#include "game/backpack/checkitem/EquipSetSection.h"
#include "game/common/AttributeList.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <string>

namespace {

constexpr int kLayout = 10000024;

// The set's views are those of EquipSetSection.
enum ViewId {
    kName = 1001,
    kFightPower = 1002,
    kComparisonArrow = 1003,
    kFightDifference = 1004,
    kWornState = 1005,
    kCareer = 1006,
    kLevel = 1007,
    kQuality = 1008,
    kIcon = 1010,
    kGemHoles = 1011,
    kDetails = 1012,
    kStarRow = 1013,
    kStarName = 1014,
    kFirstStar = 1015,
    kBaseList = 1022,
    kStarList = 1023,
    kExtraList = 1024,
    kGemList = 1025,
    kDescription = 1026,
    kPrice = 1027,
    kBinding = 1028,
    kHotMark = 1029,
    kNewMark = 1030,
    kFlyingStars = 1031,
    kNote = 1032,
    kWornMark = 1033,
    kIconEffect = 1034,
    kFrame = 1035,
    kFocusMark = 1036,
    kEmptyArea = 1050,
    kScrollBody = 1053,
};

enum TextId {
    kWornText = 50001,
    kNotWornText = 50002,
    kBaseTitleText = 50005,
    kExtraTitleText = 50014,
    kStarTitleText = 50045,
    kGemTitleText = 50094,
};

// Failure, with the value 2, plays effect 500004.
constexpr int kIconEffectBase = 500002; // plus an IconEffect
constexpr int kStarLitEffect = 500036;

// Stars come in four tiers of seven, which have the colours of the four grades.
constexpr int kStarsPerTier = 7;
// Four tiers of seven stars. It also bounds the levels for which playRiseStarEffect plays
// anything.
constexpr int kTopStarLevel = 28;
// Unlit and flying stars share the picture numbers with the tiers: 0 and 5 lie on either side of
// tiers 1 to 4.
constexpr int kUnlitStar = 0;
constexpr int kFlyingStar = 5;

constexpr float kStarFlightSeconds = 1;
constexpr float kStarFlightEase = 2;
constexpr float kStarFlightSwing = 15; // for each star further from home
constexpr float kFullTurn = 360;

std::string starPicture(int look) {
    return fmt::format("qmgui/icon/icon_star_{}.png", look);
}

// From 1; 0 for a count that belongs to no tier.
int tierOf(int stars) {
    // Subtracting 1 first keeps a full tier in its own tier: 7 gives 1, 8 gives 2 and 28 gives 4,
    // while 0 and 29 give 0.
    return stars >= 1 && stars <= kTopStarLevel ? (stars - 1) / kStarsPerTier + 1 : 0;
}

int starsWithinTier(int stars) {
    // Runs from 1 to 7, so 7 gives 7, 8 gives 1 and 10 gives 3; a count without a tier gives 0.
    return tierOf(stars) > 0 ? (stars - 1) % kStarsPerTier + 1 : 0;
}

// Calls `visit(name, value)` for each base attribute that the piece has.
template <class Visit>
void forEachBaseAttribute(const CDatasetEquipData& row, Visit visit) {
    // Values and kBaseAttributeTypes are matched by index, so the two must stay in the same order.
    const auto values = row.attributes.values();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] > 0) {
            visit(attributeName(kBaseAttributeTypes[i]), values[i]);
        }
    }
}

// The colour of the grade in whose band the value lies.
std::string markOfExtra(int equipLevel, const AttrTypeValueSSB& extra) {
    const CDatasetAddition_attributeData* row = PropUtil::getAddAttData(equipLevel, extra.type.get());
    // Without a row of bands for this level and type, the line gets the ordinary mark of attribute
    // names.
    return row ? bandMark(*row, extra.value) : std::string(kAttributeNameMark);
}

// The worn piece whose place this one could take, or null.
const EquipmentGrid* wornRivalOf(const EquipmentGrid& piece) {
    const EquipmentGrid* worn = LogicProp::getSingleton()->getWornEquip(piece.m_pBase->slot);
    // The piece itself is ruled out by its uid, since a worn piece would otherwise be compared
    // with itself. A worn piece of another career is no rival either.
    const bool comparable =
        worn && worn->m_info.uid != piece.m_info.uid && worn->m_pBase->career == piece.m_pBase->career;
    return comparable ? worn : nullptr;
}

} // namespace

EquipView::EquipView(const EquipSaveInfo& info) : PropCard({kLayout, kHotMark, kNewMark, kFrame}), m_grid(info) {}

// The whole grid is rebuilt, not just its info, so that the data it looks up belongs to the new
// record. Before the views exist nothing is drawn, and the first getViewGroup uses the new grid.
void EquipView::updateSaveInfo(const EquipSaveInfo& info) {
    m_grid = EquipmentGrid(info);
    refresh();
}

void EquipView::setIsFocus(bool focused) {
    if (root()) {
        setVisible(kFocusMark, focused);
    }
}

// Nothing in this class hides the note again, and a refresh leaves its text alone.
void EquipView::setNoteText(std::string_view text) {
    if (root()) {
        setVisible(kNote, true);
        setText(kNote, text);
    }
}

LinearLayout* EquipView::getEmptyArea() {
    auto* area = root() ? get<LinearLayout>(kEmptyArea) : nullptr;
    if (area) {
        // The details stay hidden from here on; a refresh still fills them but does not show them.
        // Calling again removes the views that the owner added before.
        setVisible(kDetails, false);
        area->removeAllChildren();
        area->setVisible(true, true);
    }
    return area;
}

void EquipView::bind() {
    onTap(EquipSetSection::kSetLink, [this] { scrollTo(EquipSetSection::kSetArea); });
    onTap(EquipSetSection::kBuffLink, [this] { scrollTo(EquipSetSection::kBuffArea); });
}

void EquipView::scrollTo(int sectionId) const {
    auto* body = get<ScrollView>(kScrollBody);
    const View* first = get(kBaseList);
    const View* section = get(sectionId);
    if (body && first && section) {
        // The depth is the distance between the upper edges of the base list and the section, each
        // edge being y plus height. With edges at 1000 and 600 and a body 500 high, the position
        // is 500 + 400 = 900.
        const float depth = first->getY() + first->getHeight() - section->getY() - section->getHeight();
        body->setScrollPosition(body->getHeight() + depth);
    }
}

// Filling

void EquipView::fill() {
    // The sections read m_pBase without a check, so an invalid grid has to stop here. The views
    // then keep what they showed before.
    if (!m_grid.m_bValid) {
        return;
    }
    // Has to come before the sections, which put their new lines into m_lines; later it would
    // remove those as well.
    m_lines.removeAllObjects();
    showBaseInfo();
    showName();
    showBaseAttributes();
    showStars();
    showExtraAttributes();
    showGems();
    showFightPower();
    EquipSetSection::show(*this, m_grid, &m_lines);
}

AttributeList EquipView::emptyList(int id) {
    return {&m_lines, get<ViewGroup>(id)};
}

void EquipView::showBaseInfo() const {
    const CDatasetEquipData& row = *m_grid.m_pBase;
    const EquipSaveInfo& info = m_grid.m_info;
    const bool worn = m_grid.isWorn();
    setText(kWornState, clientText(worn ? kWornText : kNotWornText));
    setVisible(kWornMark, worn);
    showCareer(kCareer, row.career);
    showRequiredLevel(kLevel, row.requiredLevel);
    setText(kQuality, PropUtil::qualityToWord(row.quality));
    setTextColor(kQuality, PropUtil::qualityToColor3B(row.quality));
    showFramedIcon(*this, kIcon, row.color, m_grid.iconPath());
    showGemHoles(*this, kGemHoles, &info);
    setText(kDescription, row.description);
    // The binding is written only together with a price, so a piece without a sell price leaves
    // both views as they were.
    if (EquipPrice price; PropUtil::getEquipSellPrice(info, price)) {
        setNumber(kPrice, price.m_gold);
        showBinding(kBinding, info.bound != 0);
    }
}

void EquipView::showName() const {
    const CDatasetEquipData& row = *m_grid.m_pBase;
    const int level = m_grid.m_info.attribute.intensifyLevel();
    // Level 0 shows the bare name, level 5 adds " + 5".
    setText(kName, level > 0 ? fmt::format("{} + {}", row.name, level) : row.name);
    setTextColor(kName, PropUtil::colorToColor3B(row.color));
}

void EquipView::showBaseAttributes() {
    const CDatasetEquipData& row = *m_grid.m_pBase;
    const int code = m_grid.m_info.attribute.intensifyCode;
    // A piece without an intensify code is looked up by its code for level 0. If no row is found,
    // the gain is 0 and the base values stand alone.
    const auto* intensified = findRow<CDatasetUpgradeData>(code > 0 ? code : m_grid.forgeCode(0));

    const AttributeList list = emptyList(kBaseList);
    list.addTitle(clientText(kBaseTitleText));
    forEachBaseAttribute(row, [&](std::string_view name, int value) {
        const int gain = intensified ? intensified->gainOn(value) : 0;
        // A value of 120 with a gain of 30 shows the usual line followed by a green + 30; a gain
        // of 0 adds nothing.
        list.addLine(attributeLine(name, value) + (gain > 0 ? fmt::format("||02C037||    + {}", gain) : ""));
    });
}

void EquipView::showStars() {
    const CDatasetEquipData& row = *m_grid.m_pBase;
    const EquipAttribute& forged = m_grid.m_info.attribute;
    // From the top level upwards, the row is that of level 28 and not that of the stored code.
    const int code = forged.starLevel() < kTopStarLevel ? forged.starCode.get() : m_grid.forgeCode(kTopStarLevel);
    const auto* stars = m_grid.canBearStars() ? findRow<CDatasetStar_levelupData>(code) : nullptr;
    setVisible(kStarRow, stars != nullptr);
    if (!stars) {
        return;
    }
    setText(kStarName, stars->name);
    // The row's flatBonus serves as the star count. A value of 10 gives the colour of tier 2 and
    // three lit stars.
    setTextColor(kStarName, PropUtil::colorToColor3B(static_cast<E_EQUIP_COLOR>(tierOf(stars->flatBonus))));
    drawStars(stars->flatBonus);

    // A piece that can bear stars but has none yet still shows its star row, but gets no list of
    // star bonuses.
    if (forged.starLevel() > 0) {
        const AttributeList list = emptyList(kStarList);
        list.addTitle(clientText(kStarTitleText));
        forEachBaseAttribute(
            row, [&](std::string_view name, int value) { list.addLine(attributeLine(name, stars->gainOn(value))); });
    }
}

void EquipView::drawStars(int count) const {
    for (int i = 0; i < kStarsPerTier; ++i) {
        if (View* star = get(kFirstStar + i)) {
            // For a count of 10 the first three stars get the picture of tier 2 and the other four
            // the unlit one. A count of 0 leaves all seven unlit.
            star->setBackground(starPicture(i < starsWithinTier(count) ? tierOf(count) : kUnlitStar), false);
        }
    }
}

void EquipView::showExtraAttributes() {
    const AttributeList list = emptyList(kExtraList);
    const auto extras = equip_rules::extraAttributes(m_grid.m_info.attribute);
    if (!extras.empty()) {
        list.addTitle(clientText(kExtraTitleText));
    }
    for (const AttrTypeValueSSB& extra : extras) {
        // Extras without a positive value get no line.
        if (extra.value > 0) {
            list.addLine(fmt::format("{}{}    {}", markOfExtra(m_grid.m_pBase->requiredLevel, extra),
                                     attributeName(extra.type.get()), extra.value.get()));
        }
    }
}

void EquipView::showGems() {
    const AttributeList list = emptyList(kGemList);
    const EquipAttribute& forged = m_grid.m_info.attribute;
    if (m_grid.hasGem()) {
        list.addTitle(clientText(kGemTitleText));
    }
    for (const int gemId : forged.gamData) {
        // Skips empty holes, and gem ids that have no row.
        if (const auto* gem = gemId > 0 ? findRow<CDatasetSundriesData>(gemId) : nullptr) {
            list.addGem(*gem);
        }
    }
}

void EquipView::showFightPower() const {
    const int fight = PropUtil::calculateEquipFight(m_grid);
    const EquipmentGrid* rival = m_compareFight ? wornRivalOf(m_grid) : nullptr;
    // Positive when this piece is the stronger one: 1200 against a worn 1000 gives 200. Without a
    // rival, or with comparison turned off, the arrow and difference are hidden.
    const int difference = rival ? fight - PropUtil::calculateEquipFight(*rival) : 0;
    setNumber(kFightPower, fight);
    setVisible(kComparisonArrow, rival != nullptr);
    setVisible(kFightDifference, rival != nullptr);
    showFightComparison(*this, kComparisonArrow, kFightDifference, difference);
}

// The outcome of a forging

void EquipView::playUpgradeEffect(IconEffect effect) {
    // Without views no effect starts, so no kCardEffectEnded follows either.
    if (root()) {
        playEffect(kIconEffect, kIconEffectBase + static_cast<int>(effect));
    }
}

void EquipView::playRiseStarEffect(IconEffect effect, int starCode) {
    const int level = starCode % EquipAttribute::kLevelsPerCode;
    if (!root() || level > kTopStarLevel) {
        return;
    }
    if (effect != IconEffect::Success) {
        playUpgradeEffect(effect);
    } else if (level > 1 && starsWithinTier(level) == 1) {
        flyStarsHome();
    } else {
        // Maps the level to its star's offset: level 10 gives (10 + 6) % 7 = 2, the third star,
        // and level 7 gives 6, the last.
        playEffect(kFirstStar + (level + kStarsPerTier - 1) % kStarsPerTier, kStarLitEffect);
    }
}

void EquipView::playEffect(int viewId, int effectId) {
    if (View* view = get(viewId)) {
        const AnimAction::Ptr effect = AnimAction::createByEffectID(effectId);
        // The card listens to the effect, which is how its end reaches onActionOver.
        effect->setListener(this);
        view->stopAllEffects();
        view->runEffect(effect);
    }
}

// The seven stars of a finished tier gather in the first star of the next.
void EquipView::flyStarsHome() {
    auto* layer = get<ViewGroup>(kFlyingStars);
    const View* home = get(kFirstStar);
    if (!layer || !home) {
        return;
    }
    // Puts out the real stars, so that the flying copies stand in for them.
    drawStars(0);
    for (int i = 0; i < kStarsPerTier; ++i) {
        if (const View* star = get(kFirstStar + i)) {
            auto* copy = new ImageView(this);
            copy->setId(star->getId());
            copy->setBackground(starPicture(kFlyingStar), true);
            // The star's own layout parameters place the copy where that star sits. The copy is
            // made in this card's context, and flyStar removes it from there on arrival.
            layer->addChild(copy, star->getLayoutParams());
            flyStar(*copy, i, home->getX() - star->getX());
        }
    }
    if (GameScene* scene = GameSceneManager::getInstance()->getRunningScene()) {
        // Lays out the new copies at once instead of leaving them without a position as their
        // flight begins.
        scene->instantLayout();
    }
}

void EquipView::flyStar(View& copy, int index, float distance) {
    using namespace engine;
    // Stars swing to alternate sides, and wider the further they start from home: indexes 0 to 6
    // give 0, -15, 30, -45, 60, -75 and 90.
    const float swing = kStarFlightSwing * static_cast<float>(index % 2 == 0 ? index : -index);
    const Bezier path{.control1 = {}, .control2 = {0, swing}, .end = {distance, 0}};
    const auto arrive = [this, &copy, index] {
        // All copies fly equally long, but only the last one starts the star effect, so the flight
        // as a whole ends with one effect and one event.
        if (index == kStarsPerTier - 1) {
            playEffect(kFirstStar, kStarLitEffect);
        }
        removeObject(&copy);
    };
    // The turn and the flight run side by side for one second; the arrival must wait for both, as
    // it removes the copy.
    copy.runAction(sequence(
        spawn(rotateBy(kStarFlightSeconds, kFullTurn), easeIn(bezierBy(kStarFlightSeconds, path), kStarFlightEase)),
        call(arrive)));
}

void EquipView::onActionOver(BattleAction* /*action*/) {
    GlobalEventSet::getSingleton()->fireEvent(GlobalEventSet::kCardEffectEnded);
}
