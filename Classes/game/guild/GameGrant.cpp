/*
 * Shows the guild's posts or titles as a grid and hands the tapped slot to a chosen member. The
 * mode decides which list GuildLogic is asked to prepare, which one slots() reads and which
 * request is sent in the end. The grid stays empty until show() has set the target and then the
 * mode, and it is redrawn when a prepared list is announced. A tap runs through askToGrant() and
 * its question to grant(), which checks the rules before it sends anything.
 */
#include "game/guild/GameGrant.h"

#include "game/guild/GuildViews.h"
#include "logic/logicGuild/GuildLogic.h"
#include "util/CommonTexts.h"

using guild::logic;

namespace {

constexpr int kLayout = 10000105;
constexpr int kCellLayout = 10000102;
enum ViewId { kPostHeader = 7, kGrid = 8, kTitleHeader = 9, kClose = 58 };
enum CellViewId { kFace = 99, kSlotName = 102, kHolder = 103, kFrame = 107 };
enum Text { kAppointText = 40070, kGrantTitleText = 40071, kVacantText = 40166 };
constexpr int kTitleRefusedTip = 225;

const ModuleRegistration<GameGrant> registration(MODULE_GRANT);

} // namespace

// The target's id and name are copied into the window, so the caller's record may go once this
// returns. They are set before the mode, because filling the extra cell needs the target.
void GameGrant::show(EuseMode mode, const GuildMemberInfo& target) {
    auto* window = open<GameGrant>(MODULE_GRANT);
    window->m_targetId = target.saved.roleId;
    window->m_targetName = target.name.view();
    window->setMode(mode);
}

GameGrant::GameGrant() : GameWindow(kLayout) {
    closeOnTap(kClose);
    setItems(
        kGrid, kCellLayout, [this] { return cellCount(); }, [this](Views cell, int i) { fillCell(cell, i); });
    onItemTap(kGrid, [this](int cell) { askToGrant(cell); });
    subscribe(logic(), GuildLogic::kPostSlotsReady, [this] { refreshList(kGrid); });
    subscribe(logic(), GuildLogic::kTitleSlotsReady, [this] { refreshList(kGrid); });
    // A changed member may hold another slot now, so the list of the current mode is prepared
    // again; the grid follows when its ready event comes.
    subscribe(logic(), GuildLogic::kMemberChanged, {&GameGrant::prepareSlots, this});
}

void GameGrant::setMode(EuseMode mode) {
    m_mode = mode;
    setVisible(kPostHeader, mode == EuseMode::Post);
    setVisible(kTitleHeader, mode == EuseMode::Title);
    prepareSlots();
}

void GameGrant::prepareSlots() const {
    if (m_mode == EuseMode::Title) {
        logic()->prepareTitleList();
    } else {
        logic()->preparePositionList();
    }
}

// The span is borrowed from GuildLogic, so the callers fetch it anew instead of keeping it across
// events.
std::span<const GuildMemberInfo> GameGrant::slots() const {
    return m_mode == EuseMode::Title ? logic()->getTitleSlots() : logic()->getPostSlots();
}

// The board of posts ends in one more cell, which makes its target an ordinary member.
int GameGrant::cellCount() const {
    // Five prepared slots give six cells for posts and five for titles.
    return m_mode == EuseMode::None ? 0 : static_cast<int>(slots().size()) + (m_mode == EuseMode::Post ? 1 : 0);
}

GuildMemberInfo GameGrant::slotAt(int cell) const {
    // The cell past the last slot carries the target's own id, so the request for an ordinary post
    // names the target as both holder and receiver.
    return cell < std::ssize(slots()) ? slots()[cell]
                                      : GuildMemberInfo{.saved = {.roleId = m_targetId, .post = kPostMember}};
}

std::string GameGrant::nameOf(const GuildMemberInfo& slot) const {
    return m_mode == EuseMode::Title ? GuildLogic::getTitleName(slot.saved.title)
                                     : GuildLogic::getPositionName(slot.saved.post);
}

void GameGrant::fillCell(Views cell, int position) const {
    const GuildMemberInfo slot = slotAt(position);
    cell.setText(kSlotName, nameOf(slot));
    // A role id of 0 marks a slot that nobody holds.
    cell.setText(kHolder, slot.saved.roleId == 0 ? clientText(kVacantText) : slot.name.str());
    cell.setImage(kFace, slot.career == kCareerNone ? "" : GuildLogic::getFacePicByJob(slot.career));
    cell.setSelected(kFrame, position == m_selectedCell);
}

void GameGrant::askToGrant(int cell) {
    m_selectedCell = cell;
    const GuildMemberInfo slot = slotAt(cell);
    const int text = m_mode == EuseMode::Title ? kGrantTitleText : kAppointText;
    // The slot is captured by value: the lists may be prepared again while the question is open,
    // and the answer must grant what the question named.
    ask(guild::titledQuestion(clientText(text, m_targetName, nameOf(slot)), [this, slot] { grant(slot.saved); }));
}

void GameGrant::grant(const GuildMemberSaveInfo& slot) const {
    // The extra cell of the posts can be tapped even before a list has come; nothing is granted
    // then.
    if (slots().empty()) {
        return;
    }
    if (m_mode == EuseMode::Post) {
        if (logic()->checkIfGrantPost(slot.post, m_targetId)) {
            logic()->requestGrantPosition(slot.roleId, m_targetId, slot.post);
        }
    } else if (logic()->checkIfGrantTitle(slot.roleId, m_targetId)) {
        logic()->requestGrantTitle(slot.roleId, m_targetId, slot.title);
    } else {
        toastTip(kTitleRefusedTip);
    }
}
