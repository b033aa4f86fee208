// The window that shows one prop's card. A tap closes it, anywhere but on the part of the card that scrolls.
#pragma once

#include "data/records/CommonRecords.h"
#include "game/common/GameWindow.h"
#include "net/records/ItemRecords.h"

#include <variant>

class PropCard;

class PropTips : public GameWindow {
public:
    using Record = std::variant<std::monostate, EquipSaveInfo, ItemSaveInfo, SundriesSaveInfo>;

    // All open the window. The second shows a prop that nobody owns, as it would be made; nothing without its row.
    static void show(const Record& record);
    static void show(const PropStack& prop);
    // A stage's drop or a sweep's reward: a record of zeros but for the type and, for equipment, the code of its
    // unforged level, so that no count, holes or stars show that the prop may not have.
    static void showDrop(const PropStack& prop);

    PropTips();
    ~PropTips() override;

    void onClick(View*) override { close(); }

    const Record& getRecord() const { return m_record; }

private:
    void updateContent();

    Record m_record;
    engine::RefPtr<PropCard> m_card;
};
