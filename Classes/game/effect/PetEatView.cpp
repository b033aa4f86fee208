/*
 * Moves a pet along a row of food at a steady pace, hides each piece that comes within its reach,
 * and serves the whole row again when the lap is over. PetEatView makes the node once its width is
 * known and hands it the time of each update. The pet is moved by hand from that time, while the
 * food grows back through engine actions.
 */
#include "game/effect/PetEatView.h"

#include "app/DisplayManager.h"
#include "app/ui/utils/Pictures.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>

namespace {

constexpr std::string_view kFoodPicture = "qmgui/pet/pet_eat_food.png";
constexpr int kFoodSpacing = 42;
constexpr float kGrowSeconds = 0.3f;
constexpr float kFrameSeconds = 0.1f;
constexpr float kSpeed = 150;
// Counts on both sides, 8 points in all. At 150 points a second, steps of up to about 0.053 s
// cannot jump over a piece.
constexpr float kReach = 4;
constexpr int kPetZ = 1;
constexpr engine::Point kPetStart{-8, 7};
constexpr float kLapStartX = -10;
constexpr float kLapEndMargin = 20;

} // namespace

GamePetEffectNode::GamePetEffectNode(int width, int spacing)
    : m_width(static_cast<float>(width)), m_pet(engine::makeRef<engine::Node>()) {
    m_pet->setPosition(kPetStart);
    addChild(m_pet, kPetZ);
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        m_frames[i] = addPicture(*m_pet, fmt::format("qmgui/pet/pet_eat_{}.png", i + 1));
        m_frames[i]->setVisible(i == m_frame);
    }
    // The lower bound of 1 keeps the loop from running forever on a spacing of 0. A width of 200
    // with a spacing of 42 gives five pieces, at 0, 42, 84, 126 and 168.
    for (int x = 0; x < width; x += std::max(spacing, 1)) {
        m_food.push_back(addPicture(*this, kFoodPicture));
        m_food.back()->setPosition(static_cast<float>(x), 0);
    }
    serveFood(engine::easeBackOut);
}

GamePetEffectNode::~GamePetEffectNode() = default;

void GamePetEffectNode::advance(float dt) {
    animatePet(dt);
    float x = m_pet->getPositionX() + kSpeed * dt;
    if (x >= m_width - kLapEndMargin) {
        // On a track of 400 the lap ends at 380, and what the step went beyond that is dropped. At
        // -10 the pet is still out of reach of the piece at 0, so the new row starts whole.
        x = kLapStartX;
        serveFood(engine::easeBounceOut);
    }
    m_pet->setPosition(x, kPetStart.y);
    for (const Food& food : m_food) {
        if (std::abs(food->getPositionX() - x) <= kReach) {
            food->setVisible(false);
        }
    }
}

void GamePetEffectNode::animatePet(float dt) {
    m_frameSeconds += dt;
    if (m_frameSeconds >= kFrameSeconds) {
        // The rest is dropped, so a long step changes the picture once at most.
        m_frameSeconds = 0;
        m_frames[m_frame]->setVisible(false);
        m_frame = (m_frame + 1) % m_frames.size();
        m_frames[m_frame]->setVisible(true);
    }
}

void GamePetEffectNode::serveFood(engine::ActionPtr (*ease)(engine::ActionPtr)) {
    for (const Food& food : m_food) {
        food->setVisible(true);
        // Shrunk to nothing first, so that the action has the full size to grow to.
        food->setScale(0);
        food->runAction(ease(engine::scaleTo(kGrowSeconds, 1)));
    }
}

PetEatView::PetEatView(GameContext* context) : View(context) {
    registerUpdate();
}

PetEatView::PetEatView(GameContext* context, const Attributes& attrs) : PetEatView(context) {
    parseAttrs(attrs);
}

// Only the food's spacing follows the screen: the pet keeps its pace in points, and the row the view's width.
void PetEatView::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    View::onMeasure(widthMode, width, heightMode, height);
    // Later measures leave the row as it is, even if the width has changed.
    if (!m_show) {
        m_show = engine::makeRef<GamePetEffectNode>(static_cast<int>(getMeasuredWidth()),
                                                    static_cast<int>(kFoodSpacing * displayScale()));
        m_show->setPosition(0, getMeasuredHeight() / 2);
        getNode()->addChild(m_show);
    }
}

void PetEatView::doUpdate(float dt) {
    // There is nothing to move before the first measure.
    if (m_show) {
        m_show->advance(dt);
    }
}
