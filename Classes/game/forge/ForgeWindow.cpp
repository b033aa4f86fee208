/*
 * Runs the forging shared by the windows derived from it. A tap starts a run of one or ten
 * attempts; each attempt is checked against level and price, then sent through the subclass's
 * request. The answer reloads the piece and plays the outcome on the card, and the end of that
 * effect redraws the window and sends the next attempt. m_attemptsLeft carries the run between
 * these events, and the buttons stay disabled while an attempt is under way.
 */
#include "game/forge/ForgeWindow.h"

#include "app/ui/widget/LinearLayout.h"
#include "app/ui/widget/TextView.h"
#include "data/EquipPrice.h"
#include "data/EquipRules.h"
#include "data/ForgeRules.h"
#include "data/records/ForgeRecords.h"
#include "engine/action/Actions.h"
#include "game/common/AttributeList.h"
#include "game/common/PriceCheck.h"
#include "game/forge/ForgeDisplay.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "net/messages/ItemMessages.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"

#include <cmath>
#include <fmt/format.h>
#include <map>
#include <utility>

namespace {

enum TextId { kCurrentLevelText = 50034, kNextLevelText = 50035, kTopLevelText = 50036, kOwnedText = 50134 };
enum TipId { kTopLevelTip = 115, kNoMaterialsTip = 131 };
enum SoundId { kSuccessSound = 61, kFailureSound = 62 };

constexpr int kLongRun = 10;
// Odds are stored in tenths of a percent: 125 means 12.5%.
constexpr int kOddsPerPercent = 10;

constexpr engine::Color3B kBlinkColor{182, 6, 6};
constexpr engine::Color3B kEnoughColor{0, 0xff, 0};
constexpr float kTintSeconds = 0.2f;
constexpr int kBlinks = 2;
constexpr int kWarningBlinks = 3;

// A result that isn't listed here plays no effect, so no end of an effect would follow to carry
// the run on; eventIntensifyR ends the run itself.
const std::map<int, EquipView::IconEffect> kOutcomes = {
    {kResultOk, EquipView::IconEffect::Success},
    {kResultForgeLevelKept, EquipView::IconEffect::Failure},
    {kResultForgeLevelLost, EquipView::IconEffect::Downgrade},
};

int ownedOf(int sundryId) {
    return LogicProp::getSingleton()->getCountByTypeid(kPropsSundry, sundryId, false);
}

// A view's own node has no colour to show, so this tints the label inside it.
engine::ActionPtr tintLabel(engine::Color3B from, engine::Color3B to) {
    return engine::tween(kTintSeconds, [from, to](engine::Node& node, float progress) {
        // The mix is done in floats and cut to a byte at the end: halfway from 255 to 182 is
        // 218.5, which becomes 218.
        const auto mix = [progress](float a, float b) { return static_cast<std::uint8_t>(std::lerp(a, b, progress)); };
        for (const auto& child : node.getChildren()) {
            if (auto* label = dynamic_cast<engine::Colorable*>(child.get())) {
                label->setColor({mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)});
            }
        }
    });
}

void showBlinkingAmount(Views cost, int amount, int blinks, engine::Color3B rest) {
    cost.setNumber(ForgeWindow::kCostAmount, amount);
    cost.setTextColor(ForgeWindow::kCostAmount, rest);
    if (View* text = cost.get(ForgeWindow::kCostAmount)) {
        // An earlier blink must stop first, or two actions would set the label's colour at once.
        // One blink is two tints of 0.2 seconds, so two blinks take 0.8 seconds and three take
        // 1.2.
        text->stopAllActions();
        text->runAction(
            engine::repeat(engine::sequence(tintLabel(rest, kBlinkColor), tintLabel(kBlinkColor, rest)), blinks));
    }
}

} // namespace

ForgeWindow::ForgeWindow(const Style& style) : GameWindow(style.layout, kBackKeyCloses), m_style(style) {
    closeOnTap(kClose);
    onTap(kOnce, [this] { startRun(1); });
    onTap(kTenTimes, [this] { startRun(kLongRun); });
    subscribe(LogicProp::getSingleton(), LogicProp::kForgeAnswered,
              [this](const INTArgs& result) { eventIntensifyR(result.value); });
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kCardEffectEnded, [this] { onEffectEnded(); });
}

void ForgeWindow::setEquipGrid(const EquipmentGrid& piece) {
    m_grid = piece;
    if (!m_card) {
        m_card = addEquipCard(*this, kCardHolder, piece.m_info);
        initView();
        updateWarmTips();
    }
}

bool ForgeWindow::isAtTop() const {
    // It is the next code that is tested. If kLevelsPerCode were 100 and the top level 12, code
    // 311 would give 12 and could still rise, 312 would give 13 and be at the top, and 399 would
    // wrap to 0 and count as below the first level.
    return (code() + 1) % EquipAttribute::kLevelsPerCode > m_style.topLevel;
}

// Showing

void ForgeWindow::initView() {
    const AttributeList list(&m_lines, m_card->getEmptyArea());
    // The old lines go before new ones are added, since this runs again after each outcome.
    m_lines.removeAllObjects();
    if (!m_grid.m_bValid) {
        return;
    }
    const ForgeLevelRow* current = findLevel(code());
    // A code whose remainder lies past the top level stands for no level reached, so the current
    // section is left out.
    if (current && code() % EquipAttribute::kLevelsPerCode <= m_style.topLevel) {
        list.addTitle(clientText(kCurrentLevelText));
        addGains(list, *current);
    }
    list.addTitle(clientText(kNextLevelText));
    if (isAtTop()) {
        list.addTitle(clientText(kTopLevelText), engine::kWhite, m_style.topLevelFontSize);
    } else if (const ForgeLevelRow* next = findLevel(code() + 1)) {
        addGains(list, *next);
    }
}

void ForgeWindow::addGains(const AttributeList& list, const ForgeLevelRow& level) const {
    const auto values = m_grid.m_pBase->attributes.values();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] > 0) {
            // The gain is worked out on the piece's base value. The index pairs values with
            // kBaseAttributeTypes, so both must keep the same order.
            const int gain = level.gainOn(values[i]);
            const std::string gainText = gain > 0 ? fmt::format("||02C037|| + {}", gain) : "";
            list.addLine(attributeLine(attributeName(kBaseAttributeTypes[i]), values[i]) + gainText,
                         m_style.lineFontSize);
        }
    }
}

void ForgeWindow::updateWarmTips() const {
    if (!m_grid.m_bValid) {
        return;
    }
    if (isAtTop()) {
        setText(kSuccessOdds, clientText(kTopLevelText));
        // At the top the success label carries the top-level text, and the other odds and the
        // costs are hidden.
        for (const ViewId id : {kSuccessOdds, kKeepOdds, kDowngradeOdds, kCostArea}) {
            setVisible(id, id == kSuccessOdds);
        }
    } else if (const ForgeLevelRow* next = findLevel(code() + 1)) {
        showOdds(*next);
        showCosts(equip_rules::forgeCost(*next));
    }
}

void ForgeWindow::showOdds(const ForgeLevelRow& next) const {
    int text = m_style.firstOddsText;
    for (const auto& [id, odds] : {std::pair{kSuccessOdds, next.successOdds}, std::pair{kKeepOdds, next.keepOdds},
                                   std::pair{kDowngradeOdds, next.downgradeOdds}}) {
        const double percent = static_cast<double>(odds) / kOddsPerPercent;
        const bool whole = id == kDowngradeOdds && m_style.wholeDowngradeOdds;
        // The three texts have consecutive ids, so the counter must advance for hidden odds too:
        // from 50042, keep is 50043 and downgrade 50044. Odds of 125 read 12.5%, or 12% when
        // whole, and 300 reads 30% without a trailing zero.
        setText(id, fmt::format("{}{}:    ||FFE673||{:g}%", kAttributeNameMark, clientText(text++),
                                whole ? std::trunc(percent) : percent));
        setVisible(id, odds > 0);
    }
}

void ForgeWindow::showCosts(const EquipPrice& price) const {
    const LogicHeroData& hero = *LogicHeroData::getSingleton();
    setVisible(kCostArea, true);
    // The standard comparison goes by value even if one side is signed and the other isn't.
    showMoneyCost(kGoldCost, price.m_gold, std::cmp_greater_equal(hero.gold, price.m_gold));
    showMoneyCost(kDiamondCost, price.m_diamond, hero.diamonds >= price.m_diamond);
    auto material = price.m_materials.begin();
    for (const ViewId id : {kFirstMaterial, kSecondMaterial}) {
        // Hidden first, because showMaterialCost shows the slot again only when the material has
        // an icon.
        setVisible(id, false);
        if (material != price.m_materials.end()) {
            showMaterialCost(id, material->first, material->second);
            ++material;
        }
    }
}

void ForgeWindow::showMoneyCost(ViewId id, int amount, bool covered) const {
    setVisible(id, amount > 0);
    const bool warns = m_style.warnsOfPrice;
    showBlinkingAmount(child(id), amount, warns ? kWarningBlinks : kBlinks,
                       warns && !covered ? kShortColor : engine::kWhite);
}

void ForgeWindow::showMaterialCost(ViewId id, int typeId, int needed) const {
    const std::string icon = PropUtil::getPropIconPath(kPropsSundry, typeId);
    if (icon.empty()) {
        return;
    }
    const Views cost = child(id);
    const int owned = ownedOf(typeId);
    cost.setImage(kCostIcon, icon);
    showBlinkingAmount(cost, needed, kBlinks, engine::kWhite);
    cost.setText(kCostOwned, clientText(kOwnedText, owned));
    cost.setTextColor(kCostOwned, owned < needed ? kShortColor : kEnoughColor);
    setVisible(id, true);
}

// A run

void ForgeWindow::startRun(int attempts) {
    // During the last attempt the count is already 0, and it is the disabled buttons that hold
    // back a new run.
    if (m_attemptsLeft == 0) {
        m_attemptsLeft = attempts;
        sendIntentifyMsg();
    }
}

void ForgeWindow::sendIntentifyMsg() {
    // Checked anew before each attempt, as the one before may have reached the top or used up the
    // gold. A run of ten can therefore end early.
    if (!isConditionFit()) {
        return endRun();
    }
    enableButtons(false);
    --m_attemptsLeft;
    request(m_grid.m_info.uid);
}

void ForgeWindow::endRun() {
    m_attemptsLeft = 0;
    enableButtons(true);
}

bool ForgeWindow::isConditionFit() {
    // A finished run stops here, ahead of the top-level tip, so reaching the top with the last
    // attempt brings up no message.
    if (!m_grid.m_bValid || m_attemptsLeft <= 0) {
        return false;
    }
    if (isAtTop()) {
        toastTip(kTopLevelTip);
        return false;
    }
    const ForgeLevelRow* next = findLevel(code() + 1);
    if (!next) {
        return false;
    }
    const EquipPrice price = equip_rules::forgeCost(*next);
    // The checks stop at the first that fails, so one shortage is reported at a time.
    return checkGold(price.m_gold) && checkDiamonds(price.m_diamond) && checkMaterials(price);
}

// The first material that is short is offered for diamonds.
bool ForgeWindow::checkMaterials(const EquipPrice& price) {
    for (const auto& [typeId, needed] : price.m_materials) {
        const auto* material = findRow<CDatasetSundriesData>(typeId);
        // Needing 5 and owning 3 leaves 2 short; at a unit price of 20 the offer is for 40. A
        // material without a row, or one fully covered, is passed over.
        const int shortfall = needed - ownedOf(typeId);
        if (!material || shortfall <= 0) {
            continue;
        }
        const std::optional<int> unitPrice = forge_rules::materialPrice(typeId);
        if (!unitPrice) {
            toastTip(kNoMaterialsTip);
        } else if (auto* offer = open<GameQuickBuy>(MODULE_QUICK_BUY)) {
            const int total = *unitPrice * shortfall;
            setUpOffer(*offer, clientText(m_style.shortfallText, shortfall, material->name, total), total,
                       m_grid.m_info.uid);
            // Returning false below ends the run and enables the buttons, so onClickEnter has to
            // disable them again when the player accepts.
            offer->setClickListener(this);
        }
        return false;
    }
    return true;
}

void ForgeWindow::eventIntensifyR(int result) {
    if (!m_grid.m_bValid || !m_card) {
        return;
    }
    // The window's copy is renewed at once, but the card keeps its old data until onEffectEnded,
    // so the new level doesn't show before the effect has played.
    reloadPiece(m_grid);
    if (const auto outcome = kOutcomes.find(result); outcome != kOutcomes.end()) {
        const bool success = result == kResultOk;
        SoundManager::instance()->playEffectByID(success ? kSuccessSound : kFailureSound);
        playViewEffect(root(), success ? m_style.successEffect : m_style.failureEffect);
        playOnCard(*m_card, outcome->second, code());
    } else {
        endRun();
    }
    if (m_style.tipsFollowAnswer) {
        updateWarmTips();
    }
}

void ForgeWindow::onEffectEnded() {
    enableButtons(true);
    if (!m_card) {
        return;
    }
    // The card takes the new data before the lines are rebuilt.
    m_card->updateSaveInfo(m_grid.m_info);
    initView();
    if (!m_style.tipsFollowAnswer) {
        updateWarmTips();
    }
    // With attempts left this disables the buttons again and sends the next one; with none left it
    // ends the run.
    sendIntentifyMsg();
}

void ForgeWindow::enableButtons(bool enabled) const {
    setEnabled(kOnce, enabled);
    setEnabled(kTenTimes, enabled);
}
