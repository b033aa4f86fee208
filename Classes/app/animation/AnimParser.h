// Builds the action for one element of an action file. An element's name is "QM" and a kind, as in <QMMoveBy>.
#pragma once

#include "engine/action/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/io/SaxParser.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class AnimParser {
public:
    enum class Kind {
        MoveBy = 1,
        RepeatForever,
        Place,
        PlaceBy,
        Sequence,
        DelayTime,
        Hide,
        Show,
        Spawn,
        FadeIn,
        FadeOut,
        Repeat,
        Opacity,
    };

    struct Parameters {
        float duration = 0;
        engine::Point position; // points
        int times = 1;
        std::uint8_t opacity = engine::kOpaque;

        static Parameters read(engine::XmlAttributes attributes);
    };

    static std::optional<Kind> kindOf(std::string_view elementName);
    // Only groups use their children. Null for a group with too few.
    static engine::ActionPtr parse(Kind kind, const Parameters& parameters, std::vector<engine::ActionPtr> children);

private:
    static engine::ActionPtr parseGroup(Kind kind, int times, std::vector<engine::ActionPtr> children);
};
