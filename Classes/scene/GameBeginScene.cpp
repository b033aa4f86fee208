// The opening show: three pages of words and three of pictures, by turns, and a button that skips them.
#include "app/DisplayManager.h"
#include "app/GameConfig.h"
#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "app/SceneRegistry.h"
#include "engine/action/Actions.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/Settings.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/login/FirstPageNode.h"
#include "game/login/Scenery.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"

#include <array>
#include <initializer_list>
#include <utility>

using namespace engine;
using namespace scenery;

namespace {

// Positions and sizes below are in design units; onCreate scales the whole content to the display.
constexpr Size kPage = DisplayManager::kDesignSize;
constexpr int kPageTag = 1000;
enum ZOrder { kSkipButtonZ = 100, kSkipLabelZ = 101 };
constexpr Point kSkipPosition{880, 25};
constexpr const char* kMusic = "sound/music/FitstAni.mp3";
constexpr std::string_view kSeenKey = "first";

Label* addLabel(Node& parent, std::string text, float fontSize, Point position) {
    return addNode<Label>(parent, position, std::move(text), GameConfig::kDefaultFont, fontSize);
}

RefPtr<Node> textPage(std::initializer_list<int> texts) {
    constexpr float kFontSize = 34;
    constexpr float kLineSpacing = 80;
    const auto page = makeRef<ColorLayer>(Color4B::from(kBlack, kOpaque), kPage);
    // Centres the block of lines on the page: three lines start 80 above the middle and end 80
    // below it, two lines start 40 above and end 40 below.
    Point position(kPage.width / 2, (kPage.height + kLineSpacing * static_cast<float>(texts.size() - 1)) / 2);
    for (const int text : texts) {
        Label* line = addLabel(*page, clientText(text), kFontSize, position);
        line->setOpacity(kTransparent);
        // Takes 4 seconds in all, 0.5 in, 3 at rest and 0.5 out, so a text page must be given at
        // least that long or its words are cut off.
        line->runAction(sequence(fadeIn(0.5f), delay(3), fadeOut(0.5f)));
        position.y -= kLineSpacing;
    }
    return page;
}

RefPtr<Node> stormPage() {
    return makeRef<FirstPageNode>();
}

RefPtr<Node> battlePage() {
    struct Layer {
        const char* picture;
        Point position;
        float drift; // the nearer, the further
    };
    constexpr Layer kLayers[] = {
        {"startshowimage/secondpage/land.jpg", {0, 0}, 140},
        {"startshowimage/secondpage/light.jrgb", {380, 60}, 160},
        {"startshowimage/secondpage/lich.jrgb", {900, 150}, 190},
        {"startshowimage/secondpage/warlord.jrgb", {740, 60}, 220},
        {"startshowimage/secondpage/guard.jrgb", {300, 90}, 190},
        {"startshowimage/secondpage/fighter.jrgb", {450, 30}, 250},
    };
    // The page stands for 11 seconds, so the layers come to rest a second before it goes. Over
    // these 10 seconds the land slides left by 14 units a second and the fighter by 25, which
    // gives the depth.
    constexpr float kDriftSeconds = 10;
    auto page = makeRef<Node>();
    for (const auto& [picture, position, drift] : kLayers) {
        addSprite(*page, picture, position)->runAction(moveBy(kDriftSeconds, {-drift, 0}));
    }
    addParticles(*page, "weather/qm_jjc_fx02.plist", kPage.center());
    return page;
}

RefPtr<Node> hallPage() {
    constexpr Point kLogoPosition{480, 480};
    auto page = makeRef<Node>();
    Sprite* hall = addSprite(*page, "startshowimage/three/hall.jpg", kPage.center(), kAnchorCenter);
    // Five quick shakes, then a second of rest, over and over while the page lives.
    hall->runAction(repeatForever(sequence(repeat(thereAndBack(moveBy(0.04f, {4, 6})), 5), delay(1))));
    // Two lights on the same spot turn against each other, one by 90 degrees in 4 seconds and the
    // other by 60 the other way.
    for (const float degrees : {90.0f, -60.0f}) {
        Sprite* light = addSprite(*page, "startshowimage/three/light.jrgb", {480, 300}, kAnchorCenter);
        light->setBlendFunc(kBlendAdditive);
        light->runAction(repeatForever(rotateBy(4, degrees)));
    }
    addSprite(*page, "startshowimage/three/queen.jrgb", {480, 60}, {0.5f, 0});

    Sprite* logo = addSprite(*page, "loginimage/logo.png", kLogoPosition, kAnchorCenter);
    logo->setVisible(false);
    // The logo stays hidden for 5 of the page's 6.5 seconds, so it is seen for the last 1.5; a
    // shorter page would leave it out.
    logo->runAction(
        sequence(delay(5), show(), call([] { SoundManager::instance()->playEffect("sound/effect/fa-4.ogg"); })));
    return page;
}

// A page is built only when its turn comes, so its actions start with its own time on screen.
struct Page {
    RefPtr<Node> (*build)();
    float seconds;
    const char* sound = nullptr; // a page without one is silent
};

// Shown in this order, 37.9 seconds in all if nobody skips. A new page needs no other change, as
// showNextPage goes by the array's size.
constexpr std::array<Page, 6> kPages{{
    {[] {
         return textPage({10067, 10068, 10069});
     },
     4.2f},
    {stormPage, 8.2f, "sound/effect/fa-1.ogg"},
    {[] {
         return textPage({10063, 10064});
     },
     4},
    {battlePage, 11, "sound/effect/fa-2.ogg"},
    {[] {
         return textPage({10065, 10066});
     },
     4},
    {hallPage, 6.5f, "sound/effect/fa-3.ogg"},
}};

class GameBeginScene : public GameScene, private TouchDelegate {
public:
    GameBeginScene() {
        loadAtlas(kLightningAtlas);
        loadAtlas(kWaveAtlas);
        for (const Page& page : kPages) {
            if (page.sound) {
                SoundManager::instance()->preloadEffect(page.sound);
            }
        }
    }

private:
    void onCreate() override {
        const auto content = makeRef<Node>();
        setContent(content.get());
        content->setScale(DisplayManager::getInstance()->getScaleX(), DisplayManager::getInstance()->getScaleY());
        m_skipButton = addSprite(*content, "qmgui/btn/12_1.png", kSkipPosition, kAnchorCenter);
        // Pages are added at order 0, so the button stays above each of them, and the label one
        // step above the button.
        m_skipButton->setZOrder(kSkipButtonZ);
        addLabel(*content, "SKIP", GameConfig::kDefaultFontSize, kSkipPosition)->setZOrder(kSkipLabelZ);
        TouchDispatcher::instance().addTargetedDelegate(this, 0, true);

        SoundManager::instance()->playBgMusic(kMusic, true);
        showNextPage(0);
    }

    void showNextPage(float /*dt*/) {
        // The index moves on as a page is taken, so it equals the size, 6, when the last page has
        // had its time.
        if (m_nextPage == kPages.size()) {
            return OnAniFinish();
        }
        const Page& page = kPages[m_nextPage++];
        // Removing by tag keeps one page at a time and leaves the button and label alone. On the
        // first call there is no page to remove.
        getContent()->removeChildByTag(kPageTag);
        getContent()->addChild(page.build(), 0, kPageTag);
        if (page.sound) {
            SoundManager::instance()->playEffect(page.sound);
        } else {
            // A silent page also cuts off what is left of the sound of the picture before it.
            SoundManager::instance()->stopAllEffects();
        }
        scheduleOnce(page.seconds, &GameBeginScene::showNextPage);
    }

    bool touchBegan(const Touch& touch) override { return isOnSkipButton(touch); }

    // The touch must end on the button as well as begin there, so sliding off it cancels the skip.
    void touchEnded(const Touch& touch) override {
        if (isOnSkipButton(touch)) {
            OnAniFinish();
        }
    }

    bool isOnSkipButton(const Touch& touch) const {
        // The button's box is in the coordinates of the scaled content, so the touch is brought
        // into them before the two are compared.
        return isStarted() && m_skipButton->getBoundingBox().contains(getContent()->convertTouchToNodeSpace(touch));
    }

    void OnAniFinish() {
        // Both the button and the last page's timer lead here; a call that finds the scene not
        // created saves and starts nothing.
        if (!isCreated()) {
            return;
        }
        Settings::instance().setInt(kSeenKey, 1);
        Settings::instance().flush();
        GameSceneManager::getInstance()->finishAllScenes();
        startScene(GameConfig::kStartScene);
    }

    Node* m_skipButton = nullptr;
    std::size_t m_nextPage = 0;
};

const SceneRegistration<GameBeginScene> registration(kGameBeginScene);

} // namespace
