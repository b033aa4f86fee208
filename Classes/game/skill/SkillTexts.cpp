/*
 * Builds the coloured strings for a skill's description, its next step and its price, keeping
 * nothing between calls. Both descriptions draw their figures from figuresOf, which reads either
 * the skill row or the arena row of the same id, so the two records have to name those columns
 * alike. The first layout fills the gaps of a description held in the table, while the next step
 * is put together line by line from client texts.
 */
#include "game/skill/SkillTexts.h"

#include "data/Tables.h"
#include "data/records/SkillRecords.h"
#include "util/CommonTexts.h"

#include <array>
#include <fmt/format.h>
#include <string_view>

namespace {

enum Text {
    kRequiredLevelText = 40113,
    kCooldownText = 40114,
    kManaText = 40115,
    kHitsText = 40116,
    kOfAttackText = 40117,
    kOfDamageText = 40118,
    kSecondsText = 40126,
    kPointsText = 40127,
    kDealsText = 40230,
    kPlusText = 40231,
};

constexpr const char* kProse = "||c09543||";
constexpr const char* kFigure = "||ffe673||";
constexpr const char* kShort = "||d51220||";
constexpr const char* kAffordable = "||ffffff||";
constexpr const char* kBreak = "{br}";
constexpr int kMillisPerSecond = 1000;

// The values that may differ between normal and arena play, already coloured. The hit count is not
// among them: it comes from the skill row in both cases.
struct Figures {
    std::string percent;
    std::string flat;
    std::string cooldown;
    std::string mana;
};

std::string figure(int value) {
    return kFigure + std::to_string(value);
}

std::string prose(int textId) {
    return kProse + clientText(textId);
}

std::string label(int textId) {
    return kFigure + clientText(textId) + " ";
}

// The cooldown is cut to whole seconds, so 1500 ms shows as 1.
template <class Row>
Figures figuresOf(const Row& row) {
    return {figure(row.damagePercent) + "%", figure(row.flatDamage), figure(row.cooldownMs / kMillisPerSecond),
            figure(row.mpCost)};
}

} // namespace

std::string layoutSkillContent(const CDatasetSkillData& skill, SkillValues values) {
    constexpr std::string_view kGap = "%d";
    const auto* arena = findRow<CDatasetArena_skillData>(skill.id);
    if (!arena) {
        return {};
    }
    const auto [percent, flat, cooldown, mana] = values == SkillValues::Arena ? figuresOf(*arena) : figuresOf(skill);
    std::string text;
    std::string_view rest = skill.description;
    const auto addProse = [&](std::string_view piece) {
        // Each line of coloured text starts afresh.
        std::string marked = kProse + std::string(piece);
        for (auto at = marked.find(kBreak); at != std::string::npos; at = marked.find(kBreak, at + 1)) {
            marked.insert(at + std::string_view(kBreak).size(), kProse);
        }
        text += marked;
    };
    // The order is that of the gaps in the description: hits, percentage, flat damage, cooldown,
    // mana. The percentage brings its own sign.
    for (const std::string& value : {figure(skill.hitsPerTarget), percent, flat, cooldown, mana}) {
        const auto gap = rest.find(kGap);
        if (gap == std::string_view::npos) {
            return {};
        }
        addProse(rest.substr(0, gap));
        text += value;
        // Moving past the gap makes the next search start behind it, and inserted values are not
        // searched.
        rest.remove_prefix(gap + kGap.size());
    }
    addProse(rest);
    return rest.find(kGap) == std::string_view::npos ? text : "";
}

std::string layoutNextSkillContent(const CDatasetSkillData& skill, SkillValues values, int heroLevel) {
    std::string opening = label(kRequiredLevelText) + (heroLevel < skill.requiredLevel ? kShort : kFigure);
    const auto* arena = findRow<CDatasetArena_skillData>(skill.id);
    if (values == SkillValues::Arena && !arena) {
        return opening;
    }
    // The arena row can be null here only for normal values, and then it is not dereferenced.
    const auto [percent, flat, cooldown, mana] = values == SkillValues::Arena ? figuresOf(*arena) : figuresOf(skill);
    const std::array lines{
        opening + std::to_string(skill.requiredLevel),
        label(kCooldownText) + cooldown + prose(kSecondsText),
        label(kManaText) + mana + prose(kPointsText),
        kProse + clientText(kHitsText, skill.hitsPerTarget),
        prose(kDealsText) + percent + prose(kOfAttackText),
        prose(kPlusText) + flat + prose(kPointsText) + clientText(kOfDamageText),
    };
    return fmt::format("{}", fmt::join(lines, kBreak));
}

// Owning exactly the cost is enough: at a cost of 500, a hero with 500 gets the affordable colour
// and one with 499 the short one.
std::string layoutSkillCost(int cost, std::int64_t owned) {
    return (owned < cost ? kShort : kAffordable) + std::to_string(cost);
}
