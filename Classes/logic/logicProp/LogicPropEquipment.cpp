// Wearing, forging and gems, and the state that follows from what is worn.
#include "data/EquipRules.h"
#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "game/common/LoadingDialog.h"
#include "game/common/PriceCheck.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <utility>

namespace {

// Carries out what the player does with equipment: wearing, unbinding, forging, refining, and
// opening and filling holes. Most changes are written to the record in m_equips, from which
// fireEventEquipUpdate rebuilds the map of worn pieces by slot, then the hero's weapon, and then
// tells the windows. The map holds copies, so a changed record shows in it only after a rebuild.
// Intensifying and stars wait for the server's result, and refined attributes for its update,
// while the other changes to a piece are made as the request goes out. Comparisons of fighting
// strength read the map and need it up to date.
enum Tip { kUnboundTip = 113, kPutOnTip = 122, kTakenOffTip = 123, kSundryBagFullTip = 141, kBagFullTip = 1061 };

using RefusalTips = std::map<int, int>;

// Tips for the refusals of intensifying. Lack of gold or diamonds is not listed, as
// applyForgeResult offers a purchase for those.
const RefusalTips kIntensifyTips = {
    {kResultForgeAtMaximum, 115},
    {kResultForgeLacksMaterials, 131},
    {kResultForgeRefused, 127},
    {kResultForgeLevelTooLow, 128},
};

// The same results can need other tips than above: a refusal is 129 here and 127 there.
const RefusalTips kRiseStarTips = {
    {kResultForgeNoStars, 132}, {kResultForgeAtMaximum, 115},   {kResultForgeLacksMaterials, 131},
    {kResultForgeRefused, 129}, {kResultForgeLevelTooLow, 130},
};

// In a free cell, or on an unbound stack of the same sundry that is not full, as the server gives it back.
bool hasRoomForOne(const LogicProp& props, int sundryTypeId) {
    // A free cell is enough, whatever the gem. Only a full bag makes the search for a stack
    // necessary.
    if (PropUtil::getBagUsedGrids(kPropsSundry, false) < LogicHeroData::getSingleton()->sundryBagSize) {
        return true;
    }
    const auto* row = findRow<CDatasetSundriesData>(sundryTypeId);
    // All three conditions must hold for one and the same stack. With a stack size of 99, one of
    // 98 still has room and one of 99 has not.
    return row && std::ranges::any_of(props.getSundries(), [&](const SundriesSaveInfo& stack) {
               return stack.typeId == sundryTypeId && stack.bound == 0 && stack.count < row->stackSize;
           });
}

// `code` is the record's own field, passed by reference. Neighbouring levels have neighbouring row
// ids, so success adds 1 and a lost level takes 1 away; every other result leaves it alone. A
// result without a tip is passed over silently.
void applyForgeResult(int result, I32& code, const RefusalTips& tips) {
    if (result == kResultOk) {
        ++code;
    } else if (result == kResultForgeLevelLost) {
        --code;
    } else if (result == kResultForgeLacksGold) {
        offerGold();
    } else if (result == kResultForgeLacksDiamonds) {
        offerDiamonds();
    } else if (const auto tip = tips.find(result); tip != tips.end()) {
        toastTip(tip->second);
    }
}

// Accepts null, so the result of a search can be handed over directly.
const CDatasetEquipData* rowOf(const EquipSaveInfo* piece) {
    return piece ? findRow<CDatasetEquipData>(piece->typeId) : nullptr;
}

int fightOf(const EquipSaveInfo& piece) {
    return PropUtil::calculateEquipFight(EquipmentGrid(piece));
}

bool isWorn(const EquipSaveInfo& piece) {
    return piece.location == PropLocation::Worn;
}

// Guards the index into gamData, which is valid from 0 to kMaxGems - 1. The negative test comes
// first, and cmp_less compares by value even if the types differ in sign.
bool isHole(int hole) {
    return hole >= 0 && std::cmp_less(hole, EquipAttribute::kMaxGems);
}

void toastPiece(Tip tip, const CDatasetEquipData& row) {
    toastTip(tip, PropUtil::getColorStr(row.color), row.name);
}

} // namespace

// What is worn

const EquipmentGrid* LogicProp::getWornEquip(E_EQUIP_TYPE slot) const {
    const auto found = m_bodyEquips.find(slot);
    return found != m_bodyEquips.end() ? &found->second : nullptr;
}

// Builds the map from nothing, so a slot whose piece was taken off disappears. A piece without a
// valid grid is left out, and of two worn pieces for one slot the later in the list stays.
void LogicProp::updateBodyEquipData() {
    m_bodyEquips.clear();
    for (const EquipSaveInfo& piece : m_equips) {
        if (!isWorn(piece)) {
            continue;
        }
        if (const EquipmentGrid grid(piece); grid.m_bValid) {
            m_bodyEquips[grid.m_pBase->slot] = grid;
        }
    }
}

void LogicProp::updatePlayerEquip() {
    // There may be no hero at the moment, and then there is no figure to change.
    if (LandHero* hero = LogicHeroData::hero()) {
        const EquipmentGrid* worn = getWornEquip(kEquipWeapon);
        // Without a worn weapon a default record is passed on, so that the figure doesn't keep the
        // previous one.
        const EquipSaveInfo weapon = worn ? worn->m_info : EquipSaveInfo{};
        hero->setEquipID(weapon.typeId, weapon.attribute.intensifyLevel());
    }
}

// The order matters: the figure is taken from the rebuilt map, and listeners of the event read
// that map through getBodyEquipData.
void LogicProp::fireEventEquipUpdate() {
    updateBodyEquipData();
    updatePlayerEquip();
    fireEvent(kEquipsChanged);
}

bool LogicProp::checkGainBetterEquip() {
    // Stops at the first better piece, and leaves out worn ones, which would only be compared with
    // their own slot.
    m_betterEquipFound = std::ranges::any_of(
        m_equips, [this](const EquipSaveInfo& piece) { return !isWorn(piece) && beatsWornPiece(piece); });
    return m_betterEquipFound;
}

// Compares with m_bodyEquips, so updateBodyEquipData must have run since the last change of
// equipment.
bool LogicProp::beatsWornPiece(const EquipSaveInfo& piece) const {
    const EquipmentGrid grid(piece);
    if (!grid.m_bValid || !PropUtil::canEquipInstall(grid.m_pBase->career, grid.m_pBase->requiredLevel, false)) {
        return false;
    }
    const EquipmentGrid* worn = getWornEquip(grid.m_pBase->slot);
    // An empty slot is beaten by anything the hero can wear. Equal strength is not better: 500
    // against 500 gives false, 501 against 500 true.
    return !worn || PropUtil::calculateEquipFight(*worn) < PropUtil::calculateEquipFight(grid);
}

// Wearing

void LogicProp::reqInstallEquip(std::uint64_t uid) {
    EquipSaveInfo* piece = findEquip(uid);
    if (!piece) {
        return;
    }
    sendMsg(MSG_INSTALL_EQUIP{.equipId = uid});
    const CDatasetEquipData* row = rowOf(piece);
    if (!row) {
        return;
    }
    piece->location = PropLocation::Worn;
    // A piece that binds on pick-up is marked too, so that it is bound once worn, whatever its
    // record said before.
    if (row->binding == EquipBinding::OnPickUp || row->binding == EquipBinding::OnWear) {
        piece->bound = true;
    }

    const E_EQUIP_TYPE slot = equip_rules::slotOf(piece->typeId);
    int fightChange = fightOf(*piece);
    // The uid must be excluded: the new piece is already marked as worn and would otherwise be
    // found as its own predecessor.
    const auto previous = std::ranges::find_if(m_equips, [&](const EquipSaveInfo& other) {
        return isWorn(other) && other.uid != uid && equip_rules::slotOf(other.typeId) == slot;
    });
    if (previous != m_equips.end()) {
        // The effect shows the difference: a piece of 700 in place of one of 500 gives 200, and in
        // an empty slot the full 700.
        fightChange -= fightOf(*previous);
        previous->location = PropLocation::Bag;
        // Exchanges the two records' places in the list, so the old piece takes the place the new
        // one had. From here `piece` points to the old piece, which is why the lines below use
        // only `slot`, `row` and the number.
        std::swap(*previous, *piece);
    }

    fireEventEquipUpdate();
    fireEvent(kEquipPutOn, INTArgs(slot));
    PropUtil::showFightChangeEffect(fightChange);
    toastPiece(kPutOnTip, *row);
}

void LogicProp::reqUninstallEquip(std::uint64_t uid) {
    // A piece that is taken off needs a cell in the bag, so a full bag stops this before anything
    // is sent.
    if (PropUtil::getBagUsedGrids(kPropsEquip, false) >= LogicHeroData::getSingleton()->equipBagSize) {
        toastTip(kBagFullTip);
        return;
    }
    const CDatasetEquipData* row = rowOf(getEquipByID(uid));
    if (!row) {
        return;
    }
    // A copy, because the record is erased below and added again at the end of the list, as the
    // latest arrival.
    EquipSaveInfo piece = *getEquipByID(uid);
    sendMsg(MSG_UNINSTALL_EQUIP{.equipId = uid});
    PropUtil::showFightChangeEffect(-fightOf(piece));

    deleteProp(kPropsEquip, uid);
    piece.location = PropLocation::Bag;
    m_equips.push_back(piece);
    fireEventEquipUpdate();
    fireEvent(kEquipTakenOff);
    toastPiece(kTakenOffTip, *row);
}

void LogicProp::reqUnBindingEquip(std::uint64_t uid) {
    EquipSaveInfo* piece = findEquip(uid);
    // rowOf comes first and is false for null, so *piece is read only for a piece that exists. The
    // diamonds are checked last, when the cost can be worked out.
    if (!rowOf(piece) || !checkDiamonds(PropUtil::getUnlockCost(EquipmentGrid(*piece)))) {
        return;
    }
    sendMsg(MSG_UNBIND_EQUIP{.equipId = uid});
    // Unbinding also takes a worn piece off, so the worn map and the figure must be rebuilt.
    piece->location = PropLocation::Bag;
    piece->bound = false;
    fireEventEquipUpdate();
    toastTip(kUnboundTip);
}

// Only sends. The piece stays in the list until the server reports it lost.
void LogicProp::reqResolveEquip(std::uint64_t uid) {
    if (getEquipByID(uid)) {
        sendMsg(MSG_DECOMPOSE_EQUIP{.equipId = uid});
    }
}

// Forging

void LogicProp::reqIntensifyEquip(std::uint64_t uid) {
    sendMsg(MSG_EQUIP_UPGRAGE{.equipId = uid});
}

void LogicProp::onIntensifyEquipR(const MSG_EQUIP_UPGRAGE_R& reply) {
    if (EquipSaveInfo* piece = findEquip(reply.equipId)) {
        applyForgeResult(reply.result, piece->attribute.intensifyCode, kIntensifyTips);
        // The map holds a copy with the old level. The figure follows as well, since setEquipID
        // takes the intensify level.
        updateBodyEquipData();
        updatePlayerEquip();
        fireEvent(kForgeAnswered, INTArgs(reply.result));
    }
}

void LogicProp::reqRiseStar(std::uint64_t uid) {
    sendMsg(MSG_EQUIP_STAR_LEVELUP{.equipId = uid});
}

void LogicProp::onRiseStarEquipR(const MSG_EQUIP_STAR_LEVELUP_R& reply) {
    if (EquipSaveInfo* piece = findEquip(reply.equipId)) {
        applyForgeResult(reply.result, piece->attribute.starCode, kRiseStarTips);
    }
    // The figure is not touched here: it is given the weapon's type and intensify level, not its
    // stars.
    updateBodyEquipData();
    fireEvent(kForgeAnswered, INTArgs(reply.result));
}

void LogicProp::reqEquipRefine(std::uint64_t uid, bool first, bool second, bool third) {
    sendMsg(MSG_EQUIP_REFINE_REQ{.equipId = uid, .refine = {first, second, third}});
    LoadingDialogManager::getInstance()->showDialog();
}

// The offered attributes go only to the listeners. The record keeps its old ones until
// onUpdateEquipAttribute brings new ones.
void LogicProp::onEquipRefineR(const MSG_EQUIP_REFINE_REQ_R& reply) {
    LoadingDialogManager::getInstance()->hideDialog();
    fireEvent(kRefineOffered, EquipAddAttArgs(reply.offered));
}

void LogicProp::reqEquipRefineConfirm(bool keep) {
    sendMsg(MSG_EQUIP_REFINE_CONFIRM{.keep = keep});
}

void LogicProp::onUpdateEquipAttribute(const MSG_UPDATE_EQUIP_ATTRIBUTE& message) {
    for (EquipSaveInfo& piece : m_equips) {
        // Both the owner and the uid must match, so an update for someone else's piece changes
        // nothing here.
        if (piece.ownerId == message.ownerId && piece.uid == message.equipId) {
            piece.attribute.extraAttribute = message.extraAttribute;
        }
    }
    fireEventEquipUpdate();
}

// Holes and gems

int LogicProp::reqOpenHole(std::uint64_t uid) {
    EquipSaveInfo* piece = findEquip(uid);
    // openHoles is a number of holes, so a piece that already has kMaxGems of them is refused.
    // Otherwise it goes up by one, from 0 to 1 for the first.
    if (!piece || std::cmp_greater_equal(piece->attribute.openHoles.get(), EquipAttribute::kMaxGems)) {
        return kNotSent;
    }
    ++piece->attribute.openHoles;
    sendMsg(MSG_EQUIP_OPEN_HOLE{.equipId = uid});
    announceSocketChange(0);
    fireEvent(kHoleOpened);
    return kResultOk;
}

// The hole stores the gem's type id, not its uid. The stack's count is not lowered here, and the
// piece becomes bound.
int LogicProp::reqGemInlay(std::uint64_t equipUid, std::uint64_t gemUid, int hole) {
    EquipSaveInfo* piece = findEquip(equipUid);
    const SundriesSaveInfo* gem = getSundryByID(gemUid);
    if (!piece || !gem || !isHole(hole)) {
        return kNotSent;
    }
    sendMsg(MSG_EQUIP_GEM_MOSAIC{.equipId = equipUid, .gemId = gemUid, .hole = hole});
    piece->bound = true;
    piece->attribute.gamData[static_cast<std::size_t>(hole)] = gem->typeId;
    announceSocketChange(gemUid);
    fireEvent(kGemInlaid, INTArgs(hole));
    return kResultOk;
}

int LogicProp::reqGemRemove(std::uint64_t equipUid, int hole) {
    EquipSaveInfo* piece = findEquip(equipUid);
    if (!piece || !isHole(hole)) {
        return kNotSent;
    }
    // The request has no answer, and a server with no room for the gem leaves it where it is.
    if (!hasRoomForOne(*this, piece->attribute.gamData[static_cast<std::size_t>(hole)])) {
        toastTip(kSundryBagFullTip);
        return kNotSent;
    }
    sendMsg(MSG_EQUIP_GEM_REMOVE{.equipId = equipUid, .hole = hole});
    // 0 marks an empty hole. The type had to be read for the room check before this line wipes it.
    piece->attribute.gamData[static_cast<std::size_t>(hole)] = 0;
    announceSocketChange(0);
    fireEvent(kGemRemoved, INTArgs(hole));
    return kResultOk;
}

// Tells the sundry windows first, then rebuilds the worn pieces. A uid of 0 says that no one stack
// is meant, as when a hole is opened or a gem is taken out.
void LogicProp::announceSocketChange(std::uint64_t gemUid) {
    fireStacksChanged(kPropsSundry, gemUid);
    fireEventEquipUpdate();
}

// Like reqGemConvert, changes nothing in the bag itself; the stacks change when the server's gain
// and quantity messages arrive.
void LogicProp::reqGemBlend(int gemTypeId, int count) {
    sendMsg(MSG_GEM_SYNTHESIS{.gemTypeId = gemTypeId, .count = count});
}

void LogicProp::reqGemConvert(std::uint64_t gemUid, int targetTypeId, int count) {
    sendMsg(MSG_GEM_CONVERSION{.gemId = gemUid, .targetTypeId = targetTypeId, .count = count});
}
