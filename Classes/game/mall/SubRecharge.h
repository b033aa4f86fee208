// The mall's page of diamond packs, which are bought from the shell's store.
#pragma once

#include "game/common/Views.h"

class SubRecharge : private Views {
public:
    explicit SubRecharge(Views mall);

    void setVisible(bool visible) const;
    // Showing it also fills it again.
    void setGridViewVisible(bool visible) const;
};
