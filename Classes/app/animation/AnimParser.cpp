/*
 * Turns one element into an engine action in three steps: the name gives a kind, the attributes
 * give parameters, and the two together pick the engine call. Simple kinds need only the
 * parameters, while the group kinds go on to parseGroup, which wraps children that have already
 * been built.
 */
#include "app/animation/AnimParser.h"

#include "app/DisplayManager.h"
#include "engine/action/Actions.h"
#include "util/Assert.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// In the order of AnimParser::Kind.
constexpr auto kElementNames =
    std::to_array<std::string_view>({"QMMoveBy", "QMRepeatForever", "QMPlace", "QMPlaceBy", "QMSequence", "QMDelayTime",
                                     "QMHide", "QMShow", "QMSpawn", "QMFadeIn", "QMFadeOut", "QMRepeat", "QMOpacity"});

} // namespace

AnimParser::Parameters AnimParser::Parameters::read(engine::XmlAttributes attributes) {
    Parameters parameters;
    // Names that match no branch are skipped, and an absent attribute keeps the default of its
    // field.
    for (const auto& [name, value] : attributes) {
        if (name == "duration") {
            parameters.duration = StringUtil::toFloat(value);
        } else if (name == "position_x") {
            // Positions are scaled here, once, so the actions take them as they are.
            parameters.position.x = StringUtil::toFloat(value) * displayScale();
        } else if (name == "position_y") {
            parameters.position.y = StringUtil::toFloat(value) * displayScale();
        } else if (name == "times") {
            parameters.times = StringUtil::toInt(value);
        } else if (name == "opacity") {
            parameters.opacity = static_cast<std::uint8_t>(StringUtil::toInt(value));
        }
    }
    return parameters;
}

std::optional<AnimParser::Kind> AnimParser::kindOf(std::string_view elementName) {
    const auto found = std::ranges::find(kElementNames, elementName);
    if (found == kElementNames.end()) {
        return std::nullopt;
    }
    // Kinds count from 1: index 0, "QMMoveBy", gives 1, and index 12, "QMOpacity", gives 13. A new
    // kind must take the same place in the enum and in the name table.
    return static_cast<Kind>(found - kElementNames.begin() + 1);
}

engine::ActionPtr AnimParser::parse(Kind kind, const Parameters& parameters, std::vector<engine::ActionPtr> children) {
    switch (kind) {
    case Kind::MoveBy: return engine::moveBy(parameters.duration, parameters.position);
    case Kind::Place: return engine::place(parameters.position);
    case Kind::PlaceBy: return engine::placeBy(parameters.position);
    case Kind::DelayTime: return engine::delay(parameters.duration);
    case Kind::Hide: return engine::hide();
    case Kind::Show: return engine::show();
    case Kind::FadeIn: return engine::fadeIn(parameters.duration);
    case Kind::FadeOut: return engine::fadeOut(parameters.duration);
    case Kind::Opacity: return engine::setSubtreeOpacity(parameters.opacity);
    // Sequence, Spawn, Repeat and RepeatForever end up here. A new simple kind needs a case of its
    // own above, or it would be treated as a group.
    default: return parseGroup(kind, parameters.times, std::move(children));
    }
}

engine::ActionPtr AnimParser::parseGroup(Kind kind, int times, std::vector<engine::ActionPtr> children) {
    // Children that built nothing were never handed over, so a sequence of two elements with one
    // failure has a size of 1 and is refused.
    const std::size_t needed = kind == Kind::Sequence || kind == Kind::Spawn ? 2 : 1;
    GAME_ASSERT(children.size() >= needed);
    if (children.size() < needed) {
        return nullptr;
    }
    switch (kind) {
    case Kind::Sequence: return engine::sequence(std::move(children));
    case Kind::Spawn: return engine::spawn(std::move(children));
    // Both repeats run the first child alone; several steps have to be wrapped in a sequence.
    case Kind::Repeat: return engine::repeat(children.front(), times);
    default: return engine::repeatForever(children.front());
    }
}
