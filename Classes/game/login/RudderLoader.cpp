/*
 * Builds the loading bar and moves it as progress comes in. setProgress stores a target, and
 * doUpdate raises the shown value towards it at m_fillSpeed, running the chains, wheels and
 * ticking sound only while there is a gap to close. showProgress passes the shown value on to the
 * bar's window and to the anchor. The parts hang under one scaled root, whose tree owns them, so
 * the member pointers only observe.
 */
#include "game/login/RudderLoader.h"

#include "app/DisplayManager.h"
#include "engine/action/Actions.h"
#include "engine/action/FrameAnimation.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "game/login/Scenery.h"
#include "util/FileUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

using engine::Point;
using scenery::addNode;
using scenery::addSprite;

namespace {

constexpr engine::Size kSize{900, 140};
// The rest of the bar lies under the rudder.
constexpr float kFullFraction = 0.92f;
constexpr float kAnchorTravel = 698;
constexpr float kChainSpeed = 84;
constexpr const char* kChainPicture = "qmgui/start/chain.png";
constexpr const char* kTickSound = "sound/effect/sound27.ogg";
constexpr float kTickSeconds = 1;

// Shows its children only inside a rectangle of its own space.
class WindowedNode : public engine::Node {
public:
    // The window is turned into world space for the scissor, while Node::visit takes the parent's
    // transform as it came. The outer scissor is put back afterwards, or nodes drawn later would
    // be cut too.
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override {
        const engine::Transform toWorld = parentToWorld * getTransformToParent();
        const auto outer = renderer.getScissor();
        renderer.setScissor(toWorld.apply(engine::Rect(Point(), m_window)));
        Node::visit(renderer, parentToWorld);
        renderer.setScissor(outer);
    }

protected:
    engine::Size m_window;
};

// Lays chain pieces from x = 0 until they cover `length`, and gives the size of one.
engine::Size layChain(engine::Node& parent, float length) {
    const engine::Size piece = addSprite(parent, kChainPicture)->getContentSize();
    for (float x = piece.width; x < length; x += piece.width) {
        addSprite(parent, kChainPicture, {x, 0});
    }
    return piece;
}

void addBarEnd(engine::Node& root, const char* picture, Point position, const char* light,
               const std::array<Point, 3>& lightPositions) {
    // Dim and bright opacity, one pair for each entry of lightPositions.
    constexpr std::pair<int, int> kOpacities[] = {{165, 255}, {125, 225}, {80, 185}};
    engine::Sprite* end = addSprite(root, picture, position);
    for (std::size_t i = 0; i < lightPositions.size(); ++i) {
        const auto [dim, bright] = kOpacities[i];
        addSprite(*end, light, lightPositions[i], engine::kAnchorCenter)
            ->runAction(engine::repeatForever(engine::sequence(engine::fadeTo(1, dim), engine::fadeTo(0.4f, bright))));
    }
}

} // namespace

// The bar, revealed from the left.
class GameStartProgress : public WindowedNode {
public:
    // Two copies of the picture stand side by side, so the window's first width serves to place
    // the second one. The glow is added before the loop so that it gets the tint as well.
    GameStartProgress() {
        m_window = addSprite(*this, kBarPicture)->getContentSize();
        addSprite(*this, kBarPicture, {m_window.width, 0});
        m_fullWidth = 2 * m_window.width;
        addGlow();
        for (const auto& child : getChildren()) {
            child->runAction(engine::repeatForever(
                engine::sequence(engine::tintTo(kTintSeconds, kTint), engine::tintTo(kTintSeconds, engine::kWhite))));
        }
    }

    void setFraction(float fraction) { m_window.width = m_fullWidth * fraction; }

private:
    static constexpr const char* kBarPicture = "qmgui/start/prog_bar.png";
    static constexpr engine::Color3B kTint{140, 235, 180};
    static constexpr float kTintSeconds = 0.8f;
    static constexpr int kGlowFrames = 4;

    void addGlow() {
        engine::FrameAnimation::Frames frames;
        for (int number = 1; number <= kGlowFrames; ++number) {
            frames.push_back(FileUtils::getAutoSpriteFrame(fmt::format("qmgui/start/fx1_{:02}.png", number)));
        }
        engine::Sprite* glow = addSprite(*this, {}, {-30, 4});
        glow->setScale(3);
        glow->setOpacity(150);
        glow->runAction(engine::repeatForever(engine::animate(std::move(frames), 1.0f / 6)));
    }

    float m_fullWidth = 0;
};

// An endless chain. Its pieces are alike, so moving them all back by one cannot be seen.
class GameStartFixChain : public WindowedNode {
public:
    GameStartFixChain(float width, float velocity) : m_pieces(addNode<Node>(*this, {})), m_velocity(velocity) {
        m_pieceWidth = FileUtils::getAutoSprite(kChainPicture)->getContentSize().width;
        // The spare piece fills the gap on the right when the pieces are shifted left by almost a
        // whole piece.
        m_window = {width, layChain(*m_pieces, width + m_pieceWidth).height};
    }

    void doUpdate(float dt) {
        const float x = m_pieces->getPositionX() + m_velocity * dt;
        // Brings x above -m_pieceWidth and up to 0, for either direction of travel. With pieces
        // 100 wide, 5 becomes -95 and -105 becomes -5.
        m_pieces->setPositionX(x - m_pieceWidth * std::ceil(x / m_pieceWidth));
    }

private:
    Node* m_pieces;
    float m_velocity;
    float m_pieceWidth = 0;
};

// The anchor, and the chain from it to the end of the bar.
class GameStartAnchor : public engine::Node {
public:
    explicit GameStartAnchor(float maxX)
        : m_chain(addNode<Node>(*this, {0, kChainY})), m_anchor(addSprite(*this, "qmgui/start/anchor.png")),
          m_maxX(maxX) {
        layChain(*m_chain, maxX - m_anchor->getContentSize().width);
    }

    // Pieces that would start at or beyond m_maxX are hidden as the chain slides right. With
    // m_maxX at 698 and the chain at 250, a piece at 400 shows, since 650 is below 698, and one at
    // 500 does not.
    void setStartX(float x) {
        m_anchor->setPositionX(x);
        m_chain->setPositionX(x + m_anchor->getContentSize().width);
        for (const auto& piece : m_chain->getChildren()) {
            piece->setVisible(m_chain->getPositionX() + piece->getPositionX() < m_maxX);
        }
    }

private:
    static constexpr float kChainY = 29;

    Node* m_chain;
    Node* m_anchor;
    float m_maxX;
};

RudderLoader::RudderLoader(GameContext* context) : View(context) {
    engine::Node& root = *addNode<engine::Node>(*getNode(), {});
    root.setScale(displayScale());

    addSprite(root, "qmgui/start/prog_bg.png", {110, 40});
    addSprite(root, "qmgui/start/prog_bg.png", {459, 40});
    m_bar = addNode<GameStartProgress>(root, {122, 45});
    m_chains = {addNode<GameStartFixChain>(root, {92, 76}, 715.0f, kChainSpeed),
                addNode<GameStartFixChain>(root, {118, 12}, 720.0f, -kChainSpeed)};
    m_wheels[0] = {addSprite(root, "qmgui/start/gear_left.png", {48, 55}, engine::kAnchorCenter), 120};
    m_wheels[1] = {addSprite(root, "qmgui/start/gear_right.png", {865, 5}, engine::kAnchorCenter), 270};
    addBarEnd(root, "qmgui/start/bar_left.png", {40, 0}, "qmgui/start/spot1.png", {{{70, 44}, {71, 57}, {70, 70}}});
    addBarEnd(root, "qmgui/start/bar_right.png", {850, 18}, "qmgui/start/spot2.png", {{{42, 22}, {42, 34}, {42, 46}}});
    m_anchor = addNode<GameStartAnchor>(root, {112, 14}, kAnchorTravel);
    m_wheels[2] = {addSprite(root, "qmgui/start/rudder.png", {820, 52}, engine::kAnchorCenter), 60};
    // Without this the bar would start with the window one picture wide that its constructor
    // leaves.
    showProgress(0);
    registerUpdate();
}

RudderLoader::RudderLoader(GameContext* context, const Attributes& attrs) : RudderLoader(context) {
    parseAttrs(attrs);
}

void RudderLoader::onMeasure(MeasureMode, float, MeasureMode, float) {
    setMeasureSize(kSize.width * displayScale(), kSize.height * displayScale());
}

// A fall or an unanimated change is shown at once: from 0.6 to 0.4 the bar jumps. An animated rise
// is left to doUpdate.
void RudderLoader::setProgress(float value, bool animate) {
    m_target = std::clamp(value, 0.0f, 1.0f);
    if (!animate || m_target < m_shown) {
        showProgress(m_target);
    }
}

void RudderLoader::showProgress(float shown) {
    m_shown = shown;
    m_bar->setFraction(shown * kFullFraction);
    m_anchor->setStartX(shown * kFullFraction * kAnchorTravel);
}

void RudderLoader::doUpdate(float dt) {
    if (m_target <= m_shown) {
        // The handle is swapped for 0, so the sound is stopped once and not on every idle frame.
        if (m_sound != 0) {
            SoundManager::instance()->stopEffect(std::exchange(m_sound, 0));
        }
        return;
    }
    // The cap makes m_shown exactly equal to m_target, which lets the next call take the branch
    // above. At speed 1 and a dt of 0.05 the bar gains 5 percent.
    showProgress(std::min(m_target, m_shown + dt * m_fillSpeed));
    for (GameStartFixChain* chain : m_chains) {
        chain->doUpdate(dt);
    }
    for (const auto& [node, degreesPerSecond] : m_wheels) {
        node->setRotation(node->getRotation() + degreesPerSecond * dt);
    }
    tick(dt);
}

void RudderLoader::tick(float dt) {
    // The countdown starts at 0, so the first frame of movement ticks at once, and later ones
    // about every second. It stands still while the bar does.
    m_soundCountdown -= dt;
    if (m_soundCountdown < 0) {
        m_soundCountdown = kTickSeconds;
        m_sound = SoundManager::instance()->playEffect(kTickSound);
    }
}
