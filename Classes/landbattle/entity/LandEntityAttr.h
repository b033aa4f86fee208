// A land entity with a level, health and combat values: a player or a monster.
#pragma once

#include "landbattle/entity/AttrTrans.h"
#include "landbattle/entity/LandEntity.h"
#include "net/records/AttributeRecords.h"

#include <array>
#include <cstdint>
#include <optional>

class LandEntityAttr : public LandEntity {
public:
    int getAttr(AttrSlot slot) const { return m_attr[slot]; }
    int getLevel() const { return m_attr[kSlotLevel]; }
    int getHp() const { return m_attr[kSlotHp]; }
    int getMaxHp() const { return m_attr[kSlotMaxHp]; }
    int getMp() const { return m_attr[kSlotMp]; }
    int getMaxMp() const { return m_attr[kSlotMaxMp]; }

    // Only stores.
    void setAttr(AttrSlot slot, int value);
    // The ten figures of a fight, in the slots that a player keeps them in, which monsters share.
    RoleFightAttribute getFightAttributes() const;
    void setFightAttributes(const RoleFightAttribute& attributes);
    // Applies an attribute by the server's id (kAttrHp and kAttrMp hold for every kind), with all that follows from
    // it: events, bars, death and revival. False for an id that this kind does not have.
    virtual bool setAttrValue(int serverId, std::int64_t value) = 0;

    unsigned getFightNum() const;
    // The hit or the dodge rating at its level; 0 for a level without a row.
    float getLevelHit(bool hit) const;

    // Each takes the number as the tables give it.
    void setWeaponAction(int weapon);
    void setBaseAction(int base);
    void setFashionAction(int look);

    int getActionAnimId(EAction action) const override;
    engine::RefPtr<AnimAction> getActionAnim(EAction action) const override;
    bool checkCastSkill(CSkill* skill) const override;
    void onStandUp() override;
    void onFlyTimeOut() override;

protected:
    LandEntityAttr();

    bool setAttrValueByTrans(const AttrTrans& trans, int serverId, std::int64_t value);
    void sendAttrEvent(int eventId, int value) const;
    // Holds until a combat value changes.
    void setFightNum(unsigned fightNum) { m_fightNum = fightNum; }

private:
    std::array<int, kAttrSlotCount> m_attr{1};
    mutable std::optional<unsigned> m_fightNum; // Empty when it has to be worked out again.
};
