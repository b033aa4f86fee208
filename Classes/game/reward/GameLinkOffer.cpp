/*
 * Shows either the picture or the text of the offer, never both. showOffer runs on opening and
 * again when the icon has been downloaded, and decides afresh each time by whether the icon file
 * exists. The button leaves the opening of the page to LogicLinkOffer.
 */
#include "game/reward/GameLinkOffer.h"

#include "logic/logicReward/LogicLinkOffer.h"
#include "util/FileUtils.h"

namespace {

constexpr int kLayout = 10000164;
enum ViewId { kClose = 10, kOpenLink = 20, kPicture = 30, kText = 31 };

const ModuleRegistration<GameLinkOffer> registration(MODULE_LINKOFFER);

} // namespace

GameLinkOffer::GameLinkOffer() : GameWindow(kLayout) {
    closeOnTap(kClose);
    onTap(kOpenLink, [] { LogicLinkOffer::getSingleton()->gotoLinkUrl(); });
    subscribe(LogicLinkOffer::getSingleton(), LogicLinkOffer::kIconDownloaded, {&GameLinkOffer::showOffer, this});
    showOffer();
}

void GameLinkOffer::showOffer() const {
    const LogicLinkOffer* offers = LogicLinkOffer::getSingleton();
    const bool hasPicture = FileUtils::isFileExist(offers->getIconPath());
    setImage(kPicture, hasPicture ? offers->getIconPath() : "");
    setVisible(kPicture, hasPicture);
    setText(kText, offers->getOffer().content);
    setVisible(kText, !hasPicture);
}
