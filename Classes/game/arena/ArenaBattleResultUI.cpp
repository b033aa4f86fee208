// The outcome and reward of an arena fight. It leaves the arena by itself.
#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "game/common/GameWindow.h"
#include "game/rank/ContestViews.h"
#include "landbattle/entity/LandPlayer.h"
#include "logic/logicAthletics/LogicAthletics.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicHero/LogicHeroData.h"
#include "util/CommonTexts.h"

namespace {

constexpr int kLayout = 10000009;
enum ViewId {
    kHeroFace = 21,
    kHeroWon,
    kHeroLost,
    kHeroName,
    kReward,
    kRewardItem,
    kRivalFace = 31,
    kRivalWon,
    kRivalLost,
    kRivalName
};
enum Text { kRewardText = 30054, kRewardItemText = 30067 };
constexpr float kShowSeconds = 4;

// Filled once, in the constructor, from what LogicAthletics holds at that moment; later changes
// there don't reach the open window.
class ArenaBattleResultUI : public GameWindow {
public:
    ArenaBattleResultUI() : GameWindow(kLayout, kPlain) {
        updateView(*LogicAthletics::getSingleton());
        // The exit request goes out together with closing, four seconds after opening, with no tap
        // needed.
        after(kShowSeconds, [this] {
            LogicAthletics::getSingleton()->requestToExitArena();
            close();
        });
    }

private:
    void updateView(const LogicAthletics& arena) const {
        // Only 1 counts as a victory. Each other value, 0 included, marks the hero as the loser
        // and the rival as the winner, so each side shows exactly one of its two marks.
        const bool won = arena.lastResult == 1;
        setVisible(kHeroWon, won);
        setVisible(kRivalLost, won);
        setVisible(kHeroLost, !won);
        setVisible(kRivalWon, !won);
        setText(kReward, clientText(kRewardText, arena.rewardAmount));
        // An id without a row in the table leaves the item text as the layout has it.
        if (const auto* item = findRow<CDatasetSundriesData>(static_cast<int>(arena.rewardItemId))) {
            setText(kRewardItem, clientText(kRewardItemText, item->name, arena.rewardItemCount));
        }
        setText(kHeroName, LogicHeroData::getSingleton()->getName());
        setImage(kHeroFace, Contest::faceOf(LogicHeroData::getSingleton()->getCareer()));
        // The rival's figure may have left the arena before the result: the challenge's own record still names her.
        if (const LandPlayer* rival = LogicEntityMgr::getSingleton()->getPlayer(arena.opponentRoleId)) {
            setText(kRivalName, rival->getName());
            setImage(kRivalFace, Contest::faceOf(rival->getCareer()));
        } else {
            const RoleSummary& named = arena.opponentInfo.role.summary;
            setText(kRivalName, named.name.view());
            setImage(kRivalFace, Contest::faceOf(named.career.get()));
        }
    }
};

// The class is local to its file, so it is opened through this module id, as PvpBattleUI does when
// its closing effect has ended.
const ModuleRegistration<ArenaBattleResultUI> registration(MODULE_PVP_RESULT);

} // namespace
