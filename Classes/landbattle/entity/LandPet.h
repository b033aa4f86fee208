// A player's pet. It shares its master's object id and follows him about the town.
#pragma once

#include "landbattle/entity/LandEntity.h"
#include "logic/Event.h"

class LandPlayer;
struct CDatasetPet_dataData;
struct CDatasetRes_petData;

class LandPet : public LandEntity {
public:
    // Null without a master, or without the pet's rows.
    static engine::RefPtr<LandPet> create(int petId, LandPlayer* master, int level);
    LandPet(const CDatasetPet_dataData& pet, const CDatasetRes_petData& display, LandPlayer* master, int level);

    int getPetId() const;
    LandPlayer* getMaster() const { return m_master.get(); }

    int getActionAnimId(EAction action) const override;
    float getEntityHeight() const override;
    void onEnter() override;
    // With the pet's level and kind over its master's name.
    engine::Rect getNameBox() const override;

protected:
    void onNameShifted(engine::Point by) override;

private:
    void initName();
    void processShowName();
    void addParticle();

    const CDatasetPet_dataData& m_pet;
    const CDatasetRes_petData& m_display;
    engine::RefPtr<LandPlayer> m_master;
    engine::RefPtr<engine::Label> m_levelLabel;
    int m_level;
    Subscriptions m_subscriptions;
};
