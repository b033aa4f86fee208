// The part of an equipment card that tells of the piece's set: its pieces, its tiers of bonuses and its buff.
#pragma once

#include "game/common/Views.h"
#include "net/Codes.h"

#include <vector>

struct CDatasetBuff_triggerData;
struct CDatasetEquip_setData;
struct EquipmentGrid;
struct EquipSetTier;

class EquipSetSection : private Views {
public:
    enum ViewId {
        kBuffLink = 1009,
        kSetArea = 1037,
        kSetName = 1038,
        kFirstPieceName = 1039,
        kBuffLinkIcon = 1045,
        kFirstTier = 1046,
        kSetLink = 1051,
        kSetHeader = 1052,
        kBuffDescription = 1054,
        kBuffIcon = 1055,
        kBuffName = 1056,
        kBuffArea = 1057,
    };

    struct Bonus {
        EDT_ATTRIBUTE type;
        int value;
    };

    static std::vector<Bonus> bonusesOf(const EquipSetTier& tier);
    // Null for no set, and for a set without one.
    static const CDatasetBuff_triggerData* buffOf(const CDatasetEquip_setData* set);

    // The piece has to be valid. The lines of the tiers are made in `lines`.
    static void show(Views card, const EquipmentGrid& piece, GameContext* lines);

private:
    EquipSetSection(Views card, const EquipmentGrid& piece);

    void showHeader() const;
    void createSetItemName() const;
    bool isPresent(int typeId) const;
    void createSetAtt(GameContext* lines, int listId, const EquipSetTier& tier) const;
    void showBuff() const;

    const EquipmentGrid& m_piece;
    bool m_worn;
    int m_wornCount; // a piece that is not worn counts only itself
};
