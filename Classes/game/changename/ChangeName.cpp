/*
 * Puts a naming window between a guest and the module he was heading for. The way in is
 * offerBefore, which sends other players straight on and, for a guest, keeps the target in the
 * window. Skipping, or the news that the hero has been renamed, leads to goOn, which closes the
 * window and opens that target.
 */
#include "game/changename/ChangeName.h"

#include "game/common/LoadingDialog.h"
#include "game/common/RoleNames.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicTeam/LogicTeam.h"
#include "util/CommonTexts.h"

#include <string>

namespace {

constexpr int kLayout = 10000035;
enum TextId { kRefusedNameText = 40049, kNoNameText = 40158 };

const ModuleRegistration<ChangeName> registration(MODULE_CHANGE_ROLE_NAME);

} // namespace

void ChangeName::offerBefore(ModuleID target) {
    if (!LogicHeroData::getSingleton()->isGuestUser()) {
        openModule(target);
    } else if (auto* window = open<ChangeName>(MODULE_CHANGE_ROLE_NAME)) {
        window->m_target = target;
    }
}

// The target may give way to another: a player who has a team gets MODULE_MY_TEAM in place of the
// nearby teams, and one with a guild gets MODULE_GUILDPLAN. MODULE_NULL opens nothing, so goOn
// then just closes the window.
void ChangeName::openModule(ModuleID target) {
    if (target == MODULE_NEARBY_TEAM && LogicTeam::getSingleton()->haveTeam()) {
        open(MODULE_MY_TEAM);
    } else if (target == MODULE_GUILD && GuildLogic::getSingleton()->hasGuild()) {
        open(MODULE_GUILDPLAN);
    } else if (target != MODULE_NULL) {
        open(target);
    }
}

ChangeName::ChangeName() : GameWindow(kLayout) {
    onTap(kSkip, [this] { goOn(); });
    onTap(kConfirm, [this] { requestName(); });
    if (auto* entry = get<EditTextView>(kName)) {
        entry->setOnEditListener(this);
    }
    LogicLogin* login = LogicLogin::getSingleton();
    // Every player's rename is announced, and only the hero's own answers this window.
    subscribe(login, LogicLogin::kRoleRenamed, [this](const ULLONGAgrs& renamed) {
        if (renamed.value == LogicLogin::getSingleton()->getRoleId()) {
            onChangeNameSuccess();
        }
    });
    // A refusal takes away the loading dialog and no more; the window stays open for another try.
    subscribe(login, LogicLogin::kRenameRefused, [] { LoadingDialogManager::getInstance()->hideDialog(); });
}

void ChangeName::onEditModeEnd(EditTextView* entry) {
    if (isForbiddenName(entry->getText())) {
        // Once the field is wiped, requestName finds it empty and asks for a name, so the refused
        // one is not sent.
        entry->setText("");
        toastText(kRefusedNameText);
    } else {
        entry->setText(StringUtil::subUTF8ByUTF8Size(entry->getText(), kMaxNameCharacters));
    }
}

void ChangeName::requestName() {
    const std::string name = getText(kName);
    if (name.empty()) {
        toastText(kNoNameText);
        return;
    }
    LogicLogin::getSingleton()->requestChangeName(name);
    // The dialog stays up until one of the two answers subscribed to in the constructor, the
    // hero's rename or a refusal, hides it.
    LoadingDialogManager::getInstance()->showDialog();
}

void ChangeName::onChangeNameSuccess() {
    LoadingDialogManager::getInstance()->hideDialog();
    // A second answer may come while this window is on its way out.
    if (isAlive()) {
        goOn();
    }
}

void ChangeName::goOn() {
    close();
    openModule(m_target);
}
