// The rows of system_mail.csv that client or server treat in a way of their own.
#pragma once

#include <cstddef>

inline constexpr std::size_t kMaxMailTitleBytes = 53;
inline constexpr int kMailPostage = 10; // gold

enum MailTemplate {
    kMailFromPlayer = 0,
    kMailProp = 1,      // names the attached prop and its count
    kMailSold = 3,      // an auction's proceeds in diamonds; the text is "kind-type-count-price"
    kMailWithToast = 6, // announced as it arrives
    kMailGuildBulletin = 7,
    kMailGuildDeclaration = 17,
    kMailGold = 20,       // the text goes into the format
    kMailNamedTitle = 21, // the title goes into the title's format
    kMailSoldNoLeastFee = 22,
    kMailFreeText = 23,   // title and text stand as they are sent
    kMailPlacePrize = 29, // the text is the place, the prize is diamonds
    kMailNoviceGift = 31,
    kFirstCityRewardMail = 32,
    kLastCityRewardMail = 40,
    kMailNotice = 41, // the text goes into the format
    kLastMailTemplate = kMailNotice,
};
