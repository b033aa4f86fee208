/*
 * Fills ranking rows, starts looping effects and opens the properties window for a ranked role.
 * The functions keep no state of their own; the row helpers write through the view ids that the
 * windows share. viewRankedRole puts up the brief spinner, and the subscriptions made by
 * hideSpinnerOnProperties take it down again, so a window that uses the first needs the second as
 * well.
 */
#include "game/rank/ContestViews.h"
#include "app/ui/base/View.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/utils/LightScanSprite.h"
#include "engine/action/Actions.h"
#include "game/common/BriefSpinner.h"
#include "game/common/Scope.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/PropertiesLogic.h"
#include "logic/logicRank/LogicRank.h"
#include "scene/ModuleBase.h"
#include "util/PlayerUtil.h"
#include "util/SoundManager.h"

#include <array>

namespace Contest {
namespace {
constexpr std::array kMedals{"qmgui/rank/01.png", "qmgui/rank/02.png", "qmgui/rank/03.png"};
constexpr int kRowSound = 57;
constexpr int kLargeFace = 2;
} // namespace

// The plain case clears the background explicitly, because a row that is filled again for another
// index would otherwise keep its old stripe.
void showStripe(Views row, int id, bool striped) {
    if (striped) {
        row.setBackground(id, "9patch:qmgui/9patch_bg/10.png");
    } else if (View* view = row.get(id)) {
        view->setBackground(static_cast<Drawable*>(nullptr), true);
    }
}

// Place 3 takes kMedals[2] and an empty number, place 4 an empty picture and "4". Both views are
// written either way, so a refilled row keeps nothing of its former entry.
void showRankRow(Views row, int place, std::string_view name, std::string_view third, std::string_view fourth) {
    const bool hasMedal = place >= 1 && place <= std::ssize(kMedals);
    row.setImage(kRankMedal, hasMedal ? kMedals[place - 1] : "");
    row.setText(kRankPlace, hasMedal ? "" : std::to_string(place));
    row.setText(kRankName, name);
    row.setText(kRankThirdColumn, third);
    row.setText(kRankFourthColumn, fourth);
}

void clearRankRow(Views row) {
    showRankRow(row, 0, "", "", "");
    // showRankRow has just written "0" for the place, so this has to come after it.
    row.setText(kRankPlace, "");
}

void playRowSound() {
    SoundManager::instance()->playEffectByID(kRowSound);
}

std::string faceOf(int career) {
    return PlayerUtil::getFacePicByCareer(career, kLargeFace);
}

Drawable* makeGleaming(GameContext* context, std::string_view picture, std::string_view mask, float speed) {
    const auto sprite = engine::makeRef<LightScanSprite>(picture, mask);
    sprite->startScan(speed);
    DrawableImage* drawable = DrawableImage::create(context);
    drawable->setImage(sprite);
    return drawable;
}

void fadeOutAndIn(View* view, float seconds) {
    if (view) {
        view->runAction(engine::repeatForever(engine::sequence(engine::fadeOut(seconds), engine::fadeIn(seconds))));
    }
}

void viewRankedRole(int kind, int index) {
    showBriefSpinner();
    const RankInfo* entry = LogicRank::getSingleton()->getRankInfoByIndexAndType(kind, index);
    PropertiesLogic::getSingleton()->setPropRoleID(entry ? entry->roleId.get() : LogicHeroData::getSingleton()->roleId,
                                                   PropertiesLogic::kQueryRankedRole);
    ModuleBase::open(MODULE_PROPERTIES);
}

void hideSpinnerOnProperties(Scope& scope) {
    // A refused query must end the wait too, or the spinner would stay up.
    for (const auto event : {PropertiesLogic::kRoleReady, PropertiesLogic::kQueryRefused}) {
        scope.subscribe(PropertiesLogic::getSingleton(), event, [] { hideBriefSpinner(); });
    }
}

} // namespace Contest
