// The card of a fashion: the hero wearing it on a lit stand, with what it gives and demands. Like the item cards, it is
// made with makeRef, fills the container that its view group is added to, and takes its views away when released.
#pragma once

#include "app/GameContext.h"
#include "game/common/Views.h"

class ViewGroup;
struct CDatasetFashionData;

class FashionView : public GameContext, private Views {
public:
    FashionView();

    ViewGroup* getViewGroup() const;

    // Each leaves the card as it is when there is no such fashion.
    void setFashionByID(int fashionId);
    // A place in LogicFashion's list.
    void setFashionByIndex(int index);
    // The fashion that an item gives the hero's career.
    void setFashionByItem(int itemId);

private:
    void updateViewByData(const CDatasetFashionData& row);
    void showRequiredLevel(int level) const;
    void showAttributes(const CDatasetFashionData& row);
    void showFigure(const CDatasetFashionData& row) const;

    GameContext m_lines; // owns the views of the attribute list
};
