/*
 * Plays scenes from a queue of lines: setTheaterId adds a scene's lines and shows the next one,
 * and each tap shows another. When a line is asked for and the queue is empty, the scene ends,
 * monsters resume and the window closes. The end of certain scenes also advances the guide, which
 * may start another scene here before the window closes.
 */
#include "game/task/GameTheater.h"

#include "app/ui/custom/BlinkBox.h"
#include "data/records/GuideRecords.h"
#include "game/common/Hints.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicData.h"
#include "logic/logicTask/LogicTask.h"
#include "scene/ModuleRegistry.h"
#include "util/PlayerUtil.h"

#include <fmt/format.h>
#include <string_view>

namespace {

constexpr int kLayout = 10000191;
constexpr int kLayer = 1;
enum ViewId { kSpareHint = 100, kTapHint = 101 };

struct Side {
    int panel;
    int line;
    int name;
    int portrait;
};
constexpr Side kRight{1, 10, 11, 12};
constexpr Side kLeft{2, 20, 21, 22};

constexpr int kFirstGuideTheatre = 100;
// Inclusive: scenes 100 to 120 advance the guide when they end.
constexpr int kLastGuideTheatre = 120;
constexpr std::string_view kHeroNameMark = "%name";

void pauseMonsters(bool paused) {
    if (LogicTask::getSingleton()->isTaskTheaterStop()) {
        LogicBattleAI::getSingleton()->aiPaused = paused;
    }
}

const ModuleRegistration<GameTheater> registration(MODULE_THEATER);

} // namespace

GameTheater::GameTheater() : GameWindow(kLayout, kPlain) {
    m_layer = kLayer;
    setVisible(kRight.panel, false);
    setTwinkling(get<BlinkBox>(kSpareHint), false);
    setTwinkling(get<BlinkBox>(kTapHint), !LogicGuide::getSingleton()->isSkipGuide());
    // The listener sits on the root view, and onClick goes straight to updateText.
    root()->setOnClickListener(this);
}

// Zero is kept to mean that no scene is playing, so it can't be a scene's id. A scene without
// lines, started on an empty queue, ends at once. Called while lines are pending, it shows the
// next of those first.
void GameTheater::setTheaterId(int id) {
    if (id <= 0) {
        return;
    }
    m_theatreId = id;
    LogicTask::getSingleton()->setTheaterStatus(true);
    pauseMonsters(true);
    updatePerformerData(id);
    updateText();
}

void GameTheater::updatePerformerData(int theatreId) {
    const auto lines = LogicData::getSingleton()->performers.Query(theatreId);
    // The queue holds pointers to the table's rows and doesn't own them, so the rows must outlive
    // the scene.
    m_pendingLines.insert(m_pendingLines.end(), lines.begin(), lines.end());
}

void GameTheater::updateText() {
    if (checkTheaterEnd()) {
        finish();
        return;
    }
    const CDatasetPerformerData* row = m_pendingLines.front();
    m_pendingLines.pop_front();
    updateView(*row);
}

void GameTheater::finish() {
    pauseMonsters(false);
    const int ended = m_theatreId;
    // The reset and the resume must come before nextStep, which may call setTheaterId. Done
    // afterwards, they would wipe the new scene's lines and undo its pause.
    resetData();
    if (ended >= kFirstGuideTheatre && ended <= kLastGuideTheatre) {
        LogicGuide::getSingleton()->nextStep();
    }
    // The guide's next step may have started another story in this window.
    if (m_theatreId == 0) {
        LogicTask::getSingleton()->setTheaterStatus(false);
        close();
    }
}

void GameTheater::resetData() {
    m_theatreId = 0;
    m_pendingLines.clear();
}

void GameTheater::updateView(const CDatasetPerformerData& row) {
    const bool onRight = row.onRight != 0;
    setVisible(kLeft.panel, !onRight);
    setVisible(kRight.panel, onRight);
    const Side& side = onRight ? kRight : kLeft;
    setText(side.name, replaceHeroName(row.speaker));
    setText(side.line, replaceHeroName(row.line));
    showHalfBody(row);
}

void GameTheater::showHalfBody(const CDatasetPerformerData& row) {
    // A line without a portrait of its own shows the hero's, chosen by career.
    const std::string portrait = isNone(row.portrait)
                                     ? PlayerUtil::getPortraitByCareer(LogicHeroData::getSingleton()->getCareer())
                                     : row.portrait;
    if (portrait.empty()) {
        return;
    }
    if (row.onRight > 0) {
        // Mirrored, so that the speakers face each other.
        setBackground(kRight.portrait, fmt::format("image:{},1", portrait));
    } else {
        setBackground(kLeft.portrait, fmt::format("image:{}", portrait));
    }
}

std::string GameTheater::replaceHeroName(std::string text) {
    const std::string name = LogicHeroData::getSingleton()->getName();
    // The search resumes behind the inserted name, so a name that contains the mark can't loop
    // forever. With the name "Bo", "Hi %name, %name" is replaced at 3, searched again from 5 and
    // replaced at 7.
    for (auto at = text.find(kHeroNameMark); at != std::string::npos; at = text.find(kHeroNameMark, at + name.size())) {
        text.replace(at, kHeroNameMark.size(), name);
    }
    return text;
}
