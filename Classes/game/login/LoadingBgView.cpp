/*
 * Builds a moving landscape from five layers and shows it as a view. The first onMeasure() creates
 * the scene and registers for updates; doUpdate() then passes the time down to the layers that
 * scroll without end, while the rest moves by actions. Layers that load an atlas in their
 * constructor unload it in destroy(), which the view's destructor calls for the whole scene.
 * Positions are in units of a scene 640 high, which is scaled to the window's height.
 */
#include "game/login/LoadingBgView.h"

#include "app/DisplayManager.h"
#include "app/GameConfig.h"
#include "app/ui/utils/LightScanSprite.h"
#include "engine/action/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "game/login/Scenery.h"
#include "util/Random.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

using namespace engine;
using namespace scenery;

namespace {

constexpr Size kSize{1480, 640};
constexpr float kDriftSpeed = 20;
constexpr float kPanSeconds = 8;
constexpr Point kMiddleGroundPan{-192, 0};
constexpr const char* kSprayParticles = "particle/hailan01.plist";
constexpr std::string_view kSmallDragonAtlas = "action/dragon1/dragon1";
constexpr std::string_view kLargeDragonAtlas = "action/dragon2/dragon2";

float screenRight() {
    // The window's right edge in scene units: a window 2400 wide at a scale of 2 ends at 1200.
    return DisplayManager::getInstance()->getWindowSize().width / DisplayManager::getInstance()->getScaleY();
}

ActionPtr panToRightEnd(float seconds) {
    // The picture ends with its right edge on the window's. With that edge at 1200 it moves by
    // 1200 - 1480 = -280.
    return moveBy(seconds, {screenRight() - kSize.width, 0});
}

// What has left on one side comes in again on the other.
void drift(Node& node, float dt) {
    const float x = node.getPositionX() - kDriftSpeed * dt;
    // At 20 units per second a node starting at zero is out of sight after 1480 / 20 = 74 s, and
    // from then on a round takes 148 s.
    node.setPositionX(x <= -kSize.width ? kSize.width : x);
}

void loadAtlasAs16Bit(std::string_view atlas) {
    // The format holds until the function returns, so it covers this atlas and leaves later
    // textures alone. Four bits per channel take half the memory of eight.
    const ScopedPixelFormat format(PixelFormat::Rgba4444);
    loadAtlas(atlas);
}

// `source` gives the place of each burst.
void addSpray(Node& layer, float interval, float degrees, std::function<Point()> source) {
    constexpr float kUpwards = 90;
    ParticleSystem* spray = addParticles(layer, kSprayParticles);
    if (!spray) {
        return;
    }
    // The system is silenced until the first interval has passed; from then on the timer restarts
    // it for one burst at a time.
    spray->stop();
    spray->setRotation(kUpwards - degrees);
    // The place is asked for at each burst, since the picture it belongs to may have moved. Timer
    // and spray both belong to the layer, so the captured pointer does not outlive its node.
    layer.schedule(interval, [spray, source = std::move(source)](float) {
        spray->setPosition(source());
        spray->restart();
    });
}

// A layer overrides doUpdate() if it scrolls by hand and destroy() if it has loaded an atlas.
// Movement by actions needs neither.
class LoadingBgEntity : public Node {
public:
    virtual void doUpdate(float /*dt*/) {}
    // Gives back what the layer has put into the caches.
    virtual void destroy() {}
};

class BrightLayer : public LoadingBgEntity {
public:
    BrightLayer() {
        Sprite* left = addGlow({0, kSize.height + 70}, {0, 1});
        Sprite* right = addGlow(kRightCorner, {1, 1});
        for (Sprite* glow : {left, right}) {
            glow->setBlendFunc(kBlendAdditive);
            glow->runAction(repeatForever(thereAndBack(fadeIn(4))));
        }
        Sprite* haze = addGlow(kRightCorner, {1, 1});
        haze->setOpacity(100);
        // The haze goes 30 to the left and back, then 30 to the right and back, and so ends each
        // round where it began.
        haze->runAction(repeatForever(sequence(thereAndBack(moveBy(2, {-30, 0})), thereAndBack(moveBy(2, {30, 0})))));
    }

    void doUpdate(float dt) override { drift(*this, dt); }

private:
    static constexpr Point kRightCorner{DisplayManager::kDesignSize.width + 150, kSize.height};

    Sprite* addGlow(Point position, Point anchor) {
        return addSprite(*this, "qmgui/start/background/bright_one.png", position, anchor);
    }
};

class SkyLayer : public LoadingBgEntity {
public:
    // The far pair overlaps by a pixel, or a seam would show.
    SkyLayer()
        : m_far(addPair(kSize.width - 1, kDriftSpeed, kOpaque)), m_bright(addNode<BrightLayer>(*this, {})),
          m_near(addPair(kSize.width, 30, 100)) {}

    void doUpdate(float dt) override {
        m_far.scroll(dt);
        m_near.scroll(dt);
        m_bright->doUpdate(dt);
    }

private:
    static constexpr float kSkyY = kSize.height - 414;

    // A picture and its mirror image, which take turns in front.
    struct Pair {
        Sprite* leading;
        Sprite* trailing;
        float spacing;
        float speed;

        void scroll(float dt) {
            float x = leading->getPositionX() - speed * dt;
            // When the leading far picture reaches -1480, the trailing one stands at about -1480 +
            // 1479 = -1. It takes the lead at 0, and the other goes behind it at 1479.
            if (x <= -kSize.width) {
                std::swap(leading, trailing);
                x = 0;
            }
            leading->setPositionX(x);
            trailing->setPositionX(x + spacing);
        }
    };

    Pair addPair(float spacing, float speed, std::uint8_t opacity) {
        const auto addSky = [&](float x) {
            Sprite* sky = addSprite(*this, "loginimage/far_sky.jpg", {x, kSkyY});
            sky->setOpacity(opacity);
            return sky;
        };
        const Pair pair{addSky(0), addSky(spacing), spacing, speed};
        // The mirror image puts equal edges side by side, so the sky runs on across the joint.
        pair.trailing->setFlippedX(true);
        return pair;
    }

    // Members are initialised in the order of these declarations, and each initialiser adds its
    // nodes to the layer. Changing the order would move the glow out from between the two skies.
    Pair m_far;
    BrightLayer* m_bright;
    Pair m_near;
};

class DragonLayer : public LoadingBgEntity {
public:
    DragonLayer() {
        // The frames are looked up by name when a dragon is added, so the atlases have to be
        // loaded first.
        loadAtlasAs16Bit(kSmallDragonAtlas);
        loadAtlasAs16Bit(kLargeDragonAtlas);
        addDragon("dragon2_", 0, {{150, 520}, 1, {2400, 100}, 180})->setAnchorPoint(kAnchorCenter);
        for (Flight flight : kFlightsFromTheRight) {
            // The table holds distances from the window's right edge, and the loop works on a copy
            // of each entry. With the edge at 1200, a start of -60 becomes 1140.
            flight.start.x += screenRight();
            // A random first frame keeps these four from beating their wings in unison.
            addDragon("dragon1_", randomBelow(kFrames), flight);
        }
    }

    void destroy() override {
        unloadAtlas(kSmallDragonAtlas);
        unloadAtlas(kLargeDragonAtlas);
    }

private:
    struct Flight {
        Point start;
        float scale;
        Point way;
        float seconds;
    };

    static constexpr int kFrames = 7;
    static constexpr float kFrameSeconds = 0.25f;
    static constexpr Flight kFlightsFromTheRight[] = {
        {{0, 370}, 1.0f, {-2500, -150}, 50},
        {{-60, 450}, 0.5f, {-2450, -50}, 80},
        {{-120, 480}, 0.8f, {-2400, -100}, 100},
        {{-150, 380}, 0.7f, {-2400, -100}, 50},
    };

    Sprite* addDragon(std::string_view framePrefix, int firstFrame, const Flight& flight) {
        Sprite* dragon = addSprite(*this, {}, flight.start);
        dragon->setScale(flight.scale);
        dragon->runAction(repeatForever(playFrames(framePrefix, kFrames, kFrameSeconds, firstFrame)));
        // The wing beat repeats, but the way is flown once: the first dragon from the right covers
        // 2500 units in 50 s and then stays out of view.
        dragon->runAction(moveBy(flight.seconds, flight.way));
        return dragon;
    }
};

class LightningLayer : public LoadingBgEntity {
public:
    LightningLayer() {
        loadAtlasAs16Bit(kLightningAtlas);
        Sprite* bolt = addSprite(*this, {}, {720, 420});
        bolt->setScale(GameConfig::kEffectsScale);
        bolt->setBlendFunc(kBlendAdditive);
        const ActionPtr stroke = lightning();
        // The pause is what the stroke leaves of the 5 s, so strokes start at an even beat: one of
        // 1.2 s is followed by 3.8 s of rest. The stroke must be shorter than the interval.
        bolt->runAction(repeatForever(sequence(stroke, delay(kIntervalSeconds - stroke->getDuration()))));
    }

    void doUpdate(float dt) override { drift(*this, dt); }
    void destroy() override { unloadAtlas(kLightningAtlas); }

private:
    static constexpr float kIntervalSeconds = 5;
};

class HugeDragonLayer : public LoadingBgEntity {
public:
    HugeDragonLayer() {
        Sprite* body = addSprite(*this, "qmgui/start/background/huge_dragon.png");
        body->runAction(repeatForever(jumpBy(3, {}, 3, 1)));
        addWing(*body, "qmgui/start/background/huge_dragon_left_swing.png", {38, 145}, {1, 1}, -kWingDegrees);
        addWing(*body, "qmgui/start/background/huge_dragon_right_swing.png", {102, 177}, {0, 1}, kWingDegrees);
        // The same pan as the island's in SeaLayer, so the dragon keeps its place above it.
        runAction(moveBy(kPanSeconds, kMiddleGroundPan));
    }

private:
    static constexpr float kWingDegrees = 12;

    static void addWing(Node& body, const char* picture, Point shoulder, Point anchor, float degrees) {
        Sprite* wing = addSprite(body, picture, shoulder, anchor);
        // A negative order puts the wing behind the body, which hides the joint at the shoulder.
        // As a child of the body it follows the bobbing by itself.
        wing->setZOrder(-1);
        wing->runAction(repeatForever(thereAndBack(rotateBy(2, degrees))));
    }
};

class SeaLayer : public LoadingBgEntity {
public:
    SeaLayer() {
        loadAtlas(kWaveAtlas);
        Sprite* sea = addSprite(*this, "loginimage/middle_sea.jrgb");
        // The full way would take 20 s, but the island's action below stops the sea after 8 s. It
        // thus covers 8 / 20 of the distance, 112 of 280 units, which makes it move less than the
        // island and the queen and look further away.
        sea->runAction(panToRightEnd(20));
        for (const float x : {450.0f, 0.0f}) {
            Sprite* wave = addSprite(*this, {}, {x, -220});
            wave->setScale(GameConfig::kEffectsScale * 0.75f);
            wave->runAction(waves(0.3f));
        }
        addNode<HugeDragonLayer>(*this, {160, 410});

        Sprite* island = addSprite(*this, "qmgui/start/background/middle_sea_island.png", {96, 70});
        island->runAction(sequence(moveBy(kPanSeconds, kMiddleGroundPan), call([sea] { sea->stopAllActions(); })));
        // The burst appears 100 units past the island's right side, wherever the pan has brought
        // it by then.
        addSpray(*this, 5, 120,
                 [island] { return island->getPosition() + Point(island->getContentSize().width + 100, 0); });
    }

    void destroy() override { unloadAtlas(kWaveAtlas); }
};

class QueenLayer : public LoadingBgEntity {
public:
    QueenLayer() {
        Sprite* queen = addSprite(*this, "loginimage/front_queen.jrgb");
        queen->runAction(panToRightEnd(kPanSeconds));
        // The weapons are children of the queen and move with her; their positions are places in
        // her picture.
        addWeapon(*queen, "loginimage/weapon_1.png", {1022, 205}, 0.6f);
        addWeapon(*queen, "loginimage/weapon_2.png", {1137, 369}, 0.75f);
        addSpray(*this, 2, 90, [queen] { return Point(queen->getPositionX() + 320, -100); });
        addParticles(*this, "particle/login_dust.plist", {screenRight() / 2, kSize.height / 2});
    }

private:
    static void addWeapon(Node& queen, const char* picture, Point position, float sweepSpeed) {
        auto* weapon = addNode<LightScanSprite>(queen, position, picture, "loginimage/light_mask_02.png");
        weapon->setAnchorPoint({});
        weapon->startScan(sweepSpeed);
    }
};

} // namespace

class LoadingBgNode : public Node {
public:
    void doUpdate(float dt) {
        for (LoadingBgEntity* layer : m_layers) {
            layer->doUpdate(dt);
        }
    }

    void destroy() { std::ranges::for_each(m_layers, &LoadingBgEntity::destroy); }

private:
    // The layers are added from back to front, sky first and queen last. The array merely points
    // to them, as the nodes belong to the tree.
    std::array<LoadingBgEntity*, 5> m_layers{addNode<SkyLayer>(*this, {}), addNode<DragonLayer>(*this, {}),
                                             addNode<LightningLayer>(*this, {}), addNode<SeaLayer>(*this, {}),
                                             addNode<QueenLayer>(*this, {})};
};

LoadingBgView::LoadingBgView(GameContext* context) : View(context) {}

LoadingBgView::LoadingBgView(GameContext* context, const Attributes& attrs) : View(context, attrs) {}

// The body runs before View's own destructor, while the scene can still be reached. Without this
// call the atlases would stay in the caches after the view is gone.
LoadingBgView::~LoadingBgView() {
    if (m_scene) {
        m_scene->destroy();
    }
}

void LoadingBgView::doUpdate(float dt) {
    // Before the first measuring there is no scene yet.
    if (m_scene) {
        m_scene->doUpdate(dt);
    }
}

void LoadingBgView::onMeasure(MeasureMode, float, MeasureMode, float) {
    // The size is fixed by the picture, and the limits offered by the parent are ignored.
    setMeasureSize(kSize.width * displayScale(), kSize.height * displayScale());
    // Measuring may happen repeatedly, so the scene is built and the update registered the first
    // time only.
    if (!m_scene) {
        // The default may be the world's 16 bits by now, in which a sky shows bands.
        const ScopedPixelFormat format(PixelFormat::Rgba8888);
        m_scene = addNode<LoadingBgNode>(*getNode(), {});
        m_scene->setScale(DisplayManager::getInstance()->getScaleY());
        registerUpdate();
    }
}
