// The small windows round one point of an expedition: before its fight, after it, and for its reward.
#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "app/ui/widget/NodeHostView.h"
#include "app/ui/widget/RollBMFontView.h"
#include "battle/BattleEntity.h"
#include "battle/action/AnimAction.h"
#include "data/Tables.h"
#include "data/records/ArenaRecords.h"
#include "engine/action/Actions.h"
#include "game/common/BriefSpinner.h"
#include "game/common/GameWindow.h"
#include "game/expedition/ExpeditionViews.h"
#include "game/rank/ContestViews.h"
#include "logic/logicArea/LogicArea.h"
#include "net/messages/AreaMessages.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>
#include <map>

namespace {

using Status = ExpeditionPointStatus;

// Presents the rival and the selected point, and starts the fight. Everything shown is read once
// in the constructor, so the preload and the selection must be in place before the window opens.
class ExpeditionBarrierInfo : public GameWindow {
public:
    ExpeditionBarrierInfo() : GameWindow(kLayout) {
        closeOnTap(kClose);
        onTap(kFight, [this] { fight(); });
        const ExpditionPreloadInfo& rival = expedition().preload;
        const std::string face = Contest::faceOf(rival.career.get());
        setImage(kFace, face.empty() ? kUnknownOpponentPicture : face);
        setText(kName, rival.name.view());
        setNumber(kLevel, rival.level);
        // The power is shown only when the flag is exactly 1; with any other value the player sees
        // question marks.
        setText(kPower, rival.showFightPower == 1 ? std::to_string(rival.fightPower.get()) : "????");
        // With no selected point the status and point name are not written, and m_canFight stays
        // false, so a tap on the fight button only brings the tip.
        if (const ExpeditionPointsInfo* point = expedition().getSelectedPoint()) {
            showPoint(expedition().selectedPoint, point->status);
        }
    }

private:
    static constexpr int kLayout = 10000074;
    static constexpr int kCannotFightTip = 2016;
    enum ViewId { kClose = 1, kFace, kName, kLevel, kPower, kStatus, kFight = 8, kPointName, kModifier };

    void showPoint(int number, Status status) {
        setText(kPointName, clientText(kPointNameText, number));
        if (const auto* row = findRow<CDatasetExpedition_defineData>(number)) {
            // The plus sign in the format prints the sign of gains as well: 10 becomes "+10%" and
            // -5 becomes "-5%".
            setText(kModifier, fmt::format("{:+}%", row->bonusPercent));
        }
        // Only an open point can be fought. Open and Lost have their own text and button look; any
        // other status leaves both as the layout has them, though the fight is refused all the
        // same.
        m_canFight = status == Status::Open;
        if (m_canFight) {
            setText(kStatus, clientText(kPointWaitingText));
            setBackground(kFight, "image_selector:qmgui/btn/03_1.png,normal,light,gray,light");
        } else if (status == Status::Lost) {
            setText(kStatus, clientText(kPointOverText));
            // The button is only painted gray and not disabled, so that a tap still reaches fight
            // and its tip.
            setBackground(kFight, "image_selector:qmgui/btn/03_1.png,gray,gray,gray,gray");
        }
    }

    // The point number is read again at the tap, while m_canFight dates from the opening of the
    // window.
    void fight() const {
        if (!m_canFight) {
            return toastTip(kCannotFightTip);
        }
        showBriefSpinner();
        expedition().startExpeditionChallenge(expedition().selectedPoint);
    }

    bool m_canFight = false;
};

class ExpeditionBarrierReward : public GameWindow {
public:
    ExpeditionBarrierReward() : GameWindow(kLayout) {
        closeOnTap(kClose);
        const ExpeditionPointsInfo* point = expedition().getSelectedPoint();
        // The figures are written only for a point whose status is Rewarded; otherwise the
        // layout's own content stays.
        if (point && point->status == Status::Rewarded) {
            setNumber(kScore, point->score);
            setNumber(kGold, point->gold);
        }
    }

private:
    static constexpr int kLayout = 10000076;
    enum ViewId { kClose = 1, kScore, kGold };
};

// Keyed by LogicArea's failKind. A kind needs an entry only if it has a picture of its own, since
// a failed lookup falls back to kDefeatPicture.
const std::map<AreaFailure, const char*> kFailurePictures{
    {AreaFailure::TimeEnded, "image:qmgui/expedition/icon_time_end.png"},
    {AreaFailure::Died, "image:qmgui/expedition/icon_died.png"},
    {AreaFailure::TimedOut, "image:qmgui/expedition/timeout.png"}};

constexpr const char* kDefeatPicture = "image:qmgui/expedition/icon_defeat.png";

// Reports a lost fight: 0 for this point, beside the total of the current stage. The confirm
// button is the only way out that this class sets up, and it also sends the request to leave the
// area.
class ExpeditionFail : public GameWindow {
public:
    ExpeditionFail() : GameWindow(kLayout, kPlain) {
        setNumber(kScore, 0);
        setNumber(kTotal, expedition().getTotalScore(expedition().stage));
        // A defeat that the server gave no reason for still has its picture.
        const auto picture = kFailurePictures.find(LogicArea::getSingleton()->failKind);
        setBackground(kReason, picture != kFailurePictures.end() ? picture->second : kDefeatPicture);
        onTap(kConfirm, [this] {
            // After close the handler uses only the LogicArea singleton and nothing of the window.
            close();
            LogicArea::getSingleton()->sendLeaveArea();
        });
    }

private:
    static constexpr int kLayout = 10000077;
    enum ViewId { kConfirm = 1, kReason, kScore = 4, kTotal };
};

// Shows the score sheet of a won fight row by row. The constructor starts the lasting effects, and
// update then reveals the rows of the Row enum in order, each with a flash of light, a caption and
// a value found by id.
class ExpeditionSucceed : public GameWindow {
public:
    ExpeditionSucceed() : GameWindow(kLayout, kPlain) {
        playEffect(kLeftGlint, AnimAction::createLoopCActionByEffectID(kGlintEffect));
        playEffect(kRightGlint, AnimAction::createLoopCActionByEffectID(kGlintEffect));
        Contest::fadeOutAndIn(get(kGlow), kGlowSeconds);
        Contest::fadeOutAndIn(get(kRays), kRaysSeconds);
        if (View* word = get(kWord)) {
            word->setBackground(
                Contest::makeGleaming(this, "qmgui/expedition/victory.png", "battles/light_mask_03.png", kScanSpeed),
                true);
        }
        onTap(kConfirm, [this] {
            close();
            // The battle's end dialog belongs to the land battle, so it opens only while that
            // scene is the running one.
            if (GameSceneManager::getInstance()->getRunningSceneID() == kLandBattleScene) {
                open(MODULE_DIALOG_BATTLE_END);
            }
        });
    }

    // Row n may light up from 0.2 * n seconds and appears from 0.4 * n. Row 0 does both in the
    // first call; row 1 lights at 0.2 and appears at 0.4; row 5 appears at 2.0. A call reveals one
    // row at most, so after a long frame the rows catch up over the next calls.
    void update(float dt) override {
        m_elapsed += dt;
        const auto row = static_cast<float>(m_nextRow);
        if (m_nextRow == kRowCount || m_elapsed < kLightSeconds * row) {
            return;
        }
        // Row 0 has its light at 1000, its caption at 1001 and its value at 1002; the last row, 5,
        // starts at 6000.
        const int base = (m_nextRow + 1) * kIdsPerRow;
        if (m_lightPending) {
            // The light hides itself once its animation has run.
            playEffect(base, engine::sequence(AnimAction::createByEffectID(kRowEffect), engine::hide()));
        }
        // Serves two rows: if this row's time has come, it is revealed just below and the flag
        // already stands for the next row's light. If not, it stays false, so the light does not
        // start again in each call.
        m_lightPending = m_elapsed >= kRowSeconds * row;
        if (m_lightPending) {
            setVisible(base + kRowOffset, true);
            // fillRow picks its figure by m_nextRow, so the increment must come after it.
            fillRow(base + kValueOffset, *LogicArea::getSingleton());
            ++m_nextRow;
        }
    }

private:
    static constexpr int kLayout = 10000078;
    enum ViewId { kConfirm = 1, kGlow, kLeftGlint, kRightGlint, kRays, kWord };
    // A row's light has a multiple of kIdsPerRow as its id, and the row and its value the next two.
    enum RowIds { kRowOffset = 1, kValueOffset = 2, kIdsPerRow = 1000 };
    // The order sets both the sequence of appearance and the view ids, so moving an entry also
    // moves it to other views. kRowCount must stay last.
    enum Row { kTimeRow, kTimeScoreRow, kHealthRow, kHealthScoreRow, kScoreRow, kTotalRow, kRowCount };
    static constexpr int kGlintEffect = 800015;
    static constexpr int kRowEffect = 500038;
    static constexpr float kGlowSeconds = 1.5f;
    static constexpr float kRaysSeconds = 2;
    static constexpr float kScanSpeed = 0.2f;
    static constexpr float kLightSeconds = 0.2f;
    static constexpr float kRowSeconds = 0.4f;

    // If the layout has no host with this id, the action is dropped and nothing plays.
    void playEffect(int id, engine::ActionPtr action) const {
        if (auto* host = get<NodeHostView>(id)) {
            const auto entity = BattleEntity::create();
            entity->setAnchorPoint(engine::kAnchorCenter);
            host->setContent(entity);
            entity->runAction(std::move(action));
        }
    }

    // Figures are read from LogicArea as each row appears, not when the window opens. The default
    // case is the total row.
    void fillRow(int id, const LogicArea& sheet) const {
        switch (m_nextRow) {
        case kTimeRow: return setText(id, StringUtil::formatTime(sheet.scoreTime, true));
        case kTimeScoreRow: return roll(id, sheet.scoreFigure2);
        case kHealthRow: return setText(id, fmt::format("{}%", sheet.scorePercent));
        case kHealthScoreRow: return roll(id, sheet.scoreFigure4);
        case kScoreRow: return roll(id, sheet.scorePoints);
        default: return roll(id, sheet.scoreTotal);
        }
    }

    void roll(int id, int value) const {
        if (auto* number = get<RollBMFontView>(id)) {
            // The number counts up from 0, and a negative value is shown as 0.
            number->rollNumber(0, value > 0 ? value : 0);
        }
    }

    int m_nextRow = kTimeRow;
    // True while the light of m_nextRow has yet to play; it starts true for row 0.
    bool m_lightPending = true;
    float m_elapsed = 0;
};

const ModuleRegistration<ExpeditionBarrierInfo> infoRegistration(MODULE_EXPEDITION_BARRIER_INFO);
const ModuleRegistration<ExpeditionBarrierReward> rewardRegistration(MODULE_EXPEDITION_BARRIER_REWARD);
const ModuleRegistration<ExpeditionFail> failRegistration(MODULE_EXPEDITION_FAIL);
const ModuleRegistration<ExpeditionSucceed> succeedRegistration(MODULE_EXPEDITION_SUCCEED);

} // namespace
