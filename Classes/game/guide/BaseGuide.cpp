#include "game/guide/BaseGuide.h"

#include "app/DisplayManager.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/widget/ColorTextView.h"
#include "app/ui/widget/GravityLayout.h"
#include "engine/action/Actions.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int kLayout = 10000100;
constexpr int kGuideLayer = 1;

struct AlignWord {
    std::string_view word;
    BaseGuide::Align align;
};

constexpr AlignWord kAlignWords[] = {
    {"full", BaseGuide::kFull},
    {"center", BaseGuide::kCenter},
    {"right_bottom", BaseGuide::kRightBottom},
    {"rb", BaseGuide::kRightBottom},
    {"right_top", BaseGuide::kRightTop},
    {"rt", BaseGuide::kRightTop},
    {"left_bottom", BaseGuide::kLeftBottom},
    {"lb", BaseGuide::kLeftBottom},
    {"left_top", BaseGuide::kLeftTop},
    {"lt", BaseGuide::kLeftTop},
    {"left", BaseGuide::kLeft},
    {"right", BaseGuide::kRight},
    {"top", BaseGuide::kTop},
    {"bottom", BaseGuide::kBottom},
};

constexpr float kPromptFontSize = 32;
constexpr float kPromptTextInset = 20;  // from the edge that the text keeps to, in design pixels
constexpr float kPromptSideMargin = 15; // likewise, left and right
constexpr float kBobSeconds = 0.5f;

struct PromptStyle {
    std::string_view background;
    bool turned; // half a turn, so that its point faces the other way
    Gravity textGravity;
};

constexpr PromptStyle kPromptStyles[] = {
    {"9patch:qmgui/guide/prompt_02.png", false, Gravity::CenterBottom},
    {"9patch:qmgui/guide/prompt_02.png", true, Gravity::CenterTop},
    {"9patch:qmgui/guide/prompt.png", false, Gravity::CenterBottom},
    {"9patch:qmgui/guide/prompt.png", true, Gravity::CenterTop},
};

engine::Size window() {
    return DisplayManager::getInstance()->getWindowSize();
}

bool readRect(const std::string& text, engine::Rect& rect) {
    return std::sscanf(text.c_str(), "{%f,%f,%f,%f}", &rect.x, &rect.y, &rect.width, &rect.height) == 4;
}

} // namespace

BaseGuide::BaseGuide() : GameWindow(kLayout, kPlain) {
    m_layer = kGuideLayer;
}

void BaseGuide::notify(ShadeLayout*) {}

void BaseGuide::resetUI() {
    ViewGroup* holder = root()->asGroup();
    holder->removeAllChildren();
    m_shade = new ShadeLayout(this);
    m_shade->setNotifyListener(this);
    holder->addChild(m_shade, LayoutParams{.width = LayoutParams::kMatchParent, .height = LayoutParams::kMatchParent});
}

// Fitting

BaseGuide::Align BaseGuide::getAlign(std::string_view word) {
    const auto* found = std::ranges::find(kAlignWords, word, &AlignWord::word);
    return found == std::end(kAlignWords) ? kFull : found->align;
}

engine::Point BaseGuide::measureAlign_pos(engine::Point design, Align align) {
    const auto [w, h] = window();
    const float s = displayScale();
    const float sx = w / DisplayManager::kDesignSize.width;
    const float sy = h / DisplayManager::kDesignSize.height;
    const float fromLeft = design.x * s;
    const float fromTop = design.y * s;
    const float fromRight = w - (DisplayManager::kDesignSize.width - design.x) * s;
    const float fromBottom = h - (DisplayManager::kDesignSize.height - design.y) * s;
    const float centredX = w / 2 + (design.x - DisplayManager::kDesignSize.width / 2) * s;
    const float centredY = h / 2 + (design.y - DisplayManager::kDesignSize.height / 2) * s;
    switch (align) {
    case kCenter: return {centredX, centredY};
    case kRightBottom: return {fromRight, fromBottom};
    case kRightTop: return {fromRight, fromTop};
    case kLeftBottom: return {fromLeft, fromBottom};
    case kLeftTop: return {fromLeft, fromTop};
    case kLeft: return {fromLeft, centredY};
    case kRight: return {fromRight, centredY};
    case kTop: return {centredX, fromTop};
    case kBottom: return {centredX, fromBottom};
    case kFull: break;
    }
    return {design.x * sx, design.y * sy};
}

engine::Rect BaseGuide::measureAlign_rect(const engine::Rect& design, Align align) {
    const engine::Point origin = measureAlign_pos({design.x, design.y}, align);
    if (align == kFull) {
        const auto [w, h] = window();
        return {origin.x, origin.y, design.width * w / DisplayManager::kDesignSize.width,
                design.height * h / DisplayManager::kDesignSize.height};
    }
    return {origin, engine::Size(design.width * displayScale(), design.height * displayScale())};
}

BaseGuide::Circle BaseGuide::measureAlign_circle(const Circle& design, Align align) {
    return {measureAlign_pos(design.centre, align), design.radius * displayScale()};
}

// Texts

std::vector<std::string> BaseGuide::entriesOf(std::string_view list) {
    std::vector<std::string> entries;
    StringUtil::split2(list, ";", entries);
    std::erase(entries, "");
    return entries;
}

std::vector<std::string> BaseGuide::fieldsOf(std::string_view entry) {
    std::vector<std::string> fields;
    StringUtil::split(entry, "|=", fields);
    return fields;
}

std::vector<std::string> BaseGuide::pagesOf(std::string_view text) {
    std::vector<std::string> pages;
    StringUtil::split2(text, "{next}", pages);
    std::erase(pages, "");
    return pages;
}

// Elements

void BaseGuide::place(View* view, engine::Point from, engine::Size size) const {
    LayoutParams params{.margin = {.left = from.x, .top = from.y}};
    if (size.width >= 0) {
        params.width = size.width;
        params.height = size.height;
    }
    m_shade->addChild(view, params);
}

void BaseGuide::parsePromptTexts(std::string_view list) {
    for (const std::string& entry : entriesOf(list)) {
        parsePromptText_impl(entry);
    }
}

void BaseGuide::parsePromptText_impl(std::string_view entry) {
    enum Field { kRect, kWord, kText, kStyle, kFieldCount };
    const std::vector<std::string> fields = fieldsOf(entry);
    engine::Rect design;
    if (fields.size() != kFieldCount || !readRect(fields[kRect], design)) {
        return;
    }
    const engine::Rect box = measureAlign_rect(design, getAlign(fields[kWord]));
    const int style = StringUtil::toInt(fields[kStyle]);
    const bool styled = style >= 1 && style <= static_cast<int>(std::size(kPromptStyles));
    const float s = displayScale();

    auto* prompt = new GravityLayout(this);
    auto* text = new ColorTextView(this);
    text->setFontSize(kPromptFontSize);
    text->setCenterLine(true);
    text->setText(fields[kText]);
    LayoutParams textParams{.width = LayoutParams::kMatchParent, .gravity = Gravity::Center};
    if (styled) {
        const PromptStyle& look = kPromptStyles[style - 1];
        auto* background = new View(this);
        background->setBackground(DrawableFactory::parseFromString(this, look.background), false);
        if (look.turned) {
            background->setRotation(180);
        }
        prompt->addChild(background,
                         LayoutParams{.width = LayoutParams::kMatchParent, .height = LayoutParams::kMatchParent});
        textParams.gravity = look.textGravity;
        textParams.margin = {.left = kPromptSideMargin * s, .right = kPromptSideMargin * s};
        (look.textGravity == Gravity::CenterTop ? textParams.margin.top : textParams.margin.bottom) =
            kPromptTextInset * s;
    }
    prompt->addChild(text, textParams);
    place(prompt, {box.x, box.y}, {box.width, box.height});
}

void BaseGuide::bob(View* view, engine::Point offset) {
    view->runAction(engine::repeatForever(
        engine::sequence(engine::moveBy(kBobSeconds, offset), engine::moveBy(kBobSeconds, -offset))));
}
