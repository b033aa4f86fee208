#include "landbattle/entity/LandArrow.h"

#include "app/GameConfig.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSlice.h"
#include "engine/text/Label.h"
#include "landbattle/NameStack.h"
#include "landbattle/entity/WorldLabels.h"
#include "scene/ModuleManager.h"
#include "util/FileUtils.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kArrowPicture = "qmgui/guide/new_arrow.png"; // It points up.
constexpr float kArrowOverCaption = 50;
constexpr float kCaptionOverArrow = 100;
constexpr float kCaptionOutline = 1.2f;

constexpr const char* kBoxPicture = "qmgui/guide/prompt.png";
constexpr engine::Rect kBoxCenter{60, 40, 33, 67};
constexpr float kBoxCaptionShift = 10; // Away from the box's tip, which points at what stands below it.
// Away from the side of the tip, which lies near the left end of the upright box: a mark over what it points at reaches
// into the box there.
constexpr float kBoxCaptionSideShift = 24;
constexpr float kCaptionEdgeGap = 8; // window pixels

} // namespace

LandArrow::LandArrow() {
    setGravity(false);
}

void LandArrow::doUpdate(float dt) {
    BattleEntity::doUpdate(dt);
    keepCaptionInWindow();
}

engine::RefPtr<LandArrow> LandArrow::create(engine::Point position, std::string_view text, int orientation) {
    const auto picture = FileUtils::getAutoSprite(kArrowPicture);
    switch (orientation) {
    case kRight: picture->setRotation(90); break;
    case kLeft: picture->setRotation(-90); break;
    case kUp: picture->setPositionY(kArrowOverCaption); break;
    case kDown: picture->setFlippedY(true); break;
    default: break;
    }
    const bool captionAbove = orientation == kRight || orientation == kLeft || orientation == kDown;

    auto arrow = engine::makeRef<LandArrow>();
    arrow->setPosition(position);
    arrow->addChild(picture);
    arrow->addCaption(text, captionAbove ? kCaptionOverArrow : 0);
    return arrow;
}

engine::RefPtr<LandArrow> LandArrow::create_LT(const engine::Rect& rect, std::string_view text, int orientation) {
    // The picture can only be stretched, so a smaller box is the whole node scaled down.
    const auto box = FileUtils::getAutoNinePatchSprite(kBoxPicture, {}, kBoxCenter);
    const engine::Size natural = box->getOriginalSize();
    const engine::Size size(std::max(rect.width, natural.width), std::max(rect.height, natural.height));
    box->setContentSize(size);

    engine::Point caption;
    if (orientation == kUp) {
        caption = {kBoxCaptionSideShift, -kBoxCaptionShift};
    } else if (orientation == kDown) {
        caption = {-kBoxCaptionSideShift, kBoxCaptionShift};
        box->setRotation(180);
    }

    auto prompt = engine::makeRef<LandArrow>();
    prompt->setPosition(rect.origin());
    prompt->setScale(rect.width / size.width, rect.height / size.height);
    prompt->addChild(box);
    prompt->addCaption(text, caption.y);
    prompt->m_caption->setPositionX(caption.x);
    prompt->m_captionX = caption.x;
    return prompt;
}

void LandArrow::addCaption(std::string_view text, float y) {
    const auto label = engine::makeRef<engine::Label>(std::string(text), GameConfig::kDefaultFont, kWorldFontSize);
    label->setStroke(engine::Label::Stroke{kCaptionOutline, engine::Color4B::from(engine::kBlack)});
    label->setPositionY(y);
    addChild(label);
    m_caption = label.get();
}

void LandArrow::keepCaptionInWindow() {
    if (!m_caption || !isRunning()) {
        return;
    }
    m_caption->setPositionX(m_captionX);
    const float windowWidth = engine::Director::instance().getWindowSize().width;
    if (const float at = convertToWorldSpace({}).x; at >= 0 && at <= windowWidth) {
        slideCaptionIntoWindow(windowWidth);
    }
    // Half a caption under a window's panel or a band of the HUD reads as nonsense ("Wa"): it gives way to them.
    const engine::Rect shown = m_caption->getWorldBoundingBox();
    std::vector<engine::Rect> over = NameStack::hudParts();
    if (const ModuleManager* windows = ModuleManager::getSingleton()) {
        const std::vector<engine::Rect> boxes = windows->shownBoxes();
        over.insert(over.end(), boxes.begin(), boxes.end());
    }
    m_caption->setVisible(
        std::ranges::none_of(over, [&shown](const engine::Rect& box) { return box.intersects(shown); }));
}

void LandArrow::slideCaptionIntoWindow(float windowWidth) {
    const engine::Rect box = m_caption->getWorldBoundingBox();
    float by = 0;
    if (box.minX() < kCaptionEdgeGap) {
        by = kCaptionEdgeGap - box.minX();
    } else if (box.maxX() > windowWidth - kCaptionEdgeGap) {
        by = windowWidth - kCaptionEdgeGap - box.maxX();
    }
    if (by != 0) {
        m_caption->setPositionX(m_captionX + (convertToNodeSpace({by, 0}) - convertToNodeSpace({})).x);
    }
}
