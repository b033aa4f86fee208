// Guilds with their members, rights, facilities, log and shop. Every change is told to every member who is playing.
// The sample guilds' members are only names: they have no roles behind them.
#pragma once

#include "devserver/core/Feature.h"
#include "net/messages/GuildMessages.h"

#include <algorithm>
#include <array>
#include <list>
#include <string_view>
#include <vector>

struct CDatasetFacilityData;
struct CDatasetProfessionData;

namespace devserver {

struct Guild {
    GuildInfo info;
    std::vector<GuildMemberInfo> members;
    std::vector<GuildApplyJoinInfo> applications;
    std::vector<GuildRecordInfo> records;
    std::array<GuildFacilityInfo, kFacilityLast> facilities; // by kind

    // Which of the guilds' pieces the world store keeps it in (see Guilds::keepWorldPiece).
    std::size_t piece = 0;

    std::uint64_t id() const { return info.summary.guildId; }
    GuildMemberInfo* member(RoleId roleId);
    int levelOf(int kind) const { return facilities[kind - kFacilityFirst].level; }
};

// What the world store keeps of a guild.
void keepFields(Archive& archive, Guild& guild);

class Guilds : public Feature {
public:
    explicit Guilds(Server& server);

    // Null for a role without a guild.
    Guild* of(const Role& role);
    Guild* named(std::string_view name);
    // Both skip every check and charge.
    void join(Guild& guild, Role& role, E_GUILD_POST post = kPostMember);
    void leave(Role& role);
    // What the role has left to spend; 0 without a guild. The caller checks it before spending.
    int contributionOf(const Role& role);
    void spendContribution(Role& role, int amount);
    // To every member who is playing.
    void tell(const Guild& guild, const _SMNET& message);

    void onWorldCreated() override;
    void keep(Role& role, Archive& archive) override;
    // Each guild is kept in a piece of its own, so that a change to one writes that one alone; a guild dismissed
    // leaves its piece empty until the pieces after it are gone too. A piece lists the guilds in it, which a world
    // that kept them all in one had in its first.
    bool keepsWorldInPieces() const override { return true; }
    std::size_t worldPieces() const override { return std::max<std::size_t>(1, m_pieces.size()); }
    void keepWorldPiece(std::size_t index, Archive& archive) override;
    void onEnterGame(Role& role) override;
    void onLeaveGame(Role& role) override;
    void onAttributeChanged(Role& role, const AttributeChange& change) override;

private:
    using Right = int CDatasetProfessionData::*;

    Guild& create(std::string_view name, std::string_view declaration);
    // What the guild keeps was changed, and its piece is written again.
    void changed(const Guild& guild) { worldPieceChanged(guild.piece); }
    void dismiss(Guild& guild);
    void createSamples();
    void addSampleMembers(Guild& guild, int count, E_GUILD_POST firstPost);
    Guild* find(std::uint64_t guildId);
    Guild* withRight(const Role& role, Right right);
    void sendGuild(Role& role, Guild& guild);
    void record(Guild& guild, GuildRecordSaveInfo::Kind kind, std::string_view name, int value = 0);
    void tellAttribute(const Guild& guild, GuildAttribute::Kind kind, std::int64_t value);
    void tellMember(const Guild& guild, RoleId roleId, GuildMemberAttribute::Kind kind, std::int64_t value);
    void setPost(Guild& guild, GuildMemberInfo& member, E_GUILD_POST post);
    void setOnline(Role& role, bool online);
    void addFunds(Guild& guild, std::int64_t amount);
    void remove(Guild& guild, RoleId roleId, GuildRecordSaveInfo::Kind why);
    int judgeApplication(const Guild& guild, const Role& role);
    bool isFull(const Guild& guild);
    const CDatasetFacilityData* facilityRow(int kind, int level);
    int waitSeconds(const GuildFacilityInfo& facility);
    int judgeAreaEntry(const Role& role, int areaId);

    void onList(Role& role, const MSG_GUILD_LIST& request);
    void onDetail(Role& role, const MSG_GUILD_DETAIL& request);
    void onCreate(Role& role, const MSG_CREATE_GUILD& request);
    void onDismiss(Role& role, const MSG_DISMISS_GUILD&);
    void onLeave(Role& role, const MSG_LEAVE_GUILD&);
    void onApply(Role& role, const MSG_APPLY_JOIN_GUILD& request);
    void onAnswer(Role& role, const MSG_APPLY_JOIN_GUILD_REPLY& request);
    void onExpel(Role& role, const MSG_KICK_GUILD_MEMBER& request);
    void onAppoint(Role& role, const MSG_MODIFY_GUILD_MEMBER_POST& request);
    void onGrantTitle(Role& role, const MSG_MODIFY_GUILD_MEMBER_TITLE& request);
    void onBulletin(Role& role, const MSG_MODIFY_GUILD_BULLETIN& request);
    void onPurpose(Role& role, const MSG_MODIFY_GUILD_DECALARATION& request);
    void onConditions(Role& role, const MSG_MODIFY_GUILD_JOIN_CONFIGURE& request);
    void onMembers(Role& role, const MSG_GUILD_MEMBER_INFO&);
    void onApplications(Role& role, const MSG_GUILD_APPLY_JOIN_INFO&);
    void onRecords(Role& role, const MSG_GUILD_RECORD_INFO&);
    void onFacilities(Role& role, const MSG_GUILD_FACILITY_INFO&);
    void onUpgrade(Role& role, const MSG_UPGRADE_GUILD_FACILITY& request);
    void onEndWait(Role& role, const MSG_CLEAR_GUILD_FACILITY_COOL_TIME&);
    void onDonate(Role& role, const MSG_GUILD_MEMBER_CONTRIBUTE& request);
    void onDonationCounts(Role& role, const MSG_QUERY_GUILD_MEMBER_CONTRIBUTE_TIME&);
    void onExchange(Role& role, const MSG_EXCHANGE_GUILD_GOOD& request);
    void onEnterArea(Role& role, const MSG_ENTER_GUILD_AREA& request);

    std::list<Guild> m_guilds;    // in the order in which they were made
    std::vector<Guild*> m_pieces; // by piece: null for one whose guild was dismissed
    engine::Subscription m_describing;
};

} // namespace devserver
