/*
 * Shows the private conversation that LogicChat currently holds and sends new lines to the private
 * channel. The window keeps no copy of the lines: rows, taps and the row count read LogicChat
 * afresh, and kLinesChanged redraws the list. The partner's card is read once, while the window is
 * being built, so LogicChat must know the partner before then.
 */
#include "game/chat/GamePrivateChat.h"

#include "game/friends/SocialRows.h"
#include "logic/logicChat/ChatBuilderLogic.h"
#include "logic/logicFriend/FriendLogic.h"
#include "util/PlayerUtil.h"

namespace {
constexpr int kLayout = 10000174;
constexpr int kMaxLineLength = 60;

LogicChat& chat() {
    return *LogicChat::getSingleton();
}

// Does no range check; the caller must keep position below lineCount().
const ChatBuilder& lineAt(int position) {
    return ChatBuilderLogic::getSingleton()->getChatBuilder(chat().getPrivateChat()[position]);
}

int lineCount() {
    return static_cast<int>(chat().getPrivateChat().size());
}

const ModuleRegistration<GamePrivateChat> registration(MODULE_PRIVATE_CHAT);
} // namespace

GamePrivateChat::GamePrivateChat()
    : GameWindow(kLayout, kBackKeyCloses), m_input(Views(root()), {kField, kLink, kEmotion}, kMaxLineLength) {
    closeOnTap(kClose);
    onTap(kSend, [this] { m_input.send(ChatChannel::Private); });
    setItems(kList, ChatBuilder::kRowLayout, lineCount, [](Views row, int i) { lineAt(i).fillRow(row, i % 2 == 0); });
    onItemTap(kList, [](int i) {
        // The count is checked again at the tap, since the lines may have changed after the row
        // was drawn: with 5 lines left, a tap on row 5 does nothing.
        if (const ChatLink* link = i < lineCount() ? lineAt(i).getFirstLink() : nullptr) {
            ChatInput::showItemLayout(*link);
        }
    });
    subscribe(&chat(), LogicChat::kLinesChanged, [this] { refreshList(kList); });
    subscribe(FriendLogic::getSingleton(), FriendLogic::kRelationChanged, [this] { setVisible(kAddFriend, false); });
    showPartner();
}

void GamePrivateChat::showPartner() {
    FriendLogic* friends = FriendLogic::getSingleton();
    // Both handlers below capture this id by value, so the buttons stay with this partner even if
    // LogicChat moves on to another.
    const std::uint64_t roleId = chat().getChatObjectId();
    const RoleNameCard card = chat().getChatObjectNameCard();
    setText(kName, card.name.view());
    setText(kSignature, card.signature.view());
    setNumber(kLevel, card.level);
    setImage(kPortrait, PlayerUtil::getFacePicByCareer(card.career.get(), kSocialPortraitSize));
    setVisible(kAddFriend, !friends->isFriends(roleId) && !friends->isBlackList(roleId));
    onTap(kAddFriend, [=] { friends->requestUpdateSocial(roleId, kRelationFriend); });
    onTap(kPortrait, [=] { showRoleProperties(roleId); });
}

void GamePrivateChat::onClose() {
    chat().setChatobjectNameCard({});
    chat().setChatlogReaded();
    closeRoleProperties();
}
