/*
 * Plays the mail window against the dev server and checks how mail is worded, collected, paid for,
 * returned, expired and written. Most tests post letters into the veteran's box on the server,
 * enter the town and open the window, then compare the client's MailLogic, the toasts and the
 * logged requests with what the server holds. The box starts empty, and letters have to be posted
 * before openMail for the row numbers to hold. Where a second person is needed, a scripted client
 * named Brina sends or receives over her own connection. Replies are at times replaced or held
 * back in the router, to reach refusals and delays that the server would not produce by itself.
 */
#include "devserver/features/Mail.h"
#include "devserver/features/Bag.h"
#include "game/mail/GameMail.h"
#include "logic/logicMail/MailLogic.h"
#include "logic/logicProp/PropUtil.h"
#include "scene/ModuleManager.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/WorldTest.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>

using namespace testing;
using devserver::Bag;
using devserver::Letter;
using devserver::Mail;

namespace {

// Three pieces of sundry type 1. The 3 comes back as x3 in the text of a mail and as ore + 3 in
// the bag.
constexpr PropStack kOre{kPropsSundry, 1, 3};
constexpr auto kInbox = MailboxPane::kInboxIds;
constexpr auto kSystem = MailboxPane::kSystemIds;

class MailTest : public WorldTest {
protected:
    // Emptied before a test posts anything, as the tests address letters by row and count them.
    MailTest() { Mail::of(veteran()).clear(); }

    static MailLogic& logic() { return *MailLogic::getSingleton(); }
    // Without a sender the letter is system mail and is listed in the system box. The returned id
    // lets a test find the same letter in the client's MailLogic.
    std::uint64_t post(const Letter& letter, const devserver::Role* sender = nullptr) {
        return server().feature<Mail>().post(veteran(), letter, sender);
    }
    void openMail(GameMail::MailViewType tab) {
        enterTown(veteran());
        open(MODULE_MAIL);
        tap(tab);
    }
    void read(int list, int row) {
        tapItem(list, row);
        step(3);
    }
};

TEST_F(MailTest, SystemMailIsWrittenFromItsTemplate) {
    enterTown(veteran());
    const std::string ore = PropUtil::getPropName(kPropsSundry, 1);
    // The sale mails show the fee rule: 5 percent of 60 is 3, which kMailSold lifts to its least
    // fee of 5, while 5 percent of 200 is 10 and stands. Texts with too few parts give no content,
    // nor does 259, which would pass for 3 if cut to eight bits. Percent signs come out as they
    // were sent, and an unknown template falls back to the raw text.
    const struct {
        int templateId;
        std::string text;
        Matcher<std::string> content;
    } cases[] = {
        {kMailProp, "", HasSubstr(ore + " x3")},
        {kMailSold, "3-1-2-60", EndsWith("fee of 5, you receive 55.")},
        {kMailSoldNoLeastFee, "3-1-2-60", EndsWith("fee of 3, you receive 57.")},
        {kMailSold, "3-1-2-200", EndsWith("fee of 10, you receive 190.")},
        {kMailSold, "3-1-2", ""},
        {kMailSold, "259-1-2-60", ""},
        {kMailGold, "%s%n", EndsWith("from %s%n.")},
        {kMailNamedTitle, "text", ""},
        {kMailFreeText, "as sent", "as sent"},
        {kMailPlacePrize, "7", HasSubstr("place 7")},
        {kMailNoviceGift, "", StartsWith("Welcome")},
        {999, "no row", "no row"},
    };
    for (const auto& each : cases) {
        // The template id comes with the summary and the text with the detail, as in the game, so
        // the content is written only by setDetail. Every case carries the ore, and the first one
        // looks for it in its text.
        MailItem mail({.templateId = each.templateId});
        mail.setDetail({.content = each.text, .attachment = Letter::withProp(kOre).attachment});
        EXPECT_THAT(mail.content, each.content) << each.templateId << " " << each.text;
    }
    EXPECT_EQ(MailItem({.templateId = kMailNamedTitle, .title = "afar"}).title, "News from afar");
    // Joined to the template's "News from ", fifty characters would make sixty. Such a title is
    // shown as it was sent.
    EXPECT_EQ(MailItem({.templateId = kMailNamedTitle, .title = std::string(50, 'x')}).title, std::string(50, 'x'));
}

TEST_F(MailTest, TakingAllFillsTheBagAndDeletingAllEmptiesTheBox) {
    for (int i = 0; i < 8; ++i) {
        post({.title = fmt::format("Notice {}", i), .text = "The gates close at dusk."});
    }
    // Four letters with attachments follow the eight plain notices. The list shows the newest
    // first, so row 0 is the ore, row 1 the equipment and row 2 the sale with its 55 diamonds.
    post(Letter::withGold(700, "the treasury"));
    post({.templateId = kMailSold, .text = "3-1-2-60", .attachment = {.diamonds = 55}});
    post(Letter::withProp({kPropsEquip, 20000102, 1}, kMailNoviceGift));
    post(Letter::withProp(kOre));
    // The veteran may own gold and ore already, so the gains are measured against these readings.
    const auto gold = veteran().get(kAttrGold);
    const int ore = Bag::count(veteran(), kPropsSundry, 1);
    openMail(GameMail::kSystemBox);
    EXPECT_THAT(requests<MSG_MAIL_LIST>(), SizeIs(1));
    read(kSystem.list, 2);
    EXPECT_EQ(textOf(kSystem.count), "55");
    read(kSystem.list, 1);
    screenshot("mail_system");
    // The open letter still holds its equipment, so the client answers with a toast and keeps it.
    // The later count of four attachments depends on that.
    tap(kSystem.remove);
    EXPECT_THAT(toasts(), ElementsAre(clientText(40151)));

    // With a refusal for every request, a run that carried on would send four. The reply has to be
    // restored before the second run.
    server().router().answer<MSG_EXTRACT_MAIL_ATTACHMENT>(MSG_EXTRACT_MAIL_ATTACHMENT_R{.result = 1});
    tap(GameMail::kTakeAll);
    stepSeconds(1);
    EXPECT_THAT(requests<MSG_EXTRACT_MAIL_ATTACHMENT>(), SizeIs(1)) << "a refusal ends the run";
    server().router().restore<MSG_EXTRACT_MAIL_ATTACHMENT>();
    tap(GameMail::kTakeAll);
    stepSeconds(10);
    // One refused request and then one for each of the four attachments. The eight notices have
    // nothing to take and cause no request.
    EXPECT_THAT(requests<MSG_EXTRACT_MAIL_ATTACHMENT>(), SizeIs(1 + 4));
    EXPECT_EQ(veteran().get(kAttrGold), gold + 700);
    EXPECT_EQ(Bag::count(veteran(), kPropsSundry, 1), ore + 3);

    // Cleared so that the exact match below proves one toast for the whole deletion, not one per
    // letter.
    forgetToastsAndSounds();
    tap(GameMail::kDeleteAllSystem);
    waitUntil([] { return logic().getSystemMails().empty(); });
    EXPECT_THAT(toasts(), ElementsAre(tipText(1060)));
    EXPECT_TRUE(isShown(kSystem.placeholder));
}

TEST_F(MailTest, APriceTheHeroCannotPayEndsTheTakeAllRun) {
    veteran().set(kAttrGold, 100);
    // The price of 5000 is far above the 100 gold set here. Two such parcels are posted so that a
    // run that went on after the first would show a second toast.
    Letter parcel = Letter::withProp(kOre);
    parcel.attachment.price = 5000;
    post(parcel);
    post(parcel);
    post({.title = "Market day", .text = "The stalls open at noon."});
    openMail(GameMail::kSystemBox);
    tap(GameMail::kTakeAll);
    waitUntil([&] { return isOpen(MODULE_QUICK_BUY); });
    stepSeconds(1);
    EXPECT_THAT(toasts(), ElementsAre(tipText(1059))) << "the run stops at the first price";
    // The client compares the price with the hero's gold itself, so the server is never asked.
    EXPECT_THAT(requests<MSG_EXTRACT_MAIL_ATTACHMENT>(), IsEmpty());
    pressBack();
    settle();
    ASSERT_FALSE(isOpen(MODULE_QUICK_BUY));

    forgetToastsAndSounds();
    // Row 0 is the market letter, posted last and without an attachment, so it can be deleted. Its
    // toast would be missing if the stopped run still held such messages back.
    read(kSystem.list, 0);
    tap(kSystem.remove);
    waitUntil([] { return logic().getSystemMails().size() == 2; });
    EXPECT_THAT(toasts(), Contains(tipText(1056))) << "the ended run lets a deletion be told";
    tap(GameMail::kTakeAll);
    waitUntil([&] { return isOpen(MODULE_QUICK_BUY); });
    EXPECT_THAT(requests<MSG_EXTRACT_MAIL_ATTACHMENT>(), IsEmpty());
}

TEST_F(MailTest, AParcelIsPaidForOrReturned) {
    auto brina = ScriptedClient::newPlayer(server(), "Brina");
    // Enough for two postages and not for a third. She owns three ore and sends one at a time, so
    // the third parcel fails for want of gold and not of ore.
    brina.role().set(kAttrGold, 20);
    server().feature<Bag>().give(brina.role(), kOre);
    const MSG_SEND_MAIL parcel{.receiverId = veteran().id(),
                               .title = "Your ore",
                               .content = "As we agreed at the forge, here is the ore for your new blade.",
                               .price = 250,
                               .attachmentUid = Bag::of(brina.role()).sundries.back().uid,
                               .attachmentCount = 1};
    EXPECT_EQ(brina.ask<MSG_SEND_MAIL_R>(parcel).result, kResultOk);
    EXPECT_EQ(brina.ask<MSG_SEND_MAIL_R>(parcel).result, kResultOk);
    EXPECT_NE(brina.ask<MSG_SEND_MAIL_R>(parcel).result, kResultOk) << "she has no postage left";
    openMail(GameMail::kInbox);
    read(kInbox.list, 0);
    screenshot("mail_inbox");
    tap(kInbox.take);
    EXPECT_EQ(brina.await<MSG_RECEIVE_MAIL>().detail.attachment.gold, 250);

    stepSeconds(5);
    read(kInbox.list, 1);
    const std::uint64_t id = logic().getPersonMails().front().mailId;
    // A refusal made up by the test: the client has to tell of it and keep the letter, so that the
    // real return below still has something to send.
    push(MSG_SEND_BACK_MAIL_R{.result = 1, .mailId = id});
    EXPECT_THAT(toasts(), Contains(clientText(40046)));
    ASSERT_TRUE(logic().getMail(id));
    tap(GameMail::kReturn);
    EXPECT_EQ(brina.await<MSG_RECEIVE_MAIL>().detail.attachment.typeId, 1);
    step(3);
    EXPECT_FALSE(logic().getMail(id));
    EXPECT_TRUE(isShown(kInbox.placeholder));
}

TEST_F(MailTest, OnlyMailWithoutAnAttachmentExpiresEvenWhileItIsShown) {
    const std::uint64_t parcel = post(Letter::withProp(kOre));
    const std::uint64_t letter = post({.title = "Hello"}, &newHero());
    const std::uint64_t notice = post({.title = "Old news"});
    for (auto& mail : Mail::of(veteran())) {
        // Moves the sending time back until sixty seconds of the life of a system mail remain. The
        // wait of 70 below is long enough to see the end of it.
        mail.summary.sendTime = mail.summary.sendTime - MailLogic::kSysWarningLife + 60;
    }
    openMail(GameMail::kSystemBox);
    read(kSystem.list, 0);
    EXPECT_THAT(textOf(kSystem.content), HasSubstr("Old news"));
    waitUntil([&] { return !logic().getMail(notice); }, 70);
    EXPECT_THAT(textOf(kSystem.content), HasSubstr("parcel"));
    // All three letters were aged alike. The parcel is kept by its attachment, and the letter from
    // another player outlives the notice as well.
    EXPECT_TRUE(logic().getMail(parcel) && logic().getMail(letter));
}

TEST_F(MailTest, AMailToAPickedPlayerIsCheckedAndSentOnce) {
    auto brina = ScriptedClient::newPlayer(server(), "Brina");
    // Three attempts fail in turn: without a receiver, with one but no title, and with a title of
    // ten letters, twenty bytes in UTF-8, but no text. The exact list of toasts also fixes their
    // order.
    openMail(GameMail::kWrite);
    tap(MailComposer::kSend);
    ModuleBase::open<GameMail>(MODULE_MAIL)->writeTo("Brina", brina.role().id());
    tap(MailComposer::kSend);
    type(MailComposer::kTitle, "éééééééééé");
    tap(MailComposer::kSend);
    EXPECT_THAT(toasts(), ElementsAre(tipText(1050), clientText(40157), tipText(1051)));

    // Taking out the inner {br} leaves To{br}night, which is a tag again. The title arrives as
    // Tonight only if the removal is repeated until nothing is left.
    type(MailComposer::kTitle, "To{b{br}r}night");
    type(MailComposer::kText, "Meet me at the east gate.");
    stepSeconds(6);
    screenshot("mail_write");
    // With the answer held back, the first send is still pending at the second tap. Brina must
    // receive one letter, not two.
    server().router().suppress<MSG_SEND_MAIL_R>();
    tap(MailComposer::kSend);
    tap(MailComposer::kSend);
    const auto received = brina.takeAll<MSG_RECEIVE_MAIL>();
    ASSERT_THAT(received, SizeIs(1));
    EXPECT_EQ(received[0].summary.title.view(), "Tonight");
    server().router().restore<MSG_SEND_MAIL_R>();
    // The late answer is what empties the form, so a title is not lost while its sending is
    // undecided.
    push(MSG_SEND_MAIL_R{});
    EXPECT_EQ(textOf(MailComposer::kTitle), "");
}

} // namespace
