// The names of teams and of their stages, as the team windows read and show them.
#pragma once

#include <optional>
#include <string>

class EditTextView;

struct StageTexts {
    explicit StageTexts(int stageId);

    std::string name;       // empty for a stage without a row
    std::string difficulty; // empty for a stage that has only one
};

// The field's text, or else its placeholder. Nothing, once the player has been told, when it is empty or too long.
std::optional<std::string> readTeamName(const EditTextView* field);
// "Lv:12"
std::string levelLabel(int level);
