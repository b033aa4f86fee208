// Every role's mail. Other features post their letters here, also to roles that are not playing:
//
//     server().feature<Mail>().post(role, Letter::withProp({kPropsItem, itemId, 3}));
#pragma once

#include "data/records/CommonRecords.h"
#include "devserver/core/Feature.h"
#include "net/MailCodes.h"
#include "net/messages/MailMessages.h"

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

// Taking the attachment gives its prop, its gold and its diamonds.
struct Letter {
    static Letter withProp(const PropStack& prop, int templateId = kMailProp);
    // The client's text reads "Here is the gold from <source>."
    static Letter withGold(int gold, std::string source);

    int templateId = kMailFreeText; // a row of system_mail.csv
    std::string title;
    std::string text;
    MailAttachment attachment{};
};

class Mail : public Feature {
public:
    struct Stored {
        MailSummary summary;
        MailDetail detail;
    };

    static constexpr int kResultRefused = 1;

    explicit Mail(Server& server);

    static const std::vector<Stored>& of(const Role& role);
    static std::vector<Stored>& of(Role& role);
    // Gives the mail's id. A system mail has no sender.
    std::uint64_t post(Role& receiver, const Letter& letter, const Role* sender = nullptr);
    // The letter is posted when the player claims it.
    static void offerCompensation(Role& role, Letter letter);

    void onRoleCreated(Role& role) override;
    void keep(Role& role, Archive& archive) override;
    void onVeteranCreated(Role& role) override;
    void onEnterGame(Role& role) override;

private:
    void onList(Role& role, const MSG_MAIL_LIST&);
    void onRead(Role& role, const MSG_READ_MAIL& request);
    void onSend(Role& role, const MSG_SEND_MAIL& request);
    void onDelete(Role& role, const MSG_DELETE_MAIL& request);
    void onTake(Role& role, const MSG_EXTRACT_MAIL_ATTACHMENT& request);
    void onReturn(Role& role, const MSG_SEND_BACK_MAIL& request);
    void onClaim(Role& role, const MSG_SYS_COMPENSATE_NOTIFY_R&);

    bool enclose(Role& sender, const MSG_SEND_MAIL& request, MailAttachment& attachment);
    bool unpack(Role& role, const MailAttachment& attachment);
};

} // namespace devserver
