#include "logic/logicMail/MailItem.h"

#include "data/Tables.h"
#include "data/records/ShopRecords.h"
#include "data/records/WorldRecords.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kSystemSenderText = 40119;
constexpr std::size_t kMaxContentBytes = 511;
constexpr int kFeeDivisor = 20; // five per cent
constexpr int kLeastSaleFee = 5;

constexpr std::array kPropTemplates{1, 2, 4, 8, 19};
constexpr std::array kFreeTextTemplates{23, 24, 25};
constexpr std::array kGoldPrizeTemplates{27, 28, 30};
constexpr std::array kBlankTemplates{18, int{kMailNamedTitle}};

bool isAmong(int id, const auto& templates) {
    return std::ranges::find(templates, id) != templates.end();
}

std::string titleOf(int templateId, const std::string& serverTitle) {
    const auto* row = findRow<CDatasetSystem_mailData>(templateId);
    if (!row || isAmong(templateId, kFreeTextTemplates)) {
        return serverTitle;
    }
    if (templateId != kMailNamedTitle) {
        return row->title;
    }
    const std::string title = formatText(row->title, serverTitle);
    return title.size() <= kMaxMailTitleBytes ? title : serverTitle;
}

std::string propText(const MailAttachment& attachment, const std::string& format) {
    const std::string name = PropUtil::getPropName(attachment.kind, attachment.typeId);
    return name.empty() ? name : formatText(format, name, attachment.count);
}

// The server's text is "kind-type-count-price". What is left after the fee goes into the attachment.
std::string settleSale(MailItem& mail, const std::string& format) {
    enum Piece { kKind, kTypeId, kCount, kPrice, kPieces };
    std::vector<int> sale;
    StringUtil::splitstrToInt(mail.content, '-', sale);
    if (sale.size() < kPieces) {
        return {};
    }
    const int price = sale[kPrice];
    const int fee = std::max(price / kFeeDivisor, mail.sysMailId == kMailSold ? kLeastSaleFee : 0);
    mail.attachment.diamonds = price - fee;
    const bool isProp = sale[kKind] >= kPropsEquip && sale[kKind] <= kPropsSundry;
    const std::string name = isProp ? PropUtil::getPropName(static_cast<E_PROPS_TYPE>(sale[kKind]), sale[kTypeId]) : "";
    return name.empty() ? name : formatText(format, name, sale[kCount], price, fee, price - fee);
}

std::string cityRewardText(int templateId, const std::string& format) {
    std::string text;
    for (const auto& reward : allRows<CDatasetMap_rewardData>()) {
        const int amount = reward.firstAmount != 0 ? reward.firstAmount : reward.secondAmount;
        if (reward.mailId == templateId && amount != 0) {
            text = formatText(format, reward.name, amount);
        }
    }
    return text;
}

std::string parseSysMail(MailItem& mail, const std::string& format) {
    const int id = mail.sysMailId;
    if (id > kLastMailTemplate || isAmong(id, kBlankTemplates)) {
        return {};
    }
    if (isAmong(id, kPropTemplates)) {
        return propText(mail.attachment, format);
    }
    if (isAmong(id, kFreeTextTemplates)) {
        return mail.content;
    }
    if (isAmong(id, kGoldPrizeTemplates)) {
        return formatText(format, mail.attachment.gold);
    }
    if (id >= kFirstCityRewardMail && id <= kLastCityRewardMail) {
        return cityRewardText(id, format);
    }
    switch (id) {
    case kMailSold:
    case kMailSoldNoLeastFee: return settleSale(mail, format);
    case kMailGuildBulletin: return formatText(format, GuildLogic::getSingleton()->getGuildInfo().bulletin.view());
    case kMailGuildDeclaration:
        return formatText(format, GuildLogic::getSingleton()->getGuildInfo().declaration.view());
    case kMailGold:
    case kMailNotice: return formatText(format, mail.content);
    case kMailPlacePrize: return formatText(format, StringUtil::toInt(mail.content), mail.attachment.diamonds);
    default: return format;
    }
}

} // namespace

MailItem::MailItem(const MailSummary& summary)
    : mailId(summary.mailId), sysMailId(summary.templateId), senderId(summary.senderId),
      senderName(isSystemMail() ? clientText(kSystemSenderText) : summary.senderName.str()), sendTime(summary.sendTime),
      isRead(summary.read == 1), title(isSystemMail() ? titleOf(sysMailId, summary.title.str()) : summary.title.str()),
      hasAttachment(summary.hasAttachment == 1) {}

bool MailItem::carriesMoney() const {
    constexpr std::array kOthers{kMailSold, kMailGold, kMailSoldNoLeastFee, kMailPlacePrize};
    return isAmong(sysMailId, kOthers) || isAmong(sysMailId, kGoldPrizeTemplates);
}

void MailItem::setDetail(const MailDetail& detail) {
    isRead = true;
    detailLoaded = true;
    content = detail.content.str();
    attachment = detail.attachment;
    if (const auto* row = isSystemMail() ? findRow<CDatasetSystem_mailData>(sysMailId) : nullptr) {
        content = Text<kMaxContentBytes + 1>(parseSysMail(*this, row->body)).str();
    }
}
