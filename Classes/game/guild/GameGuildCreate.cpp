/*
 * One form serves several tasks, such as founding a guild, writing its bulletin or purpose,
 * showing its benefits and setting the conditions for applicants. setUseMode() shows the sections
 * of the chosen task and hides the others. Fields are checked when their editing ends, and the
 * submit functions check again for what is empty or, in a bulletin, too long. Most results go to
 * the server through GuildLogic, but a bulletin is only stored there as a draft for the guild pane
 * to publish.
 */
#include "game/guild/GameGuildCreate.h"

#include "game/guild/GuildViews.h"
#include "logic/logicGuild/GuildLogic.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

using guild::logic;

namespace {

constexpr int kLayout = 10000104;

enum ViewId {
    kName = 1,
    kTextBox = 2,
    kClose = 3,
    kConfirm = 4,
    kTitle = 5,
    kBenefits = 7,
    kTextFrame = 8,
    kConditions = 50,
    kOpenToAll = 51,
    kSave = 56,
    kCancelConditions = 57,
    kCloseBenefits = 58,
    kSubmitRow = 101,
    kFounding = 8888,
    kFoundingPurpose = 9999,
};

// A number that an applicant must reach, with the toggle that turns it on.
struct Limit {
    // Ids of the views that hold the number and its toggle.
    int entry;
    int toggle;
    int maxLength;
    int maxValue;
    int refusalText;
};
// The length only bounds the typing. Nine digits can exceed the 16-bit maximum of 32767, and 27
// digits can exceed an int, so readLimit() has to check the value as well.
constexpr Limit kLevelLimit{52, 53, 9, std::numeric_limits<std::int16_t>::max(), 40212};
constexpr Limit kPowerLimit{54, 55, 27, std::numeric_limits<std::int32_t>::max(), 40213};

// Indexed by the value of EuseMode, so the order must follow that enum.
constexpr int kTitleTextOfMode[] = {40063, 40064, 40065, 40066, 40069};
enum Text { kSavedText = 40087, kPurposeTooLongText = 40163, kMaskedText = 40182 };
enum Tip {
    kNoNameTip = 207,
    kNoPurposeTip = 211,
    kFoundedTip = 215,
    kBulletinTooLongTip = 238,
    kNoBulletinTip = 239,
    kBadNameTip = 1761
};

constexpr int kMaxTypedNameLength = 22;
constexpr int kMaxNameLength = 10;
constexpr int kMaxTextLength = 96;
// One of these anywhere in a name refuses it, the space included.
constexpr std::string_view kForbiddenInNames = "\r\n\t\b`'\"\\<>()=+-*/, ";

const ModuleRegistration<GameGuildCreate> registration(MODULE_GUILDCREATE);

// The number that the text starts with, or 0; nothing when it is too large.
std::optional<int> readLimit(std::string_view text, const Limit& limit) {
    // std::from_chars leaves the value alone when it finds no number, so an empty text gives this
    // 0. For the level, "40" gives 40, while "40000" passes 32767 and gives nothing.
    int value = 0;
    const auto error = std::from_chars(text.data(), text.data() + text.size(), value).ec;
    if (error == std::errc::result_out_of_range || value > limit.maxValue) {
        return std::nullopt;
    }
    return value;
}

} // namespace

void GameGuildCreate::show(EuseMode mode) {
    open<GameGuildCreate>(MODULE_GUILDCREATE)->setUseMode(mode);
}

// Returns true when every byte is a letter or digit, and so for an empty text as well;
// onEditModeEnd() accepts a text on true. The bytes are taken as unsigned because std::isalnum is
// undefined for negative values other than EOF.
bool GameGuildCreate::bCharacterIllegal(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char byte) { return std::isalnum(byte) != 0; });
}

GameGuildCreate::GameGuildCreate() : GameWindow(kLayout) {
    get<EditTextView>(kName)->setMaxLength(kMaxTypedNameLength);
    get<EditTextView>(kName)->setOnEditListener(this);
    get<EditBox>(kTextBox)->setMaxLength(kMaxTextLength);
    get<EditBox>(kTextBox)->setOnEditListener(this);
    get<EditBox>(kFoundingPurpose)->setOnEditListener(this);
    for (const int button : {kClose, kCancelConditions, kCloseBenefits}) {
        closeOnTap(button);
    }
    // int{} gives the list a single element type, as the other two ids are ints and not
    // enumerators.
    for (const int toggle : {int{kOpenToAll}, kLevelLimit.toggle, kPowerLimit.toggle}) {
        onTap(toggle, [this, toggle] { setSelected(toggle, !get(toggle)->isSelected()); });
    }
    onTap(kConfirm, [this] { submit(); });
    onTap(kSave, [this] { saveConditions(); });
    subscribe(logic(), GuildLogic::kFounded, [this] {
        toastTip(kFoundedTip);
        // The guild list listens for this event and closes too, so founding leaves neither window
        // open.
        logic()->fireEvent(GuildLogic::kEnteredGuild);
        close();
    });
    // A form opened without show() is a founding form; show() sets its own mode after this.
    setUseMode(EuseMode::Found);
}

void GameGuildCreate::setUseMode(EuseMode mode) {
    m_mode = mode;
    setText(kTitle, clientText(kTitleTextOfMode[static_cast<int>(mode)]));
    setVisible(kFounding, mode == EuseMode::Found);
    setVisible(kTextFrame, mode == EuseMode::Bulletin || mode == EuseMode::Purpose);
    // Relies on the order of EuseMode: the modes from Benefits on have nothing to submit here.
    setVisible(kSubmitRow, mode < EuseMode::Benefits);
    setVisible(kBenefits, mode == EuseMode::Benefits);
    setVisible(kConditions, mode == EuseMode::Conditions);
    if (mode == EuseMode::Benefits) {
        guild::showBenefits(Views(root()));
    } else if (mode == EuseMode::Conditions) {
        operateCondition();
    }
}

// Fills the form from the guild's saved conditions. A limit of 0 means none: its entry stays empty
// and its toggle off, whereas a level of 30 shows "30" with the toggle on.
void GameGuildCreate::operateCondition() {
    const auto showLimit = [this](const Limit& limit, int value) {
        auto* entry = get<EditTextView>(limit.entry);
        entry->setOnEditListener(this);
        entry->setInputMode(engine::TextInputMode::Digits);
        entry->setMaxLength(limit.maxLength);
        entry->setText(value > 0 ? std::to_string(value) : "");
        setSelected(limit.toggle, value > 0);
    };
    const GuildJoinConfigure& conditions = logic()->getGuildInfo().joinConditions;
    setSelected(kOpenToAll, conditions.flag != 0);
    showLimit(kLevelLimit, conditions.minLevel);
    showLimit(kPowerLimit, conditions.minFightPower);
}

void GameGuildCreate::onEditModeEnd(EditTextView* entry) {
    if (entry->getId() == kName) {
        return checkName();
    }
    // Only the name and the two limits report here, so what is neither name nor level is the
    // power.
    const Limit& limit = entry->getId() == kLevelLimit.entry ? kLevelLimit : kPowerLimit;
    // An empty entry passes both checks and reads as 0. A level of 40000 consists of digits but is
    // too large, so the player is told and the entry is cleared.
    if (const std::string text = getText(limit.entry); !bCharacterIllegal(text) || !readLimit(text, limit)) {
        toastText(limit.refusalText);
        entry->setText("");
    }
}

void GameGuildCreate::checkName() const {
    const std::string name = getText(kName);
    if (StringUtil::isContainsMaskWord(name) || name.find_first_of(kForbiddenInNames) != std::string::npos) {
        toastTip(kBadNameTip);
        return setText(kName, "");
    }
    // Show what the message will hold.
    setText(kName, GuildName(StringUtil::subUTF8ByUTF8Size(name, kMaxNameLength)));
}

void GameGuildCreate::onEditModeEnd(EditBox* box) {
    const std::string text = getText(box->getId());
    // Counted in bytes: 96 hold 32 characters of three bytes each. A purpose that is too long is
    // cleared whole, so there is nothing left to mask.
    if (box->getId() == kFoundingPurpose && text.size() > kMaxTextLength) {
        toastText(kPurposeTooLongText);
        box->setText("");
    } else if (StringUtil::isContainsMaskWord(text)) {
        toastText(kMaskedText);
        // Only the masked words are replaced; the rest of the text stays for the player to go on
        // with.
        box->setText(StringUtil::replaceMaskWord(text, "***"));
    }
}

void GameGuildCreate::submit() {
    if (m_mode == EuseMode::Found) {
        return submitFounding();
    }
    if (m_mode == EuseMode::Bulletin) {
        return submitBulletin();
    }
    // Only the purpose is left here, since the row with the confirm button is hidden in the modes
    // without a text. An empty purpose sends nothing and just closes the form.
    if (const std::string purpose = getText(kTextBox); !purpose.empty()) {
        logic()->requestModityPurpose(purpose);
    }
    close();
}

void GameGuildCreate::submitFounding() const {
    const std::string name = getText(kName);
    const std::string purpose = getText(kFoundingPurpose);
    if (name.empty() || purpose.empty()) {
        // When both are empty, the tip about the name comes first.
        return toastTip(name.empty() ? kNoNameTip : kNoPurposeTip);
    }
    // The form stays open with its texts until kFounded arrives.
    logic()->requestCreateGuild(name, purpose);
}

void GameGuildCreate::submitBulletin() {
    const std::string draft = getText(kTextBox);
    if (draft.empty() || draft.size() > kMaxTextLength) {
        // A refused draft keeps the form open, so the text can still be changed.
        return toastTip(draft.empty() ? kNoBulletinTip : kBulletinTooLongTip);
    }
    // Nothing is sent or paid yet; that happens when the draft is published from the guild pane.
    logic()->setTempProclamation(draft);
    close();
}

void GameGuildCreate::saveConditions() {
    const auto valueOf = [this](const Limit& limit) {
        // A number counts only while its toggle is on: 30 with the toggle off is saved as 0, and
        // the form shows an empty entry next time. A number that is too large is saved as 0 too.
        return get(limit.toggle)->isSelected() ? readLimit(getText(limit.entry), limit).value_or(0) : 0;
    };
    logic()->requestModityApplyCondition({get(kOpenToAll)->isSelected(), valueOf(kLevelLimit), valueOf(kPowerLimit)});
    toastText(kSavedText);
    close();
}
