// The half of View that reads layout attributes.
#include "app/ui/base/View.h"

#include "app/DisplayManager.h"
#include "app/animation/AnimInflater.h"
#include "app/ui/base/Attributes.h"
#include "app/ui/base/XmlParams.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace XmlParams;

constexpr std::string_view kClickSoundPrefix = "click:";

constexpr AttributeChoice<Gravity> kGravities[] = {
    {"left_bottom", Gravity::LeftBottom},
    {"left_center", Gravity::LeftCenter},
    {"left_top", Gravity::LeftTop},
    {"center_bottom", Gravity::CenterBottom},
    {"center", Gravity::Center},
    {"center_top", Gravity::CenterTop},
    {"right_bottom", Gravity::RightBottom},
    {"right_center", Gravity::RightCenter},
    {"right_top", Gravity::RightTop},
};

constexpr AttributeChoice<float> kRelativeSizes[] = {
    {kMatchParent, LayoutParams::kMatchParent},
    {kWrapContent, LayoutParams::kWrapContent},
};

struct Edge {
    float Insets::*distance;
    std::string_view margin;
    std::string_view patchMargin;
    std::string_view padding;
};

// In the order in which "margin" and "padding" list them.
constexpr Edge kEdges[] = {
    {&Insets::top, kMarginTop, kPatchMarginTop, kPaddingTop},
    {&Insets::right, kMarginRight, kPatchMarginRight, kPaddingRight},
    {&Insets::bottom, kMarginBottom, kPatchMarginBottom, kPaddingBottom},
    {&Insets::left, kMarginLeft, kPatchMarginLeft, kPaddingLeft},
};

// True when the attribute is present, even if it does not hold four numbers.
bool readAllEdges(const Attributes& attrs, std::string_view name, Insets& insets) {
    const std::vector<int> numbers = attrs.getInts(name);
    if (numbers.size() == std::size(kEdges)) {
        for (std::size_t i = 0; i < numbers.size(); ++i)
            insets.*kEdges[i].distance = static_cast<float>(numbers[i]) * displayScale();
    }
    return !numbers.empty();
}

void readSingleEdges(const Attributes& attrs, std::string_view Edge::*name, float scale, Insets& insets) {
    for (const Edge& edge : kEdges) {
        if (const auto number = attrs.getInt(edge.*name))
            insets.*edge.distance = static_cast<float>(*number) * scale;
    }
}

float readSize(const Attributes& attrs, std::string_view name) {
    if (const auto relative = attrs.getChoice(name, kRelativeSizes))
        return *relative;
    return attrs.getScaledInt(name).value_or(LayoutParams::kWrapContent);
}

LayoutParams readLayoutParams(const Attributes& attrs) {
    LayoutParams params;
    params.width = readSize(attrs, kWidth);
    params.height = readSize(attrs, kHeight);
    params.weight = attrs.getInt(kWeight).value_or(params.weight);
    params.gravity = attrs.getChoice(kGravity, kGravities).value_or(params.gravity);
    if (!readAllEdges(attrs, kMargin, params.margin)) {
        readSingleEdges(attrs, &Edge::margin, displayScale(), params.margin);
        readSingleEdges(attrs, &Edge::patchMargin, std::min(displayScale(), 1.0f), params.margin);
    }
    return params;
}

} // namespace

void View::parseAttrs(const Attributes& attrs) {
    m_id = attrs.getInt(kId).value_or(m_id);
    if (const std::string* sound = attrs.find(kSound); sound && sound->starts_with(kClickSoundPrefix))
        m_sound = sound->substr(kClickSoundPrefix.size());

    m_layoutParams = readLayoutParams(attrs);
    if (m_layoutParams.width >= 0)
        m_size.width = m_layoutParams.width;
    if (m_layoutParams.height >= 0)
        m_size.height = m_layoutParams.height;
    if (!readAllEdges(attrs, kPadding, m_padding))
        readSingleEdges(attrs, &Edge::padding, displayScale(), m_padding);

    m_touchable = attrs.getFlag(kTouchable).value_or(m_touchable);
    m_stateAsParent = m_stateAsParent || attrs.getFlag(kStateAsParent).value_or(false);
    m_zOrder = attrs.getInt(kZOrder).value_or(m_zOrder);
    if (const auto visible = attrs.getFlag(kVisible))
        setVisible(*visible, true);
    if (const auto enabled = attrs.getFlag(kEnable))
        setEnabled(*enabled);
    parseBackground(attrs);
    if (const auto degrees = attrs.getInt(kRotation))
        setRotation(static_cast<float>(*degrees));
    if (const std::string* path = attrs.find(kAction)) {
        if (engine::ActionPtr action = AnimInflater().parseXML(*path))
            runAction(std::move(action));
    }
}

void View::parseBackground(const Attributes& attrs) {
    const std::string* description = attrs.find(kBackground);
    if (!description || description->empty())
        return;
    if (Drawable* drawable = DrawableFactory::parseFromString(m_context, *description))
        setBackground(drawable, true);
    else
        engine::logError("The background \"{}\" is not a drawable", *description);
}
