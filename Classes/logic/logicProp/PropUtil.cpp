/*
 * Turns grades, type ids and equipment records into what screens show, mostly by finding a table
 * row and leaving the sums to equip_rules. Word, colour and frame of a grade come from one table,
 * kGrades, while name, colour and icon of a prop go through readProp, which picks the grid type
 * for the kind. calculateEquipFight is the common measure when pieces are compared, and
 * canEquipInstall decides which spare pieces take part. Hero, bag and shown role are read from
 * their singletons at each call, so results follow the current data.
 */
#include "logic/logicProp/PropUtil.h"

#include "app/GameSceneManager.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/drawable/DrawableList.h"
#include "app/ui/drawable/DrawableMirrorImage.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/LinearLayout.h"
#include "data/CDatasetMgr.h"
#include "data/EquipRules.h"
#include "data/records/ForgeRecords.h"
#include "data/records/HeroRecords.h"
#include "game/effect/FightChange.h"
#include "game/effect/GainPropEffect.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropertiesLogic.h"
#include "util/Assert.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

namespace {

enum Text { kAnyCareerText = 50015, kHelmetText = 50022, kGoAndBuyText = 50113 };
enum Tip { kWrongCareerTip = 124, kLevelTooLowTip = 125 };

constexpr std::string_view kEmptyHole = "qmgui/gem/hole.png";
constexpr std::string_view kFilledHole = "qmgui/gem/unhole.png";

// Colours and qualities have the same four grades.
struct Grade {
    int wordText;
    engine::Color3B color;
    std::string_view frame;
};

// Indexed by grade minus kGradeWhite, so the order must follow the enum from white to orange.
constexpr auto kGrades = std::to_array<Grade>({
    {50027, {0xFF, 0xFF, 0xFF}, "qmgui/mirror/01.png"},
    {50028, {0x10, 0xB8, 0x30}, "qmgui/mirror/02.png"},
    {50029, {0xC2, 0x09, 0xC9}, "qmgui/mirror/03.png"},
    {50030, {0xFE, 0x6A, 0x10}, "qmgui/mirror/04.png"},
});
constexpr std::string_view kHighlightedFrame = "qmgui/mirror/05.png";

const std::map<EDT_CAREER, int> kWeaponTexts = {{kCareerFirst, 50079}, {kCareerSecond, 50078}, {kCareerThird, 50077}};

bool isGrade(int grade) {
    return grade >= kGradeWhite && grade <= kGradeOrange;
}

const Grade& gradeOrWhite(int grade) {
    // The range is tested before the subtraction is used as an index, so an unknown grade reads
    // the first entry and never leaves the table.
    return kGrades[isGrade(grade) ? static_cast<std::size_t>(grade - kGradeWhite) : 0];
}

std::string markOf(int grade) {
    const engine::Color3B color = gradeOrWhite(grade).color;
    // Two digits for each channel, zero padded: the third grade has 0x09 as its green and gives
    // "||C209C9||". Without the padding the mark would lose a digit.
    return isGrade(grade) ? fmt::format("||{:02X}{:02X}{:02X}||", color.r, color.g, color.b) : "";
}

// Drawables last as long as their context, so a view that is refilled keeps one frame and changes its picture.
class GradeFrame : public DrawableList<DrawableMirrorImage> {
public:
    explicit GradeFrame(GameContext* context)
        : DrawableList(context), m_normal(new DrawableMirrorImage(context, m_grade->frame)) {
        insert(DrawableState::Normal, m_normal);
        insert(DrawableState::Pressed, new DrawableMirrorImage(context, kHighlightedFrame));
        insert(DrawableState::Selected, new DrawableMirrorImage(context, kHighlightedFrame));
    }

    void show(const Grade& grade) {
        // Stores the new grade and compares it with the old one by address, which works because
        // the grades passed in are entries of kGrades. An unchanged grade loads no picture.
        if (std::exchange(m_grade, &grade) != &grade) {
            m_normal->setImage(grade.frame);
        }
        setVisible(true);
    }

private:
    // Must stay declared before m_normal: members are initialised in this order, and the
    // constructor reads m_grade->frame to build m_normal.
    const Grade* m_grade = &kGrades.front();
    DrawableMirrorImage* m_normal;
};

TableSet& gameTables() {
    return *CDatasetMgr::getSingleton();
}

// What `read` makes of the prop's row and its icon row, which may be null; `fallback` without a row.
template <class Result, class Read>
Result readProp(E_PROPS_TYPE kind, int typeId, Result fallback, Read read) {
    // The grid argument only carries its type, from which the two lookups are taken. The icon row
    // is passed on even when it is null, so a `read` that uses it has to test it.
    const auto from = [&]<class Grid>(Grid) -> Result {
        const auto* row = Grid::QueryBase(typeId);
        return row ? read(*row, Grid::QueryResBase(row->iconId)) : fallback;
    };
    switch (kind) {
    case kPropsEquip: return from(EquipmentGrid());
    case kPropsItem: return from(ItemGrid());
    case kPropsSundry: return from(SundryGrid());
    default: return fallback;
    }
}

template <class Record>
int countInBag(const std::vector<Record>& records, bool skipBound) {
    // Counts records, not the amount in each, since a record takes one grid however large its
    // stack is.
    return static_cast<int>(std::ranges::count_if(records, [skipBound](const Record& record) {
        return record.location == PropLocation::Bag && !(skipBound && record.bound);
    }));
}

bool readForgeCost(EquipPrice& price, const ForgeLevelRow* level) {
    // The price is written only when there is a row; otherwise the caller's value stays as it was.
    if (level) {
        price = equip_rules::forgeCost(*level);
    }
    return level != nullptr;
}

} // namespace

// Words and colours

std::string PropUtil::qualityToWord(E_EQUIP_QUALITY quality) {
    return isGrade(quality) ? clientText(gradeOrWhite(quality).wordText) : "";
}

std::string PropUtil::getColorStr(E_EQUIP_COLOR color) {
    return markOf(color);
}

std::string PropUtil::getColorStr(E_EQUIP_QUALITY quality) {
    return markOf(quality);
}

engine::Color3B PropUtil::colorToColor3B(E_EQUIP_COLOR color) {
    return gradeOrWhite(color).color;
}

engine::Color3B PropUtil::qualityToColor3B(E_EQUIP_QUALITY quality) {
    return gradeOrWhite(quality).color;
}

PropUtil::Color3BSelector* PropUtil::colorToColor3BS(GameContext* context, E_EQUIP_COLOR color) {
    return DrawableFactory::createColor3BSelector(context, colorToColor3B(color));
}

PropUtil::Color3BSelector* PropUtil::qualityToColor3BS(GameContext* context, E_EQUIP_QUALITY quality) {
    return DrawableFactory::createColor3BSelector(context, qualityToColor3B(quality));
}

void PropUtil::colorToViewBg(View* view, E_EQUIP_COLOR color) {
    if (!GAME_ASSERT(view)) {
        return;
    }
    // Null when the view has no background and also when it has one of another class; either way a
    // new GradeFrame takes its place. A cell refilled from the first grade to the fourth keeps its
    // frame.
    auto* frame = dynamic_cast<GradeFrame*>(view->getBackground());
    if (!frame) {
        frame = new GradeFrame(view->getContext());
    }
    frame->show(gradeOrWhite(color));
    view->setBackground(frame, false);
}

std::string PropUtil::weaponTypeToWord(EDT_CAREER career) {
    const auto text = kWeaponTexts.find(career);
    return text != kWeaponTexts.end() ? clientText(text->second) : "";
}

std::string PropUtil::equipTypeToWord(E_EQUIP_TYPE slot, EDT_CAREER career) {
    if (slot == kEquipWeapon) {
        return weaponTypeToWord(career);
    }
    // Relies on the text ids running in slot order from helmet to ring: the helmet reads 50022,
    // the slot after it 50023. Slots outside that range have no word.
    return slot >= kEquipHelmet && slot <= kEquipRing ? clientText(kHelmetText + (slot - kEquipHelmet)) : "";
}

std::string PropUtil::careerToWord(int career) {
    const auto* row = findRow<CDatasetCareerData>(career);
    // A code without a row reads as "any career", in line with canEquipInstall, where 0 or less
    // suits every hero.
    return row ? row->name : clientText(kAnyCareerText);
}

std::string PropUtil::getRiseStarWord(int starCode) {
    const auto* row = findRow<CDatasetStar_levelupData>(starCode);
    return row ? row->name : "";
}

// Props by kind and id

std::string PropUtil::getPropName(E_PROPS_TYPE kind, int typeId) {
    return readProp(kind, typeId, std::string(), [](const auto& row, const ImageRow*) { return row.name; });
}

E_EQUIP_COLOR PropUtil::getPropColor(E_PROPS_TYPE kind, int typeId) {
    return readProp(kind, typeId, kGradeWhite, [](const auto& row, const ImageRow*) { return row.color; });
}

std::string PropUtil::getPropIconPath(E_PROPS_TYPE kind, int typeId) {
    // The prop's row can exist while its icon row does not, hence the second test.
    return readProp(kind, typeId, std::string(),
                    [](const auto&, const ImageRow* icon) { return icon ? icon->path() : ""; });
}

const CDatasetAddition_attributeData* PropUtil::getAddAttData(int equipLevel, int attributeType) {
    return findRowIf<CDatasetAddition_attributeData>(
        [=](const auto& row) { return row.equipLevel == equipLevel && row.attributeType == attributeType; });
}

const CDatasetAddition_valueData* PropUtil::getAddValueData(int id) {
    return findRow<CDatasetAddition_valueData>(id);
}

void PropUtil::showGemHole(GameContext* context, LinearLayout* row, const EquipSaveInfo& piece) {
    if (!context || !row) {
        return;
    }
    // Destroyed, not just removed: a recycled cell is filled many times in one context.
    while (!row->getChildren().empty()) {
        View* hole = row->getChildren().back();
        // Taken out of the row before its context destroys it, so that the row never holds a
        // destroyed view.
        row->removeChild(hole);
        hole->getContext()->removeObject(hole);
    }
    // A row that is filled before its first layout has no size yet but the one that it asks for.
    const LayoutParams& asked = row->getLayoutParams();
    // Divided by the most gems a piece can have, not by its open holes, so a single hole is as
    // wide as one of a full row.
    const LayoutParams holeSize{std::max(row->getWidth(), asked.width) / EquipAttribute::kMaxGems,
                                std::max(row->getHeight(), asked.height)};
    for (const int gemId : equip_rules::openHoles(piece.attribute)) {
        auto* hole = new ImageView(context);
        hole->setBackground(gemId > 0 ? kFilledHole : kEmptyHole, false);
        // A gem without an icon still shows as a filled hole, just with no picture on top.
        if (const std::string icon = gemId > 0 ? getPropIconPath(kPropsSundry, gemId) : ""; !icon.empty()) {
            hole->setImage(icon, false);
        }
        row->addChild(hole, holeSize);
    }
}

// Fight power

int PropUtil::calculateAttFight(int hp, int mp, int critical, int attack, int defence, int hit, int dodge,
                                int mpRecovery) {
    // The sum is made in double, so large values do not overflow int on the way. With hp 4100,
    // attack 500, defence 400, hit, dodge and mpRecovery 100 each and the rest 0, it is 102.5 +
    // 200 + 100 + 50 + 50 + 1 = 503.5, returned as 503.
    const double fight =
        mp + hp * 0.025 + critical + attack * 0.4 + defence * 0.25 + hit * 0.5 + dodge * 0.5 + mpRecovery * 0.01;
    // Half the range, so that the difference of two fits as well.
    constexpr int kLimit = std::numeric_limits<int>::max() / 2;
    // Clamped before the cast, because converting a double outside the range of int is undefined
    // behaviour.
    return static_cast<int>(std::clamp(fight, double{-kLimit}, double{kLimit}));
}

int PropUtil::calculateEquipFight(const EquipmentGrid& piece) {
    // Guards the use of m_pBase below, which is null without a data row. A piece that lacks only
    // its icon row counts 0 as well.
    if (!piece.m_bValid) {
        return 0;
    }
    // Unpacks the values into the parameters by position, so values() must keep the order of
    // calculateAttFight. The parameters are all int, and a swapped pair would compile unnoticed.
    return std::apply(calculateAttFight,
                      equip_rules::totalAttributes(gameTables(), *piece.m_pBase, piece.m_info.attribute).values());
}

bool PropUtil::canEquipInstall(int career, int level, bool toast) {
    const LogicHeroData* hero = LogicHeroData::getSingleton();
    const bool careerFits = career <= 0 || career == hero->getCareer();
    const bool allowed = careerFits && hero->getLevel() >= level;
    if (!allowed && toast) {
        // When both career and level fail, only the career is reported.
        toastTip(careerFits ? kLevelTooLowTip : kWrongCareerTip);
    }
    return allowed;
}

bool PropUtil::isFightUpTips(const EquipmentGrid& piece) {
    if (!piece.m_bValid) {
        return false;
    }
    // Both stay 0 when nothing is worn or spare, so for an empty slot any piece with positive
    // power can pass.
    int wornFight = 0;
    int bestSpareFight = 0;
    for (const EquipSaveInfo& other : LogicProp::getSingleton()->getEquips()) {
        const auto* row = findRow<CDatasetEquipData>(other.typeId);
        if (!row || row->slot != piece.m_pBase->slot) {
            continue;
        }
        if (other.location == PropLocation::Worn) {
            // Anything not worn counts as spare, wherever it lies. The check runs for many pieces
            // in one call, so it must not toast.
            wornFight = calculateEquipFight(EquipmentGrid(other));
        } else if (canEquipInstall(row->career, row->requiredLevel, false)) {
            bestSpareFight = std::max(bestSpareFight, calculateEquipFight(EquipmentGrid(other)));
        }
    }
    const int fight = calculateEquipFight(piece);
    // The second test allows a tie because the piece itself may be among the spares, where its own
    // power sets the best value. With 300 worn and 350 as best spare, a piece of 350 passes and
    // one of 340 does not.
    return fight > wornFight && fight >= bestSpareFight;
}

bool PropUtil::isEquipOnBody(const EquipmentGrid& piece) {
    if (!piece.m_bValid) {
        return false;
    }
    const EquipSaveInfo& info = piece.m_info;
    // Pieces of another role are judged by their owner alone, since the ones that PropertiesLogic
    // converts carry no uid.
    if (info.ownerId != LogicHeroData::getSingleton()->roleId) {
        return PropertiesLogic::getSingleton()->isShownRole(info.ownerId);
    }
    const EquipmentGrid* worn = LogicProp::getSingleton()->getWornEquip(equip_rules::slotOf(info.typeId));
    // Compared by uid, because a spare piece can have the same type id as the worn one.
    return worn && worn->m_info.uid == info.uid;
}

// Bag and costs

int PropUtil::getBagUsedGrids(E_PROPS_TYPE kind, bool skipBound) {
    const LogicProp* props = LogicProp::getSingleton();
    switch (kind) {
    case kPropsEquip: return countInBag(props->getEquips(), skipBound);
    case kPropsItem: return countInBag(props->getItems(), skipBound);
    case kPropsSundry: return countInBag(props->getSundries(), skipBound);
    default: return 0;
    }
}

int PropUtil::getUnlockCost(const EquipmentGrid& piece) {
    return piece.m_bValid ? equip_rules::unbindCost(gameTables(), *piece.m_pBase, piece.m_info.attribute) : 0;
}

bool PropUtil::getUpgradeCost(EquipPrice& price, int intensifyCode) {
    return readForgeCost(price, findRow<CDatasetUpgradeData>(intensifyCode));
}

bool PropUtil::getStarCost(EquipPrice& price, int starCode) {
    return readForgeCost(price, findRow<CDatasetStar_levelupData>(starCode));
}

bool PropUtil::getEquipSellPrice(const EquipSaveInfo& piece, EquipPrice& price) {
    const auto* row = findRow<CDatasetEquipData>(piece.typeId);
    if (row) {
        // Written only when the row exists; on false the caller's price is unchanged.
        price = equip_rules::sellPrice(gameTables(), *row, piece.attribute);
    }
    return row != nullptr;
}

// Effects and dialogs

void PropUtil::showFightChangeEffect(int change) {
    // A window that does not open just means no effect; the callers are not told.
    if (auto* window = ModuleBase::open<FightChange>(MODULE_FIGHT_CHANGE)) {
        window->playEffect(change);
    }
}

void PropUtil::showGainMoneyEffect(EDT_ATTRIBUTE money, int amount) {
    if (auto* window = ModuleBase::open<GainPropEffect>(MODULE_GAIN_PROP_EFFECT)) {
        window->playMoneyEffect(money, amount);
    }
}

void PropUtil::showGainPropEffect(E_PROPS_TYPE kind, int typeId) {
    if (auto* window = ModuleBase::open<GainPropEffect>(MODULE_GAIN_PROP_EFFECT)) {
        window->playPropEffect(kind, typeId);
    }
}

DialogCommon* PropUtil::showNoPropDialog(DialogCommon::Listener* listener, std::string_view message) {
    GameScene* scene = GameSceneManager::getInstance()->getRunningScene();
    if (!scene) {
        return nullptr;
    }
    DialogCommon* dialog =
        DialogCommon::createRightGreenDialog(scene, message, clientText(kCancelText), clientText(kGoAndBuyText));
    // Set before the dialog is shown, so that it is never on screen without its listener.
    dialog->setListener(listener);
    dialog->show();
    return dialog;
}
