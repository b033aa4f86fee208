// The names of the combat attributes, and the lists of them that cards show.
#pragma once

#include "data/records/PropRecords.h"
#include "engine/core/Color.h"
#include "net/Codes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class GameContext;
class View;
class ViewGroup;
struct LayoutParams;

// In the order of BaseAttributes::values().
inline constexpr std::array<EDT_ATTRIBUTE, BaseAttributes::kCount> kBaseAttributeTypes{
    kAttrMaxHp, kAttrMaxMp, kAttrCritical, kAttrAttack, kAttrDefence, kAttrHit, kAttrDodge, kAttrMpRecovery};

// Empty for an attribute that is not one of the eight.
std::string attributeName(EDT_ATTRIBUTE type);
std::string attributeName(GemAttribute type);

inline constexpr std::string_view kAttributeNameMark = "||7A5E2E||";

// The markup of a name and its value, in the usual two colours.
std::string attributeLine(std::string_view name, std::int64_t value);

// Fills a vertical layout, which it first empties. The new views belong to the context, so a list that is filled again
// and again should have a context of its own, to be emptied each time.
class AttributeList {
public:
    static constexpr engine::Color3B kTitleColor{0xf0, 0xc8, 0x73};
    // In design pixels.
    static constexpr float kTitleFontSize = 28;
    static constexpr float kLineFontSize = 30;
    static constexpr float kIndent = 15;

    AttributeList(GameContext* context, ViewGroup* column);

    void addTitle(std::string_view text, engine::Color3B color = kTitleColor, float fontSize = kTitleFontSize) const;
    void addLine(std::string_view markup, float fontSize = kLineFontSize, float indent = kIndent) const;
    void addGem(const CDatasetSundriesData& gem) const;

private:
    void append(View* view, const LayoutParams& params) const;

    GameContext* m_context;
    ViewGroup* m_column;
};
