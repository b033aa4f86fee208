// The goods of one NPC's shop that lie in a range of levels, one of them selected.
#pragma once

#include "app/ui/widget/ListAdapter.h"

#include <vector>

struct CDatasetShopData;

class NpcShopAdapter : public ListAdapter {
public:
    // An NPC without a row leaves the goods as they are.
    void setNpcShop(int npcId);
    // Up to 0 means all levels.
    void filtrateByLevel(int from, int to);
    void setCurProp(int position);

    // Null without goods.
    const CDatasetShopData* getCurProp() const;
    const std::vector<const CDatasetShopData*>& getGoods() const { return m_goods; }

    int getCount() override { return static_cast<int>(m_goods.size()); }
    View* getView(GameContext* context, View* convertView, int position) override;

private:
    void updateData();
    bool isLevelFit(const CDatasetShopData& row) const;

    std::vector<const CDatasetShopData*> m_goods;
    int m_npcId = 0;
    int m_shopNumber = 0;
    int m_levelFrom = 0;
    int m_levelTo = 0;
    int m_selectedGoods = 0;
};
