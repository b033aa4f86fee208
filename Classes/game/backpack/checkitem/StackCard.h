// What the cards of an item stack and of a sundry stack share.
#pragma once

#include "game/backpack/checkitem/PropCard.h"

class StackCard : public PropCard {
protected:
    struct Fields {
        int name;
        int level;
        int career;
        int icon;
        int count;
        int description;
        int coin;
        int price;
        int binding;
    };

    StackCard(const Layout& layout, const Fields& fields) : PropCard(layout), m_fields(fields) {}

    // For an ItemGrid or a SundryGrid; one that is not valid shows dashes.
    template <class Grid>
    void showStack(const Grid& grid, EDT_CAREER career) const;

private:
    void showNothing() const;

    Fields m_fields;
};
