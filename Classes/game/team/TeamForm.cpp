/*
 * Two windows on one layout, which differ in their title and in what submit() does. The base keeps
 * the picked stage and hands it to submit() on confirmation. Each submit() checks the name first
 * and closes the window only when its request has gone out, so a refused name can be corrected in
 * place.
 */
#include "game/team/TeamForm.h"

#include "app/ui/widget/EditTextView.h"
#include "game/team/TeamTexts.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicTeam/LogicTeam.h"
#include "util/CommonTexts.h"

namespace {

constexpr int kLayout = 10000192;
enum ClientText { kCreateTitleText = 50072, kSearchTitleText = 50074 };

const ModuleRegistration<CreateTeam> createRegistration(MODULE_CREATE_TEAM);
const ModuleRegistration<SearchTeams> searchRegistration(MODULE_SEARCH_TEAMS);

} // namespace

TeamForm::TeamForm(int titleText) : GameWindow(kLayout, kBackKeyCloses) {
    setText(kTitle, clientText(titleText));
    // Any stage is the target until SelectBattle announces another.
    setStage(LogicTeam::kAnyStage);
    closeOnTap(kCancel);
    closeOnTap(kClose);
    onTap(kStage, [] { open(MODULE_SELECT_BATTLE); });
    onTap(kConfirm, [this] { submit(m_stageId); });
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kStageChosen,
              [this](const ULLONGAgrs& stage) { setStage(static_cast<int>(stage.value)); });
}

void TeamForm::setStage(int stageId) {
    m_stageId = stageId;
    setText(kStage, StageTexts(stageId).name);
}

CreateTeam::CreateTeam() : TeamForm(kCreateTitleText) {}

void CreateTeam::submit(int stageId) {
    if (const auto name = readTeamName(get<EditTextView>(kName))) {
        LogicTeam::getSingleton()->onCreateTeam(stageId, *name);
        close();
    }
}

SearchTeams::SearchTeams() : TeamForm(kSearchTitleText) {
    if (auto* field = get<EditTextView>(kName)) {
        // submit() takes the text without readTeamName()'s fallback to the placeholder, so a name
        // suggested here would not be searched for.
        field->setPlaceholder("");
    }
}

void SearchTeams::submit(int stageId) {
    if (const std::string text = getText(kName); LogicTeam::checkNameLength(text)) {
        LogicTeam::getSingleton()->searchNearbyTeams(stageId, text);
        close();
    }
}
