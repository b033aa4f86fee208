/*
 * Simulates particles and draws them as textured quads. At each update, living particles move,
 * expired ones are dropped and new ones are born. A particle stores its birthplace in a carrier
 * space chosen by the position type, and its offset from there in the emitter's own space; draw()
 * joins the two. Whatever changes the carrier space must therefore call rebaseParticles().
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace engine {
namespace {

std::uint32_t nextSeed() {
    // Default-seeded, so the sequence of seeds repeats from run to run, while systems created one
    // after another still differ.
    static std::mt19937 seeds;
    return seeds();
}

} // namespace

RefPtr<ParticleSystem> ParticleSystem::fromFile(std::string_view plistName) {
    auto config = ParticleConfig::load(plistName);
    if (!config)
        return nullptr;
    Texture* texture = TextureCache::instance().load(config->textureName);
    if (!texture) {
        logError("particle file {}: cannot load {}", plistName, config->textureName);
        return nullptr;
    }
    return makeRef<ParticleSystem>(std::move(*config), texture);
}

ParticleSystem::ParticleSystem(ParticleConfig config, RefPtr<Texture> texture)
    : m_config(std::move(config)), m_texture(std::move(texture)), m_randomState(nextSeed()) {
    setBlendFunc(m_config.additive ? kBlendAdditive : kBlendNormal);
    // The timer waits, paused, until the node enters the running scene.
    scheduleUpdate();
}

void ParticleSystem::setPositionType(PositionType type) {
    m_positionType = type;
    // The stored birthplaces are coordinates in the old carrier space and would be misread in the
    // new one. Living particles are moved to the emitter's present place with their offsets kept.
    rebaseParticles();
}

void ParticleSystem::setTexture(RefPtr<Texture> texture) {
    // Null is ignored, as makeQuad() needs a texture to measure.
    if (texture)
        m_texture = std::move(texture);
}

void ParticleSystem::restart() {
    m_particles.clear();
    m_emitting = true;
    m_elapsed = 0;
    m_due = 0;
}

void ParticleSystem::onEnter() {
    DrawnNode::onEnter();
    rebaseParticles(); // Those born outside the scene had no place in the window.
}

void ParticleSystem::update(float dt) {
    for (Particle& particle : m_particles)
        move(particle, dt);
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.life; });
    // Births come last because emit() moves the newborn by their own share of the step; moved
    // above as well, they would age twice.
    if (m_emitting && dt > 0)
        emit(dt);
}

void ParticleSystem::emit(float dt) {
    const bool ends = m_config.duration >= 0 && m_elapsed + dt >= m_config.duration;
    // A negative duration never ends. With a duration of 1, 0.9 elapsed and a step of 0.25, births
    // are confined to the first 0.1 of the step.
    const float emittingTime = ends ? m_config.duration - m_elapsed : dt;
    m_elapsed += dt;
    m_emitting = !ends;

    float due = 0;
    // The fraction is carried over, so slow rates still add up: at 50 a second, steps of 0.03 owe
    // 1.5, giving one birth now and two in the next step.
    m_due = std::modf(m_due + m_config.emissionRate * emittingTime, &due);
    const float room = static_cast<float>(m_config.maxParticles) - static_cast<float>(m_particles.size());
    // The smaller value is chosen before the conversion, so a huge `due` cannot overflow the int.
    // Births that find no room are lost, not owed.
    const int count = static_cast<int>(std::min(due, room));
    if (count <= 0)
        return;
    const Point birthplace = getTransformToCarrier().apply(Point());
    for (int born = 0; born < count; ++born) {
        // Births are spread over the step, or long steps would send the particles out in ranks.
        Particle particle = spawn(birthplace);
        // With 4 births in a step of 0.1, they are moved by 0.075, 0.05, 0.025 and 0. If emission
        // stops within the step, even the last one moves on for the time that remains.
        move(particle, dt - emittingTime * static_cast<float>(born + 1) / static_cast<float>(count));
        // A life picked at zero or below never gets in, which matters to the division by life in
        // makeQuad().
        if (particle.age < particle.life)
            m_particles.push_back(particle);
    }
}

ParticleSystem::Particle ParticleSystem::spawn(Point birthplace) {
    const float angle = toRadians(pick(m_config.angle));
    const float startSize = std::max(pick(m_config.startSize), 0.0f);
    // The picks run in the order written and share one random sequence, so reordering them changes
    // what a given seed produces. Sizes are held at zero or more.
    return {.birthplace = birthplace,
            .offset = {pick(m_config.x), pick(m_config.y)},
            .velocity = Point(std::cos(angle), std::sin(angle)) * pick(m_config.speed),
            .radialAcceleration = pick(m_config.radialAcceleration),
            .tangentialAcceleration = pick(m_config.tangentialAcceleration),
            .startSize = startSize,
            .endSize = m_config.endSize ? std::max(pick(*m_config.endSize), 0.0f) : startSize,
            .rotation = pick(m_config.rotation),
            .spin = pick(m_config.spin),
            .life = pick(m_config.life),
            .age = 0};
}

void ParticleSystem::move(Particle& particle, float dt) const {
    Point acceleration = m_config.gravity;
    if (particle.radialAcceleration != 0 || particle.tangentialAcceleration != 0) {
        const Point outward = particle.offset.normalized();
        // The second vector is `outward` turned a quarter counter-clockwise, so a positive
        // tangential value swirls that way round the birthplace.
        acceleration +=
            outward * particle.radialAcceleration + Point(-outward.y, outward.x) * particle.tangentialAcceleration;
    }
    particle.velocity += acceleration * dt;
    // Uses the velocity just updated, so the order of these two lines affects the path.
    particle.offset += particle.velocity * dt;
    particle.age += dt;
}

float ParticleSystem::pick(ParticleConfig::Range range) {
    if (range.variance == 0)
        return range.mean;
    // This generator's state equals its last output, so seeding it with the stored number
    // continues the sequence, and a system keeps one integer in place of an engine.
    std::minstd_rand random(m_randomState);
    m_randomState = random();
    const float fraction = static_cast<float>(m_randomState) / static_cast<float>(std::minstd_rand::max());
    // Spreads the result evenly from mean - variance to mean + variance: for 90 and 10, a fraction
    // of 0.25 gives 85.
    return range.mean + range.variance * (2 * fraction - 1);
}

Transform ParticleSystem::getTransformToCarrier() const {
    switch (m_positionType) {
    // Birthplaces in world space stay put in the window while the emitter moves; in the parent's
    // space they travel with the parent, and in the emitter's own they follow it entirely.
    case PositionType::Free: return getTransformToWorld();
    case PositionType::Parent: return getTransformToParent();
    case PositionType::Emitter: break;
    }
    return {};
}

void ParticleSystem::rebaseParticles() {
    const Point here = getTransformToCarrier().apply(Point());
    for (Particle& particle : m_particles)
        particle.birthplace = here;
}

void ParticleSystem::draw(Renderer& renderer, const Transform& toWorld) {
    const Transform fromCarrier = getTransformToCarrier().inverted();
    m_quads.clear();
    // If a Free emitter moves from x 100 to 160, unscaled and unturned, an old birthplace comes
    // out at -60 and the particle stays where it was in the window. The offset is added
    // afterwards, so it turns and scales with the emitter.
    for (const Particle& particle : m_particles)
        m_quads.push_back(makeQuad(particle, fromCarrier.apply(particle.birthplace) + particle.offset));
    renderer.drawQuads(getMaterial(m_texture.get()), m_quads, toWorld, getTint());
}

Quad ParticleSystem::makeQuad(const Particle& particle, Point center) const {
    const float progress = std::clamp(particle.age / particle.life, 0.0f, 1.0f);
    Color4B color = mix(m_config.startColor, m_config.endColor, progress);
    // Age is not negative, so passing this test implies a fade-in above zero and the division is
    // sound.
    if (particle.age < m_config.fadeIn)
        color = mix(Color4B::from(color.rgb(), kTransparent), color, particle.age / m_config.fadeIn);

    const Size picture = m_texture->getSize();
    const float halfWidth = (particle.startSize + (particle.endSize - particle.startSize) * progress) / 2;
    const float turn = toRadians(particle.rotation + particle.spin * particle.age);
    const Point right = Point(std::cos(turn), -std::sin(turn)) * halfWidth;
    // Size means width, and the height follows the picture's proportions: size 16 with a 64 by 32
    // picture gives 16 by 8. The vector is `right` turned a quarter counter-clockwise.
    const Point up = Point(-right.y, right.x) * (picture.height / picture.width);
    return {{{center - right - up, {0, 1}, color},
             {center + right - up, {1, 1}, color},
             {center - right + up, {0, 0}, color},
             {center + right + up, {1, 0}, color}}};
}

} // namespace engine
