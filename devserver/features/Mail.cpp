/*
 * Keeps the mailboxes and answers the client's requests to list, read, send, delete, return and
 * empty mails. Letters from features and from players alike go through post, which stores a
 * summary and a detail under a new id and tells the receiver. Later requests find the mail by that
 * id, and the hasAttachment flag in its summary decides whether it may expire, be deleted, be
 * returned or be emptied. Compensation waits in a list of its own until the player claims it, and
 * becomes ordinary mail only then.
 */
#include "devserver/features/Mail.h"

#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"

#include <algorithm>
#include <utility>

namespace devserver {
namespace {

constexpr int kReturnedParcel = 19;
// One day, against three for a player's mail (3 * 86400 = 259200). onList counts both from the
// sendTime.
constexpr std::int64_t kSystemMailSeconds = 86400;
constexpr std::int64_t kPlayerMailSeconds = 259200;

constexpr PropStack kNewcomerGift{kPropsItem, 311, 1};
constexpr PropStack kVeteranGift{kPropsItem, 11, 2};
constexpr int kVeteranGold = 5000;

struct Mailbox {
    std::vector<Mail::Stored> mails;
    std::vector<Letter> compensation;
};

// The pointer leads into the role's vector, so a post to the same role or a discard can leave it
// dangling. Look the mail up again after either.
Mail::Stored* findMail(Role& role, std::uint64_t id) {
    auto& mails = Mail::of(role);
    const auto found = std::ranges::find_if(mails, [&](const auto& mail) { return mail.summary.mailId == id; });
    return found == mails.end() ? nullptr : &*found;
}

void discard(Role& role, std::uint64_t id) {
    std::erase_if(Mail::of(role), [&](const auto& mail) { return mail.summary.mailId == id; });
}

// Callers also pass a pointer here, which counts as done when it is not null.
int resultOf(bool done) {
    return done ? int{kResultOk} : Mail::kResultRefused;
}

const FeatureRegistration<Mail> registration(Phase::Social);

} // namespace

Letter Letter::withProp(const PropStack& prop, int templateId) {
    const auto [kind, typeId, count] = prop;
    return {.templateId = templateId, .attachment = {.kind = kind, .typeId = typeId, .count = count}};
}

Letter Letter::withGold(int gold, std::string source) {
    return {.templateId = kMailGold, .text = std::move(source), .attachment = {.gold = gold}};
}

Mail::Mail(Server& server) : Feature(server) {
    handle(&Mail::onList);
    handle(&Mail::onRead);
    handle(&Mail::onSend);
    handle(&Mail::onDelete);
    handle(&Mail::onTake);
    handle(&Mail::onReturn);
    handle(&Mail::onClaim);
}

const std::vector<Mail::Stored>& Mail::of(const Role& role) {
    return role.state<Mailbox>().mails;
}

std::vector<Mail::Stored>& Mail::of(Role& role) {
    return role.change<Mailbox>().mails;
}

// A sender overrides the letter's template with kMailFromPlayer, which also gives the mail its
// longer life in onList. Storing the mail can move the receiver's vector, so pointers into it do
// not outlast this call.
std::uint64_t Mail::post(Role& receiver, const Letter& letter, const Role* sender) {
    const MailAttachment& attachment = letter.attachment;
    // Any one of the three is enough: a letter with 5000 gold and no prop still sets the flag. The
    // price does not count, being what the receiver pays.
    const bool holdsSomething = attachment.kind != kPropsNone || attachment.gold > 0 || attachment.diamonds > 0;
    const MailSummary summary{.mailId = server().newId(),
                              .templateId = sender ? kMailFromPlayer : letter.templateId,
                              .senderId = sender ? sender->id() : 0,
                              .senderName = sender ? sender->name : "",
                              .sendTime = server().clock().seconds(),
                              .title = letter.title,
                              .hasAttachment = static_cast<std::uint8_t>(holdsSomething)};
    const MailDetail detail{.content = letter.text, .attachment = attachment};
    of(receiver).push_back({summary, detail});
    receiver.send(MSG_RECEIVE_MAIL{.summary = summary, .detail = detail});
    return summary.mailId;
}

// A long-time player has seen these already.
void Mail::onRoleCreated(Role& role) {
    post(role, Letter::withProp(kNewcomerGift, kMailNoviceGift));
}

void Mail::onVeteranCreated(Role& role) {
    // A veteran opened the newcomer's gift long ago.
    std::erase_if(of(role), [](const Stored& mail) { return mail.summary.templateId == kMailNoviceGift; });
    post(role, Letter::withProp(kVeteranGift));
    post(role, Letter::withGold(kVeteranGold, "the town treasury"));
    // Comes after the posts so that the new letters are marked as well. Their attachments can
    // still be taken, since read and hasAttachment are separate.
    for (Stored& mail : of(role)) {
        mail.summary.read = 1;
    }
}

void Mail::onList(Role& role, const MSG_MAIL_LIST&) {
    // Mails expire only here, when the list is asked for, and one that still holds something
    // stays. An empty system mail sent at second 1000 goes with the first listing at 87400 or
    // later, a player's mail at 260200.
    std::erase_if(of(role), [now = server().clock().seconds()](const Stored& mail) {
        const auto life = mail.summary.templateId == kMailFromPlayer ? kPlayerMailSeconds : kSystemMailSeconds;
        return mail.summary.hasAttachment == 0 && mail.summary.sendTime + life <= now;
    });
    std::vector<MailSummary> summaries;
    for (const Stored& mail : of(role)) {
        summaries.push_back(mail.summary);
    }
    role.sendPages(MSG_MAIL_LIST_R{}, summaries);
}

void Mail::onRead(Role& role, const MSG_READ_MAIL& request) {
    Stored* mail = findMail(role, request.mailId);
    MSG_READ_MAIL_R reply{.result = resultOf(mail), .mailId = request.mailId};
    if (mail) {
        mail->summary.read = 1;
        reply.detail = mail->detail;
    }
    role.send(reply);
}

void Mail::onDelete(Role& role, const MSG_DELETE_MAIL& request) {
    const Stored* mail = findMail(role, request.mailId);
    // An attachment has to be taken or returned before its mail can go. The answer is kept in a
    // bool because the pointer is no longer valid after the discard.
    const bool deletable = mail && mail->summary.hasAttachment == 0;
    if (deletable) {
        discard(role, request.mailId);
    }
    role.send(MSG_DELETE_MAIL_R{.result = resultOf(deletable), .mailId = request.mailId});
}

// Between players

// Moves the prop out of the bag, unless it is bound.
bool Mail::enclose(Role& sender, const MSG_SEND_MAIL& request, MailAttachment& attachment) {
    const std::uint64_t uid = request.attachmentUid;
    attachment = {.uid = uid, .count = request.attachmentCount, .price = request.price};
    // Records the kind and type of an unbound prop. If none of the lookups finds one, the kind is
    // left as it was, and the final test refuses the request.
    const auto note = [&](E_PROPS_TYPE kind, const auto* prop) {
        if (prop && prop->bound == 0) {
            attachment.kind = kind;
            attachment.typeId = prop->typeId;
        }
    };
    note(kPropsItem, Bag::findItem(sender, uid));
    note(kPropsSundry, Bag::findSundry(sender, uid));
    // Equipment travels one piece at a time, with its attribute. That is copied here, before
    // takeById removes the piece from the bag.
    if (const EquipSaveInfo* piece = Bag::findEquip(sender, uid); piece && attachment.count == 1) {
        note(kPropsEquip, piece);
        attachment.attribute = piece->attribute;
    }
    // takeById stands last because it is the step that changes the bag: a count of 0 or a negative
    // price is refused with the prop still in place.
    return attachment.kind != kPropsNone && attachment.count > 0 && attachment.price >= 0 &&
           server().feature<Bag>().takeById(sender, uid, attachment.count);
}

void Mail::onSend(Role& role, const MSG_SEND_MAIL& request) {
    Role* receiver = server().accounts().findRole(request.receiverId.get());
    Letter letter{.title = request.title.str(), .text = request.content.str()};
    // The order matters: enclose takes the prop out of the bag, so it runs only when receiver and
    // postage are in order, and nothing after it can refuse. An attachmentUid of 0 means a plain
    // letter.
    const bool sent = receiver && receiver != &role && role.get(kAttrGold) >= kMailPostage &&
                      (request.attachmentUid == 0u || enclose(role, request, letter.attachment));
    if (sent) {
        role.spend(kAttrGold, kMailPostage);
        post(*receiver, letter, &role);
    }
    role.send(MSG_SEND_MAIL_R{.result = resultOf(sent)});
}

void Mail::onReturn(Role& role, const MSG_SEND_BACK_MAIL& request) {
    const Stored* mail = findMail(role, request.mailId);
    const bool holdsParcel = mail && mail->summary.hasAttachment != 0;
    Role* sender = holdsParcel ? server().accounts().findRole(mail->summary.senderId.get()) : nullptr;
    if (sender) {
        // Copied out before discard destroys the mail. The price is cleared so that the sender
        // gets the goods back for nothing, and the parcel is posted without a sender, as a system
        // mail.
        Letter parcel{.templateId = kReturnedParcel, .attachment = mail->detail.attachment};
        parcel.attachment.price = 0;
        discard(role, request.mailId);
        post(*sender, parcel);
    }
    role.send(MSG_SEND_BACK_MAIL_R{.result = resultOf(sender), .mailId = request.mailId});
}

// Attachments

bool Mail::unpack(Role& role, const MailAttachment& attachment) {
    Bag& bag = server().feature<Bag>();
    const auto giveProp = [&] {
        return attachment.kind == kPropsEquip
                   ? bag.giveEquip(role, attachment.typeId, attachment.attribute)
                   : bag.give(role, PropStack{attachment.kind, attachment.typeId, attachment.count});
    };
    // The price is checked first, so a role that cannot pay is given nothing. It has to be covered
    // by gold already owned, not by gold in the attachment. Giving the prop is the last step that
    // can fail.
    if (role.get(kAttrGold) < attachment.price || (attachment.kind != kPropsNone && !giveProp())) {
        return false;
    }
    // Books gold and price in one sum: a prop priced at 300 with no gold enclosed adds 0 - 300 =
    // -300.
    role.add(kAttrGold, attachment.gold - attachment.price);
    role.add(kAttrDiamonds, attachment.diamonds);
    return true;
}

void Mail::onTake(Role& role, const MSG_EXTRACT_MAIL_ATTACHMENT& request) {
    // A copy, since a gain can make another feature post to this role.
    const Stored* stored = findMail(role, request.mailId);
    // A missing mail becomes an empty one, so that a single test refuses it along with a mail
    // already emptied.
    const Stored mail = stored ? *stored : Stored{};
    const bool taken = mail.summary.hasAttachment != 0 && unpack(role, mail.detail.attachment);
    role.send(MSG_EXTRACT_MAIL_ATTACHMENT_R{.result = resultOf(taken), .mailId = request.mailId});
    if (!taken) {
        return;
    }
    // Found anew, since a post during unpack may have moved the vector. Clearing the flag makes a
    // second request fail and lets the mail be deleted or expire.
    findMail(role, request.mailId)->summary.hasAttachment = 0;
    Role* seller = server().accounts().findRole(mail.summary.senderId.get());
    // unpack has charged the buyer, and the same sum now goes to the seller as a gold letter that
    // names the buyer as its source.
    if (seller && mail.detail.attachment.price > 0) {
        post(*seller, Letter::withGold(mail.detail.attachment.price, role.name));
    }
}

// Compensation

void Mail::offerCompensation(Role& role, Letter letter) {
    role.change<Mailbox>().compensation.push_back(std::move(letter));
    role.send(MSG_SYS_COMPENSATE_NOTIFY{});
}

void Mail::onEnterGame(Role& role) {
    // Reminds the player of offers that are still unclaimed, including those made before this
    // entry.
    if (!role.change<Mailbox>().compensation.empty()) {
        role.send(MSG_SYS_COMPENSATE_NOTIFY{});
    }
}

void Mail::onClaim(Role& role, const MSG_SYS_COMPENSATE_NOTIFY_R&) {
    // The list is emptied before the first post, so a second claim finds nothing, and an offer
    // made meanwhile goes into the new list instead of the one being walked.
    for (const Letter& letter : std::exchange(role.change<Mailbox>().compensation, {})) {
        post(role, letter);
    }
}

void keepFields(Archive& archive, Mail::Stored& mail) {
    archive(mail.summary, mail.detail);
}

void keepFields(Archive& archive, Letter& letter) {
    archive(letter.templateId, letter.title, letter.text, letter.attachment);
}

// Unclaimed compensation is kept beside the mails, since it is not among them until it is claimed.
void Mail::keep(Role& role, Archive& archive) {
    Mailbox& mailbox = role.change<Mailbox>();
    archive(mailbox.mails, mailbox.compensation);
}

} // namespace devserver
