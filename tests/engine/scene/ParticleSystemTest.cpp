/*
 * Loads particle systems from small property lists and steps them by hand to check emission,
 * capacity, the three position types and the refusal of bad values. The fixture's load() writes a
 * complete list and its texture for each call, so a test spells out just the settings it is about.
 */
#include "engine/scene/ParticleSystem.h"

#include "tests/support/DrawingTest.h"

#include <map>

namespace engine {
namespace {

class ParticleSystemTest : public DrawingTest {
protected:
    // Still red squares of one cell, unless `changes` says otherwise.
    RefPtr<ParticleSystem> load(std::map<std::string, std::string> changes = {}) {
        // insert() leaves existing keys alone, so the values passed in win over these defaults.
        changes.insert({{"texture", "dot.png"}, {"maxParticles", "10"}, {"life", "1"}, {"startSize", "10"}});
        std::string text;
        for (const auto& [key, value] : changes)
            text.append("<key>").append(key).append("</key><string>").append(value).append("</string>");
        m_folder.write("fx/dots.plist", "<plist><dict>" + text + "</dict></plist>");
        // The list says just dot.png, so the texture is looked for in the folder of the list.
        picture("R").savePng(m_folder.path("fx/dot.png"));
        return ParticleSystem::fromFile("fx/dots.plist");
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateForItsDurationAndRestarts) {
    const auto system = load({{"emissionRate", "8"}, {"duration", "0.5"}});
    system->update(0.25f);
    EXPECT_EQ(system->getParticleCount(), 2u);
    // Of this half second only 0.25 is left of the duration, so 0.25 * 8 = 2 particles are added
    // to the first 2, not 4.
    system->update(0.5f);
    EXPECT_EQ(system->getParticleCount(), 4u);
    EXPECT_FALSE(system->isEmitting());
    // The last particles are born at 0.5 and live for 1 second, so all are gone at 1.75.
    system->update(1);
    EXPECT_EQ(system->getParticleCount(), 0u);

    system->restart();
    system->update(0.25f);
    // Stopping ends emission but leaves living particles alone: the count stays at 2.
    system->stop();
    system->update(0.25f);
    EXPECT_EQ(system->getParticleCount(), 2u);
}

TEST_F(ParticleSystemTest, NeverExceedsItsCapacity) {
    // Each step of 0.1 would emit 100000 particles into a system with room for 10.
    const auto system = load({{"emissionRate", "1000000"}});
    for (int step = 0; step < 3; ++step)
        system->update(0.1f);
    EXPECT_EQ(system->getParticleCount(), 10u);
}

TEST_F(ParticleSystemTest, ParticlesMoveWithWhatThePositionTypeNames) {
    using enum ParticleSystem::PositionType;
    for (const auto& [type, seen] : {std::pair{Free, "../R."}, {Parent, "R./.."}, {Emitter, ".R/.."}}) {
        // A fresh root drops the system of the previous pass and its shift upwards.
        m_root = makeRef<Node>();
        ParticleSystem& system = show(load(), {5, 5});
        system.setPositionType(type);
        // The particles are born at 5, 5 before anything moves. Free ones stay there, Parent ones
        // follow the root up to 5, 15, and Emitter ones follow both moves to 15, 15.
        system.update(0.2f);
        system.setPositionX(15);
        m_root->setPositionY(10);
        EXPECT_EQ(look(2, 2), seen);
    }
}

TEST_F(ParticleSystemTest, ADamagedFileIsLoggedAndGivesNoSystem) {
    // Each pair spoils one setting of an otherwise valid list. The last one closes the dictionary
    // early and so breaks the markup instead of a value.
    const std::pair<std::string, std::string> faults[]{
        {"maxParticles", "2000000000"}, {"maxParticles", "0"}, {"life", "0"},         {"speed", "inf"},
        {"emissionRate", "-1"},         {"startColor", "red"}, {"texture", "no.png"}, {"angle", "</dict>"}};
    for (const auto& [key, value] : faults) {
        EXPECT_FALSE(load({{key, value}})) << key;
        EXPECT_EQ(takeErrors().size(), 1u) << key;
    }
    EXPECT_FALSE(ParticleSystem::fromFile("missing.plist"));
    EXPECT_EQ(takeErrors().size(), 1u);
}

} // namespace
} // namespace engine
