// A pet that runs along a row of food and eats it, over and over.
#pragma once

#include "app/ui/base/View.h"
#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <array>
#include <vector>

namespace engine {
class Sprite;
}

// Its origin is the start of the track.
class GamePetEffectNode : public engine::Node {
public:
    GamePetEffectNode(int width, int spacing);
    ~GamePetEffectNode() override;

    void advance(float dt);
    // The pet's container: its x is how far along the track the pet has run.
    const engine::Node& pet() const { return *m_pet; }

private:
    using Food = engine::RefPtr<engine::Sprite>;

    void animatePet(float dt);
    void serveFood(engine::ActionPtr (*ease)(engine::ActionPtr));

    float m_width;
    engine::RefPtr<engine::Node> m_pet;
    std::array<engine::RefPtr<engine::Sprite>, 2> m_frames;
    std::size_t m_frame = 0;
    float m_frameSeconds = 0;
    std::vector<Food> m_food;
};

class PetEatView : public View {
public:
    explicit PetEatView(GameContext* context);
    PetEatView(GameContext* context, const Attributes& attrs);

    void doUpdate(float dt) override;

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;

private:
    engine::RefPtr<GamePetEffectNode> m_show; // Made at the first measure.
};
