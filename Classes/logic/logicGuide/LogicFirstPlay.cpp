/*
 * Matches the window or tab that has come to show against the first-play table, and opens the tips
 * of the matching row unless UserGuideXml already holds a mark for it. Marks belong to the
 * account, so its roles share them.
 */
#include "logic/logicGuide/LogicFirstPlay.h"

#include "data/Tables.h"
#include "data/records/GuideRecords.h"
#include "game/guide/FirstPlay.h"
#include "logic/logicGuide/UserGuideXml.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "scene/ModuleBase.h"
#include "scene/ModuleManager.h"
#include "util/StringUtil.h"

#include <string>
#include <vector>

std::optional<LogicFirstPlay::Trigger> LogicFirstPlay::triggerOf(const CDatasetCfg_firstplayData& row) {
    std::vector<std::string> parts;
    StringUtil::split(row.trigger, "|", parts);
    // "NAME|2" becomes the id of module NAME and the value 2. Without exactly two parts the row
    // has no trigger, and an empty optional equals no Trigger, so the search passes it by.
    if (parts.size() != 2) {
        return std::nullopt;
    }
    return Trigger{ModuleManager::getModuleID(parts[0]), StringUtil::toInt(parts[1])};
}

void LogicFirstPlay::checkFirstPlay(int windowId, int value) {
    const auto* row = findRowIf<CDatasetCfg_firstplayData>([=](const auto& each) {
        return triggerOf(each) == Trigger{windowId, value};
    });
    if (!row) {
        return;
    }
    const std::uint64_t account = LoginLogicAccount::getSingleton()->getAccountId();
    UserGuideXml* marks = UserGuideXml::getInstance();
    if (marks->isHasOpened(account, windowId, value, false)) {
        return;
    }
    marks->markHasOpened(account, windowId, value);
    marks->flush();
    if (auto* tips = ModuleBase::open<FirstPlay>(MODULE_FIRSTPLAY)) {
        tips->showStep(*row);
    }
}
