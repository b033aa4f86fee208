// The built-in buffs, which are little more than their looks: what each means is up to the code that asks for its type.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "landbattle/buffer/Buffer.h"

#include <vector>

namespace engine {
class Node;
class Sprite;
} // namespace engine

// Has no look.
using BufferNormal = Buffer;

// Fades its owner.
class BufferInvincible : public Buffer {
public:
    BufferInvincible(LandEntity* owner, float seconds) : Buffer(owner, kInvincible, seconds) {}

    void start() override;
    void stop() override;
};

// Pulses its owner red.
class BufferPerpareRigid : public Buffer {
public:
    BufferPerpareRigid(LandEntity* owner, float seconds) : Buffer(owner, kPrepareRigid, seconds) {}

    void stop() override;

private:
    void doUpdate(float dt) override;

    float m_timer = 0;
};

// Outlines its owner with flat copies of its picture, shifted in eight directions.
class BufferRigid : public Buffer {
public:
    enum class Type { Blink, Scale };

    BufferRigid(LandEntity* owner, float seconds, Type type, Category category)
        : Buffer(owner, kRigid, seconds, category), m_displayType(type) {}

    void start() override;
    void stop() override;

private:
    void doUpdate(float dt) override;
    void followOwner();
    void blink(float dt);

    Type m_displayType;
    engine::RefPtr<engine::Node> m_root;
    std::vector<engine::RefPtr<engine::Sprite>> m_outline;
    bool m_red = false;
    float m_timer = 0;
};

// Leaves fading pictures of its owner where it has been.
class BufferTail : public Buffer {
public:
    BufferTail(LandEntity* owner, float seconds) : Buffer(owner, kTail, seconds, Category::Skill) {}
    // The pictures are not the owner's children, so they have to be removed even when it is destroyed.
    ~BufferTail() override;

private:
    struct AfterImage {
        engine::RefPtr<engine::Sprite> sprite;
        float life;
    };

    void doUpdate(float dt) override;
    void ageImages(float dt);
    void addImage();

    std::vector<AfterImage> m_images;
    float m_timer = 0;
};
