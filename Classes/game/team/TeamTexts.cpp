#include "game/team/TeamTexts.h"

#include "app/ui/widget/EditTextView.h"
#include "logic/logicTeam/LogicTeam.h"
#include "util/CommonTexts.h"

namespace {

constexpr int kNoNameTip = 1131;

} // namespace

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
