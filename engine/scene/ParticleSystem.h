// An emitter of textured particles. It updates itself on its scheduler while it is in the scene; update(dt) may also
// be called by hand, to let it run in before it is shown.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Vertex.h"
#include "engine/scene/DrawnNode.h"
#include "engine/scene/ParticleConfig.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class ParticleSystem : public DrawnNode {
public:
    // What the particles move with, once they are out.
    enum class PositionType {
        Free,    // Nothing: they stay where they are in the window.
        Parent,  // The emitter's parent, such as a scrolling map.
        Emitter, // The emitter itself.
    };

    // Null, with a logged error, when the file or its picture does not load.
    static RefPtr<ParticleSystem> fromFile(std::string_view plistName);
    ParticleSystem(ParticleConfig config, RefPtr<Texture> texture);

    // Free at first.
    void setPositionType(PositionType type);
    Texture* getTexture() const { return m_texture.get(); }
    // Null leaves the picture as it is.
    void setTexture(RefPtr<Texture> texture);

    // Emits no more; the particles that are out live their lives.
    void stop() { m_emitting = false; }
    // Drops every particle and emits from the beginning.
    void restart();
    bool isEmitting() const { return m_emitting; }
    std::size_t getParticleCount() const { return m_particles.size(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    struct Particle {
        Point birthplace; // Where the emitter was, in the space that the particle moves with.
        Point offset;     // From there, along the emitter's axes.
        Point velocity;
        float radialAcceleration;
        float tangentialAcceleration;
        float startSize;
        float endSize;
        float rotation;
        float spin;
        float life;
        float age;
    };

    void emit(float dt);
    Particle spawn(Point birthplace);
    void move(Particle& particle, float dt) const;
    float pick(ParticleConfig::Range range);
    Transform getTransformToCarrier() const;
    void rebaseParticles();
    Quad makeQuad(const Particle& particle, Point center) const;

    ParticleConfig m_config;
    RefPtr<Texture> m_texture;
    std::vector<Particle> m_particles;
    std::vector<Quad> m_quads;
    PositionType m_positionType = PositionType::Free;
    bool m_emitting = true;
    float m_elapsed = 0;
    float m_due = 0;             // The fraction of a particle carried over to the next update.
    std::uint32_t m_randomState; // Its own, so that effects take no numbers from the game's sequence.
};

} // namespace engine
