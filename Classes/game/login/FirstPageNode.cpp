/*
 * Plays a short scene in timed steps. update() adds up the time and starts the steps of kSteps in
 * turn; doStepAction() then sets off curtain, bolt, thunder and flash together and brings the
 * picture to the step's scale. MainSceneLayer holds the moving picture, and its two lines slide in
 * during the last step. The actions run on by themselves once started, so the times in kSteps have
 * to fit one another.
 */
#include "game/login/FirstPageNode.h"

#include "app/DisplayManager.h"
#include "engine/action/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "game/login/Scenery.h"
#include "util/SoundManager.h"

#include <array>

using namespace engine;
using namespace scenery;

namespace {

constexpr Size kPage = DisplayManager::kDesignSize;
constexpr const char* kThunder = "sound/effect/thunder.ogg";

struct Step {
    float startSeconds;
    float scale;
    float openSeconds;
    float closingSeconds;
};

// A step lasts 0.2 s of fade-out plus its open and closing times. The first is dark again at 0.2 +
// 1.0 + 1.3 = 2.5 s, before the second starts at 2.7 s; the second ends at 2.7 + 0.2 + 1.8 + 1.0 =
// 5.7 s, just as the third begins.
constexpr std::array<Step, 3> kSteps{{{0, 2.5f, 1.0f, 1.3f}, {2.7f, 1.7f, 1.8f, 1.0f}, {5.7f, 1, 1.5f, 0.15f}}};

// Keeps the middle of the picture in the middle of the page.
Point originAt(float scale) {
    // At scale 2.5 the origin moves to -1.5 times the page's centre, and at scale 1 it is back at
    // zero.
    return kPage.center() * (1 - scale);
}

} // namespace

class MainSceneLayer : public Node {
public:
    MainSceneLayer() {
        addSprite(*this, "startshowimage/firstpage/sea_sky.jpg");
        addWave({0, -90}, {0, 0});
        addWave({kPage.width, -90}, {1, 0});
        addBoats();
        m_lineOne = addSprite(*this, "startshowimage/firstpage/line_one.jrgb", {kPage.width, kPage.height}, {1, 1});
        m_lineTwo = addSprite(*this, "startshowimage/firstpage/line_two.jrgb", {kPage.width, 0}, {1, 0});
        for (const float x : {350.0f, 850.0f}) {
            addParticles(*this, "weather/yu03.plist", {x, kPage.height});
        }
    }

    void doLineAction() {
        // The lines are in place 1.3 s into the last step, while its curtain starts to close after
        // 0.2 + 1.5 = 1.7 s.
        m_lineOne->runAction(sequence(delay(1), moveBy(0.3f, {-470, 470})));
        m_lineTwo->runAction(sequence(delay(1), moveBy(0.3f, {470, -470})));
    }

private:
    void addWave(Point position, Point anchor) {
        Sprite* wave = addSprite(*this, {}, position, anchor);
        wave->setScale(1.5f);
        wave->setBlendFunc(kBlendAdditive);
        wave->runAction(waves(0.15f));
    }

    Sprite* addBoat(Point position, float scale, const ActionPtr& motion) {
        Sprite* boat = addSprite(*this, "startshowimage/firstpage/boat.jrgb", position, kAnchorCenter);
        boat->setScale(scale);
        boat->runAction(repeatForever(motion));
        return boat;
    }

    void addBoats() {
        addBoat({150, 290}, 0.28f, thereAndBack(rotateBy(1.5f, 12)))->setRotation(10);
        Sprite* farthest = addBoat({230, 300}, 0.1f, thereAndBack(moveBy(2, {-5, 0})));
        farthest->setAnchorPoint({});
        farthest->setOpacity(100);
        farthest->setRotation(30);
        addBoat({300, 300}, 0.25f, thereAndBack(rotateBy(1.7f, 10)))->setOpacity(200);
        // The turns of 9 degrees cancel out, but the moves do not: in each round of 7.5 s the boat
        // gets 40 further left and 10 higher.
        addBoat(
            {680, 400}, 1,
            sequence(spawn(rotateBy(4, 9), moveBy(4, {-100, 50})), spawn(rotateBy(3.5f, -9), moveBy(3.5f, {60, -40}))));
    }

    Node* m_lineOne = nullptr;
    Node* m_lineTwo = nullptr;
};

FirstPageNode::FirstPageNode() {
    const Color4B black = Color4B::from(kBlack, kOpaque);
    addNode<ColorLayer>(*this, {}, black, kPage);
    m_picture = addNode<MainSceneLayer>(*this, {});
    // The curtain is added after the picture to cover it, and the flash and the bolt after the
    // curtain so that it does not darken them.
    m_curtain = addNode<ColorLayer>(*this, {}, black, kPage);
    m_flash = addNode<ColorLayer>(*this, {}, Color4B::from(kWhite, 150), kPage);
    m_flash->setVisible(false);
    m_bolt = addSprite(*this, {}, {-350, 880}, {0, 1});
    m_bolt->setScale(8);
    scheduleUpdate();
}

void FirstPageNode::update(float dt) {
    m_elapsed += dt;
    // At most one step starts per frame, so after a long frame the overdue steps follow one by
    // one. The index is raised after doStepAction(), which still reads it.
    if (m_step < kSteps.size() && m_elapsed >= kSteps[m_step].startSeconds) {
        doStepAction();
        ++m_step;
    }
}

void FirstPageNode::doStepAction() {
    const Step& step = kSteps[m_step];
    // The second step's closing ends at the very moment the third starts, so a fade that is still
    // running must not work against the new one.
    m_curtain->stopAllActions();
    m_curtain->runAction(sequence(fadeOut(0.2f), delay(step.openSeconds), fadeIn(step.closingSeconds)));
    m_bolt->runAction(lightning());
    SoundManager::instance()->playEffect(kThunder);

    // There is no earlier view to zoom out from, so the first step sets scale and place at once.
    if (&step == &kSteps.front()) {
        flash(0.8f);
        m_picture->setScale(step.scale);
        m_picture->setPosition(originAt(step.scale));
    } else {
        doMainSceneCameraAction(step.scale);
    }
    if (&step == &kSteps.back()) {
        m_picture->doLineAction();
    }
}

void FirstPageNode::flash(float fadeSeconds) {
    m_flash->setVisible(true);
    m_flash->runAction(sequence(fadeIn(0.1f), fadeOut(fadeSeconds)));
}

void FirstPageNode::doMainSceneCameraAction(float scale) {
    constexpr float kZoomSeconds = 0.18f;
    flash(0.6f);
    // The zoom waits out the curtain's fade of 0.2 s. Scale and position change together, or the
    // middle of the picture would wander off.
    m_picture->runAction(
        sequence(delay(0.2f), spawn(scaleTo(kZoomSeconds, scale), moveTo(kZoomSeconds, originAt(scale)))));
}
