/*
 * Finds the names of combat attributes among the client texts, formats them with their values as
 * coloured markup, and stacks titles, lines and gem rows in a column. Gem attributes are first
 * translated to the general types, so both kinds share one run of texts. Each add method builds
 * its view, gives it margins and hands it to append, the one place that touches the column after
 * the constructor has emptied it.
 */
#include "game/common/AttributeList.h"

#include "app/DisplayManager.h"
#include "app/ui/widget/ColorTextView.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/LinearLayout.h"
#include "app/ui/widget/TextView.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>

namespace {

// The other seven follow, in the order of kBaseAttributeTypes.
constexpr int kFirstAttributeNameText = 50006;

// A gem attribute that is missing from this table gets an empty name.
const std::map<GemAttribute, EDT_ATTRIBUTE> kGemAttributes = {
    {GemAttribute::Attack, kAttrAttack}, {GemAttribute::Defence, kAttrDefence},
    {GemAttribute::Hp, kAttrMaxHp},      {GemAttribute::Critical, kAttrCritical},
    {GemAttribute::Hit, kAttrHit},       {GemAttribute::Dodge, kAttrDodge},
    {GemAttribute::Mp, kAttrMaxMp},      {GemAttribute::MpRecovery, kAttrMpRecovery},
};

constexpr std::string_view kTitleFont = "font/heading.ttf";
constexpr std::string_view kGemSetting = "qmgui/gem/unhole.png";

// In design pixels.
constexpr float kTitleGap = 8;
constexpr float kLineGap = 5;
constexpr float kGemSize = 25;

// Callers pass design pixels and the scaling happens here, so a value scaled beforehand would be
// scaled twice.
LayoutParams spaced(float left, float top) {
    return {.margin = {.left = left * displayScale(), .top = top * displayScale()}};
}

// Leaves the placing to the caller, since a line may stand in the column itself or beside a gem's
// icon.
View* makeLine(GameContext* context, std::string_view markup, float fontSize = AttributeList::kLineFontSize) {
    auto* line = new ColorTextView(context);
    line->setFontSize(fontSize);
    line->setText(markup);
    return line;
}

} // namespace

std::string attributeName(EDT_ATTRIBUTE type) {
    const auto* found = std::ranges::find(kBaseAttributeTypes, type);
    if (found == kBaseAttributeTypes.end()) {
        return {};
    }
    // The index in kBaseAttributeTypes picks the text: kAttrCritical is at index 2 and gets 50008.
    // Reordering that array without the texts would mix up the names.
    return clientText(kFirstAttributeNameText + static_cast<int>(found - kBaseAttributeTypes.begin()));
}

std::string attributeName(GemAttribute type) {
    const auto found = kGemAttributes.find(type);
    return found != kGemAttributes.end() ? attributeName(found->second) : std::string();
}

std::string attributeLine(std::string_view name, std::int64_t value) {
    // A name "Hit" with the value 120 becomes "||7A5E2E||Hit    ||FFE673||120"; each colour mark
    // applies to what follows it.
    return fmt::format("{}{}    ||FFE673||{}", kAttributeNameMark, name, value);
}

AttributeList::AttributeList(GameContext* context, ViewGroup* column) : m_context(context), m_column(column) {
    // A null column is allowed: the add methods then still create their views, but append places
    // them nowhere.
    if (m_column) {
        m_column->removeAllChildren();
    }
}

void AttributeList::addTitle(std::string_view text, engine::Color3B color, float fontSize) const {
    auto* title = new TextView(m_context);
    title->setFontName(kTitleFont);
    title->setFontSize(fontSize);
    title->setFontColor(color);
    title->setText(text);
    append(title, spaced(0, kTitleGap));
}

void AttributeList::addLine(std::string_view markup, float fontSize, float indent) const {
    append(makeLine(m_context, markup, fontSize), spaced(indent, kLineGap));
}

// The indent sits on the icon and not on the row, so the row itself needs only the gap above it.
void AttributeList::addGem(const CDatasetSundriesData& gem) const {
    auto* icon = new ImageView(m_context);
    icon->setBackground(kGemSetting, true);
    icon->setImage(PropUtil::getPropIconPath(kPropsSundry, gem.id), true);
    LayoutParams iconBox = spaced(kIndent, 0);
    // Only the margins went through spaced, so the size has to be scaled here.
    iconBox.width = iconBox.height = kGemSize * displayScale();

    auto* row = new LinearLayout(m_context);
    row->setOrientation(LinearLayout::Orientation::Horizontal);
    row->addChild(icon, iconBox);
    row->addChild(makeLine(m_context, attributeLine(attributeName(gem.gemAttribute), gem.gemValue)),
                  spaced(kLineGap, 0));
    append(row, spaced(0, kLineGap));
}

void AttributeList::append(View* view, const LayoutParams& params) const {
    if (m_column) {
        m_column->addChild(view, params);
    }
}
