/*
 * Turns a row of the guide table into what the player meets. Showing a step fires the row's named
 * events through LogicGuide first, then starts its theatre through LogicTask or opens the overlay
 * on it.
 */
#include "logic/logicGuide/GuideStep.h"

#include "data/records/GuideRecords.h"
#include "game/guide/Guide.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicTask/LogicTask.h"
#include "scene/ModuleBase.h"
#include "util/Assert.h"
#include "util/StringUtil.h"

#include <string>
#include <vector>

GuideStep::GuideStep(const CDatasetNewbie_guideData* row) : m_row(row) {
    GAME_ASSERT_MSG(row, "a guide step without its row");
}

int GuideStep::getStepId() const {
    return m_row ? m_row->id : 0;
}

bool GuideStep::isStory() const {
    return m_row && m_row->kind == GuideStepKind::Story;
}

void GuideStep::show() const {
    if (!m_row) {
        return;
    }
    // "A;;B" fires A, then B: empty pieces are dropped, and a column that holds none counts as
    // empty text.
    for (const std::string& name : StringUtil::splitNonEmpty(isNone(m_row->events) ? "" : m_row->events, ";")) {
        LogicGuide::getSingleton()->fireEvent_String(name);
    }
    if (isStory()) {
        LogicTask::getSingleton()->fireEvent(LogicTask::kTheatreStarted, EventTheatre(m_row->theatreId));
    } else if (auto* overlay = ModuleBase::open<Guide>(MODULE_GUIDE)) {
        overlay->showStep(m_row);
    }
}
