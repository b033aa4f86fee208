/*
 * Builds a banner as three full copies, each a picture on a nine-patch backing, and lets each copy
 * draw only its own horizontal band, so that together they look like one banner. An image or a
 * tower floor has to be set first, since play() only rewinds the step list and shows the strips
 * that exist. From then on doUpdate() counts down the current step, starts the next one through
 * runStep() and recomputes the bands in each frame. The last step hides the strips and ends the
 * play.
 */
#include "app/ui/custom/SlicesView.h"

#include "app/DisplayManager.h"
#include "app/ui/drawable/NinePatchParams.h"
#include "battle/action/AccelerateAction.h"
#include "engine/action/Actions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"
#include "engine/text/BitmapLabel.h"
#include "util/FileUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

constexpr std::size_t kStripCount = 3;
constexpr int kPictureTag = 1;
constexpr int kBackingTag = 2;
constexpr int kBackingZ = -1;

constexpr float kSlideSeconds = 0.4f;
constexpr float kSlideLagSeconds = 0.15f;
constexpr engine::Point kSlideInVelocity{1200, 0};
constexpr engine::Point kSlideOutVelocity{50, 0};
constexpr float kTwinkleSeconds = 4;
constexpr float kTwinkleFadeSeconds = 0.5f;
constexpr float kStaySeconds = 0.3f;
constexpr float kFadeOutSeconds = 0.4f;

constexpr std::string_view kTowerPicture = "qmgui/tower/03.png";
constexpr std::string_view kTowerBacking = "qmgui/9patch_bg/20.png";
constexpr std::string_view kTowerFont = "font/tower.fnt";
constexpr float kTowerWidthFactor = 3;

engine::RefPtr<engine::Node> makeTowerPicture(int floor) {
    const auto word = FileUtils::getAutoSprite(kTowerPicture);
    const engine::Size size = word->getContentSize();
    // Sets the word one word's width to the left of the holder's origin, where the number stays.
    word->setPosition(-size.width, 0);

    // A ClipNode, so that fading the holder fades both.
    auto holder = engine::makeRef<ClipNode>();
    holder->setContentSize({2 * size.width, size.height});
    holder->addChild(word);
    holder->addChild(engine::makeRef<engine::BitmapLabel>(std::to_string(floor), kTowerFont));
    return holder;
}

// The words count while the twinkle has faded them out too.
bool everyPart(const engine::DrawnNode&) {
    return true;
}

void stopStrip(engine::Node& strip) {
    // The slides run on the strip itself but the twinkle and the fades on its children, so
    // stopping the strip alone would leave those running.
    strip.forEachInSubtree([](engine::Node& node) { node.stopAllActions(); });
}

} // namespace

void ScissiorNode::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) {
    if (!isVisible())
        return;
    // The scissor covers the node and its whole subtree. It has to be lifted afterwards, or
    // whatever is drawn next would be cut to this strip's band too.
    renderer.setScissor(m_clipRect);
    Node::visit(renderer, parentToWorld);
    renderer.disableScissor();
}

SlicesView::SlicesView(GameContext* context) : View(context) {
    registerUpdate();
}

SlicesView::SlicesView(GameContext* context, const Attributes& attrs) : SlicesView(context) {
    parseAttrs(attrs);
}

void SlicesView::setImage(std::string_view imagePath, std::string_view backPath) {
    // A node can have only one parent, so each strip needs a picture of its own. One more is made
    // here just to be measured.
    const auto makePicture = [imagePath] { return FileUtils::getAutoSprite(imagePath); };
    makeStrips(makePicture, backPath, makePicture()->getContentSize());
}

void SlicesView::setTowerFloor(int floor) {
    const engine::Size word = FileUtils::getAutoSprite(kTowerPicture)->getContentSize();
    // The size covers the word and the number beside it, as three widths of the word. A word of
    // 100 x 40 gives 300 x 40, and the default factors then make the backing 1050 x 80.
    makeStrips([floor] { return makeTowerPicture(floor); }, kTowerBacking,
               {word.width * kTowerWidthFactor, word.height});
}

void SlicesView::makeStrips(const PictureMaker& makePicture, std::string_view backPath, engine::Size pictureSize) {
    // The strips are children of the view's node as well, so clearing the list alone would leave
    // the old ones on screen.
    for (const auto& strip : m_strips)
        strip->removeFromParent();
    m_strips.clear();

    const engine::Size size(pictureSize.width * m_backingWidthFactor, pictureSize.height * m_backingHeightFactor);
    const engine::Rect insets = NinePatchParams::getInstance()->getParamsByPath(backPath);
    while (m_strips.size() < kStripCount) {
        const auto picture = makePicture();
        picture->setPosition(size.center());
        const auto backing = FileUtils::getAutoNinePatchSprite(backPath, {}, insets);
        backing->setContentSize(size);
        backing->setPosition(size.center());

        const auto& strip = m_strips.emplace_back(engine::makeRef<ScissiorNode>());
        // Nothing shows until play() makes the strips visible.
        strip->setVisible(false);
        strip->setAnchorPoint(engine::kAnchorCenter);
        strip->setScale(displayScale());
        strip->setContentSize(size);
        strip->addChild(picture, 0, kPictureTag);
        strip->addChild(backing, kBackingZ, kBackingTag);
        getNode()->addChild(strip);
    }
    updatePositions();
}

void SlicesView::setPlayType(PlayType first, PlayType second, PlayType third) {
    // Hide is always added last, so that a play ends with the strips hidden whatever the three
    // steps are.
    m_steps = {first, second, third, PlayType::Hide};
}

void SlicesView::play() {
    m_stepIndex = 0;
    // With no time left, the next doUpdate() starts the first step at once.
    m_untilNextStep = 0;
    for (const auto& strip : m_strips) {
        stopStrip(*strip);
        strip->setVisible(true);
        // An earlier play may have ended in a fade or in mid-twinkle, so both parts are made
        // opaque again. The cast is to a reference and throws if a part has no opacity to set.
        for (const auto& part : strip->getChildren())
            dynamic_cast<engine::Colorable&>(*part).setOpacity(engine::kOpaque);
    }
    updatePositions();
}

void SlicesView::finish() {
    if (isPlaying()) {
        runStep(PlayType::Hide);
        // An index past the last step is what makes isPlaying() false, so doUpdate() starts no
        // further step.
        m_stepIndex = m_steps.size();
    }
}

void SlicesView::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    View::onMeasure(widthMode, width, heightMode, height);
    updatePositions();
}

float SlicesView::offScreenX(std::size_t index) const {
    const float halfWidth = m_strips[index]->getBoundingBox().width / 2;
    // The strips are anchored at their centres, so half a width beyond the edge is just out of the
    // view. In a view 640 wide with strips 700 wide, the first and third wait at -350 and the
    // second at 990.
    return index % 2 == 1 ? getMeasuredWidth() + halfWidth : -halfWidth;
}

void SlicesView::updatePositions() {
    for (std::size_t i = 0; i < m_strips.size(); ++i)
        m_strips[i]->setPosition(offScreenX(i), 0);
    updateClips();
}

// Each strip shows a band of the banner across the whole window, from the top down: the backing above the words, the
// words whole, and the backing below them. A cut through the words would leave halves of letters as the strips slide
// past each other.
void SlicesView::updateClips() {
    const float windowWidth = DisplayManager::getInstance()->getWindowSize().width;
    for (std::size_t i = 0; i < m_strips.size(); ++i) {
        ScissiorNode& strip = *m_strips[i];
        const engine::Rect box = strip.getWorldBoundingBox();
        const float top = box.y + std::floor(box.height);
        const engine::Rect words = engine::drawnBoundsOf(*strip.getChildByTag(kPictureTag), {.counts = everyPart});
        // Rounding away from the words keeps their edge pixels in the middle band, and the clamps
        // keep the bands in order and inside the box. With a box from 100 to 180 and words from
        // 120.3 to 159.2, the cuts fall at 160 and 120, and the strips show 160 to 180, 120 to 160
        // and 100 to 120.
        const float wordsTop = std::clamp(std::ceil(words.maxY()), box.y, top);
        const float wordsBottom = std::clamp(std::floor(words.minY()), box.y, wordsTop);
        const std::array<float, kStripCount + 1> bands{top, wordsTop, wordsBottom, box.y};
        strip.setClipRect({0, bands[i + 1], windowWidth, bands[i] - bands[i + 1]});
    }
}

void SlicesView::doUpdate(float dt) {
    // Besides saving work, the check for strips protects slide(), which subtracts 1 from their
    // unsigned count.
    if (m_strips.empty() || !isPlaying())
        return;
    // The view's place in the window is not known until all its ancestors have been laid out.
    updateClips();
    m_untilNextStep -= dt;
    // The index moves on before the step runs, so once Hide has been taken the play counts as
    // over. The new time replaces what is left of the old one, so a late frame does not shorten
    // the next step. The default steps take 0.7 + 4 + 0.7 s.
    if (m_untilNextStep <= 0)
        m_untilNextStep = runStep(m_steps[(*m_stepIndex)++]);
}

float SlicesView::runStep(PlayType step) {
    using namespace engine;
    switch (step) {
    case PlayType::SlideIn: return slide(true);
    case PlayType::SlideOut: return slide(false);
    case PlayType::Stay: return kStaySeconds;
    case PlayType::Twinkle:
        for (const auto& strip : m_strips) {
            // Repeats until something stops it, not just for this step's 4 s. SlideOut leaves it
            // running, so the words go on blinking as the strips leave.
            strip->getChildByTag(kPictureTag)
                ->runAction(repeatForever(sequence(fadeOut(kTwinkleFadeSeconds), fadeIn(kTwinkleFadeSeconds))));
        }
        return kTwinkleSeconds;
    case PlayType::FadeOut:
        for (const auto& strip : m_strips) {
            // A twinkle still running on the picture would work against the fade.
            stopStrip(*strip);
            for (const auto& part : strip->getChildren())
                part->runAction(fadeOut(kFadeOutSeconds));
        }
        return kFadeOutSeconds;
    case PlayType::Hide:
        for (const auto& strip : m_strips) {
            stopStrip(*strip);
            strip->setVisible(false);
        }
        break;
    }
    return 0;
}

float SlicesView::slide(bool in) {
    for (std::size_t i = 0; i < m_strips.size(); ++i) {
        const engine::Point target(in ? getMeasuredWidth() / 2 : offScreenX(i), 0);
        const auto move = AccelerateAction::create(kSlideSeconds, target, in ? kSlideInVelocity : kSlideOutVelocity);
        // Stops only an earlier slide. Actions on the strip's children, such as the twinkle, go
        // on.
        m_strips[i]->stopAllActions();
        m_strips[i]->runAction(engine::sequence(engine::delay(i == 0 ? 0 : kSlideLagSeconds), move));
    }
    // Three strips give 0.4 + 2 * 0.15 = 0.7 s, by which time the second and third, which both
    // start 0.15 s late, have arrived too.
    return kSlideSeconds + static_cast<float>(m_strips.size() - 1) * kSlideLagSeconds;
}
