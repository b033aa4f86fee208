// The mail window: the inbox, the system box and the sheet on which a mail is written, each behind its tab.
#pragma once

#include "game/common/GainNotices.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"
#include "game/mail/MailComposer.h"
#include "game/mail/MailTaker.h"
#include "game/mail/MailboxPane.h"

#include <cstdint>
#include <string_view>

struct MailEventArgs;

class GameMail : public GameWindow {
public:
    // Each is also the id of its tab.
    enum MailViewType { kInbox = 1, kSystemBox = 2, kWrite = 3 };
    enum ViewId {
        kInboxPanel = 100,
        kReturn = 113,
        kReply = 114,
        kDeleteAllInbox = 116,
        kSystemPanel = 200,
        kDeleteAllSystem = 214,
        kTakeAll = 215,
        kWritePanel = 300,
        kClose = 888,
        kGiftHint = 5000,
    };

    GameMail();

    void onOpen() override;
    void updateView(MailViewType type);
    // Turns to the writing sheet, with that player as the recipient.
    void writeTo(std::string_view name, std::uint64_t roleId);

private:
    void bindButtons();
    void subscribeToMail();
    // Null on the writing sheet.
    MailboxPane* currentBox();
    void refreshBox();

    void onWriteTab();
    void reply();
    void sendBack() const;
    void takeShown(MailboxPane& box);
    void endGiftHint();

    void deleteShown(const MailboxPane& box) const;
    void deleteAll(MailboxPane& box);
    // The box whose deletions are still being answered, or null.
    MailboxPane* boxBeingEmptied();
    void onDeleted(const MailEventArgs& event);

    MailboxPane m_inbox;
    MailboxPane m_systemBox;
    MailComposer m_composer;
    MailTaker m_taker;
    MailViewType m_view{};
    bool m_promptsGuest = true;
    ModuleResInfo m_currencyBar{root()};
    GainNotices m_gainNotices{this};
};
