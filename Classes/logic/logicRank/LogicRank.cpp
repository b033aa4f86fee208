/*
 * Asks the server for one ranking at a time and files the reply in the slot of the kind remembered
 * when asking. Readers get at the lists through getRankListInfo, whose range check the other
 * getters lean on.
 */
#include "logic/logicRank/LogicRank.h"

#include "net/messages/RankMessages.h"
#include "net/messages/TowerMessages.h"

void LogicRank::init() {
    registeFunc(&LogicRank::broadcastRankList);
}

void LogicRank::requestRankList(std::uint8_t kind, std::uint64_t roleId) {
    m_pendingKind = kind;
    sendMsg(MSG_RANK_INFO{.heroId = roleId, .kind = kind});
}

void LogicRank::requestRoleExpAward() {
    sendMsg(MSG_TOWER_EXP_AWARD{});
}

void LogicRank::broadcastRankList(const MSG_RANK_INFO_R& reply) {
    // A kind of 6 or more has no slot, so its reply is dropped, though the event below still
    // fires.
    if (m_pendingKind < kKindCount) {
        const auto entries = reply.entries();
        // Replaces the whole slot, so pointers got earlier from getRankInfoByIndexAndType for this
        // kind no longer hold.
        m_lists[m_pendingKind] = {
            .ownPlace = reply.heroPlace, .replyId = reply.heroId, .entries = {entries.begin(), entries.end()}};
    }
    fireEvent(kListReceived);
}

const LogicRank::RankListInfo* LogicRank::getRankListInfo(int kind) const {
    return kind > 0 && kind < kKindCount ? &m_lists[kind] : nullptr;
}

int LogicRank::getCurrHeroRank(int kind) const {
    const RankListInfo* list = getRankListInfo(kind);
    return list ? list->ownPlace : 0;
}

int LogicRank::getRankListCountForType(int kind) const {
    const RankListInfo* list = getRankListInfo(kind);
    return list ? static_cast<int>(list->entries.size()) : 0;
}

const RankInfo* LogicRank::getRankInfoByIndexAndType(int kind, int index) const {
    // A bad kind has a count of 0, so no index passes and m_lists is not touched.
    return index >= 0 && index < getRankListCountForType(kind) ? &m_lists[kind].entries[index] : nullptr;
}
