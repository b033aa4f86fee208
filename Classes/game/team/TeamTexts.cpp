#include "game/team/TeamTexts.h"

#include "app/ui/widget/EditTextView.h"
#include "logic/logicTeam/LogicTeam.h"
#include "util/CommonTexts.h"

namespace {

constexpr int kNoNameTip = 1131;

} // namespace

// A stage that cannot be parsed leaves both texts empty, and the windows show them so: a recycled row must not keep
// the stage of the team that it showed before.
StageTexts::StageTexts(int stageId) {
    LogicTeam::parseStageID(stageId, name, difficulty);
}

std::optional<std::string> readTeamName(const EditTextView* field) {
    if (!field) {
        return std::nullopt;
    }
    const std::string name = field->getText().empty() ? field->getPlaceholder() : field->getText();
    if (name.empty()) {
        toastTip(kNoNameTip);
        return std::nullopt;
    }
    return LogicTeam::checkNameLength(name) ? std::optional(name) : std::nullopt;
}

std::string levelLabel(int level) {
    return "Lv:" + std::to_string(level);
}
