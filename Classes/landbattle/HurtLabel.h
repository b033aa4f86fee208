// A number or word that rises from an entity and fades: a blow, a miss, or something restored.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>

class BattleEntity;
struct HurtConfig;

namespace engine {
class BitmapLabel;
class Sprite;
} // namespace engine

// Blows are named for who struck them.
enum class HurtLabelType {
    HeroBlow = 1,
    HeroCritical,
    MissOnHero,
    OtherBlow,
    OtherCritical,
    OtherMiss,
    TeammateBlow,
    TeammateCritical,
    TeammateMiss,
    HpRestored,
    MpRestored,
    Gold,
    Diamonds,
};

class HurtLabel : public engine::Node {
public:
    static engine::RefPtr<HurtLabel> create(HurtLabelType type, const std::string& text);
    HurtLabel();

    void reset(HurtLabelType type, const std::string& text);
    // Places it over the entity, in the space of the land layers, shows it and starts it.
    void doAction(const BattleEntity& entity);
    // False once its time has run out.
    bool age(float dt);

    HurtLabelType getType() const { return m_type; }
    // How far, in points of the land, it stands from where its rise has it, to keep clear of other labels.
    engine::Point getShift() const { return m_shift; }
    void setShift(engine::Point shift);
    // Empty for a miss.
    std::string getText() const;

private:
    void stackPictureOverNumber();
    void placePictureBesideNumber();
    engine::Point startPosition(const BattleEntity& entity, const HurtConfig& config) const;
    void setFadeOut(float lifetime);

    HurtLabelType m_type = HurtLabelType::HeroBlow;
    float m_lifetime = 0;
    engine::Point m_shift;
    engine::RefPtr<engine::Sprite> m_picture;
    engine::RefPtr<engine::BitmapLabel> m_number;
};
