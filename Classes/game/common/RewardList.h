// A row of rewards, each in a PropCell that opens its card on a tap. The layout needs only an empty horizontal
// LinearLayout, whose height is the side of a cell:
//
//     RewardList().addMoney(kAttrGold, task.gold).add(task.prizes).showIn(row, kRewards);
#pragma once

#include "data/records/CommonRecords.h"
#include "game/common/Views.h"
#include "net/Codes.h"

#include <cstdint>
#include <span>
#include <vector>

class RewardList {
public:
    // All of these pass over what is empty, as the unused columns of a table row are.
    RewardList& add(const PropStack& prop);
    RewardList& add(std::span<const PropStack> props);
    RewardList& add(const ItemStack& stack) { return add(PropStack{kPropsItem, stack.id, stack.count}); }
    RewardList& add(const SundryStack& stack) { return add(PropStack{kPropsSundry, stack.id, stack.count}); }
    RewardList& addMoney(EDT_ATTRIBUTE money, std::int64_t amount);

    bool empty() const { return m_rewards.empty(); }

    // Reuses the row's cells, so it suits a recycled list item.
    void showIn(Views views, int rowId) const;

private:
    struct Reward {
        PropStack prop;
        EDT_ATTRIBUTE money = kAttrNone;
        std::int64_t amount = 0;
    };

    std::vector<Reward> m_rewards;
};
