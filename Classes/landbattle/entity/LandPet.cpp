/*
 * Creates the pet that goes with a player and labels it with its master's name, its level and its
 * own name. create needs both table rows and a master, then attaches the controller that is told
 * whom to follow. The labels and particles are made on the first entry, after which
 * processShowName decides whether the labels are visible.
 */
#include "landbattle/entity/LandPet.h"

#include "app/GameConfig.h"
#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/text/Label.h"
#include "landbattle/controller/ControllerPet.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/logicSetting/LogicSetting.h"

#include <fmt/format.h>

namespace {

constexpr float kNameSize = 18;
constexpr float kLevelLabelGap = 40;
constexpr int kParticleZ = 1;

} // namespace

engine::RefPtr<LandPet> LandPet::create(int petId, LandPlayer* master, int level) {
    const auto* row = findRow<CDatasetPet_dataData>(petId);
    const auto* display = row ? findRow<CDatasetRes_petData>(row->displayId) : nullptr;
    // The display lookup depends on the pet's row, so a null display covers both missing rows.
    if (!display || !master)
        return nullptr;
    auto pet = engine::makeRef<LandPet>(*row, *display, master, level);
    pet->attachController<ControllerPet>()->setMaster(master);
    pet->addShadow();
    return pet;
}

LandPet::LandPet(const CDatasetPet_dataData& pet, const CDatasetRes_petData& display, LandPlayer* master, int level)
    : m_pet(pet), m_display(display), m_master(master), m_level(level) {
    // The pet carries its master's object id and starts with his speed, read once here.
    setObjectId(master->getObjectId());
    setSpeed(master->getSpeedX(), master->getSpeedY());
    m_subscriptions.add(LogicSetting::getSingleton(), LogicSetting::kPlayerNameChanged,
                        {&LandPet::processShowName, this});
}

int LandPet::getPetId() const {
    return m_pet.id;
}

int LandPet::getActionAnimId(EAction action) const {
    // Each action base is a block of kActionsPerBase ids, and the action is the offset within it:
    // base 2 starts after two whole blocks.
    return action + m_display.actionBase * kActionsPerBase;
}

float LandPet::getEntityHeight() const {
    return static_cast<float>(m_display.height);
}

void LandPet::onEnter() {
    LandEntity::onEnter();
    // The level label doubles as the sign that the setup has been done, so entering again adds no
    // second set of labels or particles.
    if (!m_levelLabel) {
        initName();
        addParticle();
    }
    processShowName();
}

void LandPet::initName() {
    const engine::Color3B color = m_master->isHero() ? LandPlayer::kHeroNameColor : engine::kWhite;
    addEntityName(fmt::format("<{}>", m_master->getName()), color, kNameSize);
    m_levelLabel = engine::makeRef<engine::Label>(fmt::format("Lv {} {}", m_level, m_pet.name),
                                                  GameConfig::kDefaultFont, kNameSize);
    outlineAsName(*m_levelLabel);
    m_levelLabel->setColor(color);
    // The name may already have been shifted, so the new label starts with the same shift and
    // stays in line with it.
    m_levelLabel->setPosition(getPointAboveHead(kLevelLabelGap) + getNameShift());
    m_levelLabel->setRaised(true);
    addChild(m_levelLabel, kOverlayZ);
}

engine::Rect LandPet::getNameBox() const {
    const engine::Rect name = LandEntity::getNameBox();
    // A hidden level label takes up no room, so the box then covers the name alone.
    return m_levelLabel && m_levelLabel->isVisible() ? name.united(m_levelLabel->getWorldBoundingBox()) : name;
}

void LandPet::onNameShifted(engine::Point by) {
    // The shift moves the level label by the same amount as the name, once initName has made it.
    if (m_levelLabel)
        m_levelLabel->setPosition(m_levelLabel->getPosition() + by);
}

void LandPet::processShowName() {
    // The setting is subscribed to in the constructor, so it can change before the first entry,
    // when there are no labels yet.
    if (!m_levelLabel)
        return;
    // Both labels follow the master: they are hidden for a guest, or when he shows no marks
    // himself.
    const bool shown = !m_master->isGuestUser() && m_master->showsMarks();
    getNameLabel()->setVisible(shown);
    m_levelLabel->setVisible(shown);
}

void LandPet::addParticle() {
    if (isNone(m_display.particle))
        return;
    // If the particle file cannot be loaded, the pet simply goes without.
    if (const auto particles = engine::ParticleSystem::fromFile(m_display.particle)) {
        const engine::Point offset(static_cast<float>(m_display.particleX), static_cast<float>(m_display.particleY));
        particles->setPosition(getAnchorPointInPoints() + offset);
        addChild(particles, kParticleZ);
    }
}
