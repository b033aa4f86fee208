#include "logic/logicGuide/LogicFirstPlay.h"

#include "data/Tables.h"
#include "data/records/GuideRecords.h"
#include "logic/logicGuide/UserGuideXml.h"
#include "logic/logicLogin/LoginLogicAccount.h"
#include "scene/ModuleManager.h"
#include "util/StringUtil.h"

#include <string>
#include <vector>

namespace {

bool isTriggeredBy(const CDatasetCfg_firstplayData& row, int windowId, int value) {
    std::vector<std::string> parts;
    StringUtil::split(row.trigger, "|", parts);
    return parts.size() == 2 && ModuleManager::getModuleID(parts[0]) == windowId &&
           StringUtil::toInt(parts[1]) == value;
}

} // namespace

void LogicFirstPlay::checkFirstPlay(int windowId, int value) {
    const auto* row =
        findRowIf<CDatasetCfg_firstplayData>([=](const auto& each) { return isTriggeredBy(each, windowId, value); });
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
    // TODO(FirstPlay): open MODULE_FIRSTPLAY and call its showStep(row).
}
