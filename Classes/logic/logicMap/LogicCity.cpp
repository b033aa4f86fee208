/*
 * Looks up NPC rows by id on every call and keeps no state of its own; only onOpenNpc does more,
 * passing the id on to listeners as an event. The facility checks share facilityOf, whose None for
 * an unknown id makes each of them false.
 */
#include "logic/logicMap/LogicCity.h"

#include "data/Tables.h"
#include "data/records/AnimationRecords.h"
#include "data/records/WorldRecords.h"

namespace {

NpcFacility facilityOf(int npcId) {
    const auto* npc = findRow<CDatasetNpcData>(npcId);
    return npc ? npc->facility : NpcFacility::None;
}

} // namespace

void LogicCity::onOpenNpc(int npcId) {
    fireEvent(kNpcOpened, EventOpenNpc(npcId));
}

bool LogicCity::isAuction(int npcId) {
    return facilityOf(npcId) == NpcFacility::Auction;
}

bool LogicCity::isNpcPostOffice(int npcId) {
    return facilityOf(npcId) == NpcFacility::PostOffice;
}

bool LogicCity::isNpcShop(int npcId) {
    using enum NpcFacility;
    const NpcFacility facility = facilityOf(npcId);
    return facility == EquipShop || facility == ItemShop || facility == SundryShop || facility == ExchangeShop;
}

std::string LogicCity::getNpcFacilityName(int npcId) {
    const auto* npc = findRow<CDatasetNpcData>(npcId);
    return npc ? npc->facilityName : std::string();
}

LogicCity::NpcBaseInfo LogicCity::getNpcDialogByNpcID(int npcId) {
    const auto* npc = findRow<CDatasetNpcData>(npcId);
    if (!npc) {
        return {};
    }
    // The figure is matched by the action's animId, not by its row id. Without a match only
    // actionName stays empty; the rest of the record is still filled.
    const auto* action =
        findRowIf<CDatasetActionData>([npc](const CDatasetActionData& row) { return row.animId == npc->actionId; });
    return {.npcId = npc->id, .name = npc->name, .actionName = action ? action->resource : "", .dialog = npc->dialog};
}
