/*
 * Lists the guild's events, each as a date and a sentence made from its record when the row is
 * filled. The constructor requests the records, and the list shows what the guild logic holds,
 * refreshed when that changes. A tap only marks a row.
 */
#include "game/guild/GamePaneRecord.h"

#include "data/records/GuildRecords.h"
#include "game/guild/GuildViews.h"
#include "logic/logicGuild/GuildLogic.h"
#include "util/CommonTexts.h"

#include <fmt/chrono.h>

using guild::logic;

namespace {

constexpr int kLayout = 10000113;
constexpr int kRowLayout = 10000114;
constexpr int kList = 1;

enum Text {
    kUpkeepText = 40138,
    kLeftText = 40139,
    kExpelledText = 40140,
    kJoinedText = 40141,
    kGoldText = 40142,
    kDiamondsText = 40143,
    kUpgradedText = 40144,
    kDecayedText = 40184,
};

// What the value means depends on the kind: an amount for gifts and upkeep, a building's kind for
// upgrades and decay, and nothing for joining, leaving or expulsion. A value of 2 thus reads as 2
// gold in one record and as the name of building 2 in another.
std::string decodeRecordInfo(const GuildRecordInfo& record) {
    using enum GuildRecordSaveInfo::Kind;
    const std::string_view member = record.memberName;
    const int value = record.saved.value;
    switch (record.saved.kind.get()) {
    case Joined: return clientText(kJoinedText, member);
    case Upgraded: return clientText(kUpgradedText, member, logic()->getBuildingInfo(value).name);
    case GaveGold: return clientText(kGoldText, member, value);
    case GaveDiamonds: return clientText(kDiamondsText, member, value);
    case Left: return clientText(kLeftText, member);
    case Expelled: return clientText(kExpelledText, member);
    case UpkeepPaid: return clientText(kUpkeepText, value);
    case Decayed: return clientText(kDecayedText, logic()->getBuildingInfo(value).name);
    }
    // Reached if the stored kind matches no case; the row then has a date and an empty text.
    return {};
}

// In the device's own time zone.
std::string decodeDate(std::int64_t time) {
    return fmt::format("{:%Y-%m-%d}", fmt::localtime(static_cast<std::int32_t>(time)));
}

} // namespace

GamePaneRecord::GamePaneRecord() : PaneBae_GameGuild(kLayout) {
    logic()->requestRecordList();
    setItems(
        kList, kRowLayout, [] { return static_cast<int>(logic()->getRecords().size()); },
        [this](Views row, int position) { fillRow(row, position); });
    onItemTap(kList, [this](int row) {
        m_selectedRow = row;
        refreshList(kList);
    });
    // The selection is a position, so after a change the mark stays on the same row even if
    // another record has moved there.
    subscribe(logic(), GuildLogic::kRecordsChanged, [this] { refreshList(kList); });
}

void GamePaneRecord::fillRow(Views row, int position) const {
    const GuildRecordInfo& record = logic()->getRecords()[position];
    const bool selected = position == m_selectedRow;
    guild::markRow(row, position, selected);
    guild::fillColumns(row, selected ? guild::kSelectedColor : guild::kLedgerColor,
                       {decodeDate(record.saved.time), decodeRecordInfo(record)});
}
