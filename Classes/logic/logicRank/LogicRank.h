// The rankings, one list to a kind. A reply does not name its kind, so it is filed under the one last asked for.
#pragma once

#include "logic/Logic.h"
#include "net/records/RankRecords.h"

#include <array>
#include <cstdint>
#include <vector>

struct MSG_RANK_INFO_R;

class LogicRank : public LogicNet<LogicRank> {
public:
    enum Event { kListReceived = 0 };

    struct RankListInfo {
        int ownPlace = 0; // 0 or less when the hero is not ranked
        std::uint64_t replyId = 0;
        std::vector<RankInfo> entries;
    };

    void init() override;
    void reset() override { m_lists = {}; }
    void destory() override { reset(); }

    void requestRankList(std::uint8_t kind, std::uint64_t roleId);
    void requestRoleExpAward();

    // Kinds are 1 to 5. Any other, or an index out of range, gives null or 0.
    const RankListInfo* getRankListInfo(int kind) const;
    int getCurrHeroRank(int kind) const;
    int getRankListCountForType(int kind) const;
    const RankInfo* getRankInfoByIndexAndType(int kind, int index) const;

private:
    static constexpr int kKindCount = 6;

    void broadcastRankList(const MSG_RANK_INFO_R& reply);

    std::uint8_t m_pendingKind = 1;
    std::array<RankListInfo, kKindCount> m_lists;
};
