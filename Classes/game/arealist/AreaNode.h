// One area on a page of the area list: its boss, stars and requirements, and how it drops into place. This is a handle
// on views that belong to the page.
#pragma once

#include "game/common/Views.h"
#include "logic/logicArea/ArealistCache.h"

#include <functional>

class AreaNode : private Views {
public:
    // `place` is the area's index in the whole list.
    AreaNode(GameContext* page, ArealistCache::ArealistInfo area, int place);

    using Views::root;

    void updateInofBg() const;
    void drop(int turn, std::function<void()> onLanded) const;
    void startLight() const;
    void stopLight() const;
    void selectPicture(bool selected) const;
    void twinkle(bool on) const;
    void setChosen(bool chosen) const;

private:
    void showBossPic() const;
    void placeHighlight() const;
    void raiseDust(float wait) const;

    ArealistCache::ArealistInfo m_area;
};
