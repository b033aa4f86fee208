// The base of the three item cards, which describe one prop in full. A card is not a window: its owner makes it with
// makeRef and adds its view group to a container, which it fills (320 to 420 wide, 400 or more high). Releasing the
// card takes its views away. It shows a copy of the record, and its setters need the views to exist.
#pragma once

#include "app/GameContext.h"
#include "engine/core/RefPtr.h"
#include "game/common/Views.h"
#include "net/Codes.h"

#include <cstdint>

class ViewGroup;

class PropCard : public GameContext, protected Views {
public:
    // The card of one of the hero's props; null when the hero has no such prop.
    static engine::RefPtr<PropCard> createForOwned(E_PROPS_TYPE kind, std::uint64_t uid);

    // Made and filled at the first call.
    ViewGroup* getViewGroup();

    // A card has one of the two marks: false shows the other.
    void setIsHot(bool hot);
    void setIsNew(bool isNew) { setIsHot(!isNew); }
    // The gold frame of a card that stands by itself.
    void setIsFrame(bool framed);
    void setVisible(bool visible);

protected:
    struct Layout {
        int id;
        int hotMark;
        int newMark;
        int frame;
    };

    explicit PropCard(const Layout& layout) : m_layout(layout) {}

    // Fills the views again, if they exist.
    void refresh();
    virtual void bind() {}
    virtual void fill() = 0;

    using Views::setVisible;
    // The first two turn red when the hero does not meet the demand.
    void showCareer(int id, EDT_CAREER career) const;
    void showRequiredLevel(int id, int level) const;
    void showBinding(int id, bool bound) const;

private:
    Layout m_layout;
};
