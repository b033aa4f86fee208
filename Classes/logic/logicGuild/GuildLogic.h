// Guilds: the server's list of them, and the hero's own with its members, applications, facilities, exchange shop and
// event log. The server pushes the hero's guild and every change to it; the lists are fetched by the windows.
#pragma once

#include "data/EquipEnums.h"
#include "logic/Logic.h"
#include "net/messages/GuildMessages.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CDatasetFacilityData;
struct CDatasetShopData;

struct EventListInfo : EventArgs {
    explicit EventListInfo(int pageCount, int count = 0, int searchPageCount = 0)
        : pageCount(pageCount), count(count), searchPageCount(searchPageCount) {}

    int pageCount;
    int count; // of the guilds in the page
    int searchPageCount;
};

struct EventGuildDetail : EventArgs {
    explicit EventGuildDetail(std::uint64_t guildId) : guildId(guildId) {}

    std::uint64_t guildId;
};

struct EventMemberInfo : EventArgs {
    EventMemberInfo(int pageCount, int total) : pageCount(pageCount), total(total) {}

    int pageCount; // of the whole list, or of the pages received when it has just arrived
    int total;     // members
};

struct EventApply : EventArgs {
    explicit EventApply(int result) : result(result) {}

    int result;
};

using EventExchange = EventApply;

struct EventContriTimes : EventArgs {
    EventContriTimes(int gold, int diamonds) : gold(gold), diamonds(diamonds) {}

    int gold;
    int diamonds;
};

class GuildLogic : public LogicNet<GuildLogic> {
public:
    enum Event {
        kFounded = 0,
        kFoundingFailed = 1,
        kLeftGuild = 2,      // also when it was dissolved, or the hero expelled
        kDetailArrived = 3,  // EventGuildDetail
        kMembersArrived = 4, // EventMemberInfo
        kFacilitiesArrived = 5,
        kApplicationsChanged = 6,
        kRecordsChanged = 7,
        kSearchFound = 8, // EventListInfo
        kSearchMissed = 9,
        kListComplete = 10,   // a search that waited for it can run
        kMemberLeft = 11,     // EventMemberInfo
        kMemberJoined = 12,   // EventMemberInfo
        kMemberExpelled = 13, // EventMemberInfo
        kApplied = 14,        // EventApply
        kApplyFailed = 15,    // EventApply
        kGuildChanged = 16,
        kCloseUpgradePanel = 17, // fired by windows
        kMemberChanged = 18,     // EventMemberInfo
        kApplicationRemoved = 19,
        kEnteredGuild = 20, // fired by windows: the guild list closes and the town opens the guild window
        kPostSlotsReady = 21,
        kTitleSlotsReady = 22,
        kExchangeFailed = 23, // EventExchange
        kExchanged = 24,      // EventExchange; also answers a question for the stock
        kAreaEntered = 25,    // EventExchange
        kAreaRefused = 26,    // EventExchange
        kFacilityUpgraded = 27,
        kListPageArrived = 28, // EventListInfo
        kGuildArrived = 29,    // EventMemberInfo
        kDraftChanged = 31,
        kBulletinChanged = 32,
        kPurposeChanged = 33,
        kApplicationAnswered = 34,
        kWaitCleared = 35,
        kDonationCountsArrived = 36, // EventContriTimes
    };

    static constexpr int kPageSize = 10;

    struct Guildjurisdiction {
        bool upgradeFacilities = false;
        bool appoint = false;
        bool grantTitles = false;
        bool expel = false;
        bool editPurpose = false;
        bool editBulletin = false;
        bool handleApplications = false;
    };

    using GuildBuildingInfo = CDatasetFacilityData;

    struct GuildBenefits {
        int first = 0; // percent, as the next two
        int second = 0;
        int third = 0;
        int areaLevel = 0;
    };

    struct GuildCommodity {
        const CDatasetShopData* offer;
        std::string name;
        std::string description;
        E_EQUIP_COLOR color;
        int stock; // as the server last told, else the table's
        bool locked;
    };

    using Guilds = std::span<const GuildSummary>;
    using Members = std::span<const GuildMemberInfo>;

    void init() override;
    void reset() override;

    // The server's guilds. Pages count from 1.

    void requestGuildList(int page);
    void requestGuildDetail(std::uint64_t guildId);
    void requestCreateGuild(std::string_view name, std::string_view declaration);
    void requestApplyToGuild(std::uint64_t guildId);

    Guilds getGuildPage() const { return m_guildPage; }
    const GuildDetail& getGuildDetail() const { return m_guildDetail; }
    bool isListStale() const { return m_listStale; }
    // Fetches every page of the list for a search, and then fires kListComplete.
    void setSearchListTag(int pageCount);
    void setSearchCondition(std::string_view text);
    Guilds getSearchPerPageGuild(int page) const;
    static bool hadCharacter(std::string_view name, std::string_view text);

    // The hero's guild

    bool hasGuild() const { return getGuildId() != 0; }
    std::uint64_t getGuildId() const { return m_guildInfo.summary.guildId; }
    const GuildInfo& getGuildInfo() const { return m_guildInfo; }
    int getContribution() const { return m_contribution; }
    int getTotalContribution() const { return m_totalContribution; }

    void requestGuildDismiss();
    void requestLeaveFromGuild();
    void requestModityBulletin(std::string_view text);
    void requestModityPurpose(std::string_view text);
    void requestModityApplyCondition(const GuildJoinConfigure& conditions);
    // The bulletin that is being drafted.
    void setTempProclamation(std::string_view text);
    const std::string& getProclamation() const { return m_proclamation; }

    // Members

    // Empties the list, which is whole again at kMembersArrived.
    void requestMemberInfo();
    void requestRemoveMember(std::uint64_t memberId);
    void requestGrantPosition(std::uint64_t holderId, std::uint64_t memberId, E_GUILD_POST post);
    void requestGrantTitle(std::uint64_t holderId, std::uint64_t memberId, EDT_HEAD_HONOR title);

    const GuildMemberInfo* findMember(std::uint64_t roleId) const;
    bool ifSameGuildMember(std::uint64_t roleId) const { return findMember(roleId) != nullptr; }
    bool bGuildLeader(std::uint64_t roleId) const { return postOf(roleId) == kPostLeader; }
    bool bVicepresident(std::uint64_t roleId) const { return postOf(roleId) == kPostViceLeader; }
    bool checkIfOnline(std::uint64_t roleId) const;
    // Whether the hero has been a member for a day.
    bool is24Hour() const;
    int getPageCount() const;
    Members getPerPageMemberList(int page) const;
    // Sorts the list for the ranking first.
    Members getPerPageMemberListByContri(int page);

    Guildjurisdiction getJurisdiction(std::uint64_t roleId) const;
    bool checkIfKick(std::uint64_t memberId) const;
    // Toasts why not.
    bool checkIfGrantPost(E_GUILD_POST post, std::uint64_t memberId) const;
    bool checkIfGrantTitle(std::uint64_t holderId, std::uint64_t memberId) const;

    // A slot that nobody holds has role id 0.
    void preparePositionList();
    void prepareTitleList();
    Members getPostSlots() const { return m_postSlots; }
    Members getTitleSlots() const { return m_titleSlots; }

    static std::string getPositionName(E_GUILD_POST post);
    static std::string getTitleName(EDT_HEAD_HONOR title);
    static std::string getProfessionName(int career);
    static std::string getFacePicByJob(int career);
    static int getGuildMaxMemberByLevel(int level);

    // Applications and the event log. Each request empties its list.

    void requestApplyList();
    void requestApplyAcceptance(bool accept, std::uint64_t applicantId);
    void removeApplyInfo(std::uint64_t applicantId);
    const std::vector<GuildApplyJoinInfo>& getApplications() const { return m_applications; }

    void requestRecordList();
    const std::vector<GuildRecordInfo>& getRecords() const { return m_records; }

    // Facilities, by kind from 1

    void requestFacilityInfo();
    void requestModityFacility(int kind);
    void requestCleanCD();
    void requestEnterGuildArea(int areaId);

    // 0 for one that the guild lacks.
    int getFacilityLevel(int kind) const;
    // The row of its present level; an empty row when the guild or the table lacks it.
    const GuildBuildingInfo& getBuildingInfo(int kind) const;
    // The guild has one wait, after its last upgrade: the seconds left, and the diamonds that would end it.
    int getUpgradeCooldownTime() const;
    int getCooldownPrice() const;
    GuildBenefits getGuildBenefits() const;
    int getGuildMaintainByLevel() const;
    const std::vector<int>& getGuildAreaIds() const { return m_guildAreaIds; }

    // Donations and the exchange shop

    void requestDonate(int diamonds, int gold);
    void requestContributeTimes();
    // A count of 0 only asks for the stock.
    void requestExchange(int shopGroup, int shopRowId, int count);
    std::vector<GuildCommodity> getGuildCommodityList(int guildLevel) const;

private:
    static std::uint64_t heroId();
    E_GUILD_POST postOf(std::uint64_t roleId) const;
    void sortMembers(bool byContribution);
    void fireMemberEvent(Event event);
    void removeMember(std::uint64_t roleId);
    void eraseApplication(std::uint64_t applicantId);
    void leaveGuild();

    const GuildFacilityInfo* findFacility(int kind) const;
    void collectPreUpGradeFacityInfo();
    void initGuildAreaID(int facilityLevel);
    int lastWaitSeconds() const;
    std::int64_t secondsSinceUpgrade() const;

    void broadcastGuildList(const MSG_GUILD_LIST_R& reply);
    void broadcastGuildCreate(const MSG_CREATE_GUILD_R& reply);
    void broadcastGuildDetail(const MSG_GUILD_DETAIL_R& reply);
    void broadcastApplyToGuild(const MSG_APPLY_JOIN_GUILD_R& reply);
    void broadcastGuildInfo(const MSG_GUILD_INFO& message);
    void broadcastGuildAttribute(const MSG_GUILD_ATTRIBUTE& message);
    void broadcastGuildDismiss() { leaveGuild(); }
    void broadcastPurposeAttribute(const MSG_GUILD_DECALARATION& message);
    void broadcastBulletinAttribute(const MSG_GUILD_BULLETIN& message);

    void broadcastGuildMemberInfo(const MSG_GUILD_MEMBER_INFO_R& reply);
    void broadcastGuildMemberAttribute(const MSG_GUILD_MEMBER_ATTRIBUTE& message);
    void broadcastMemberJoin(const MSG_NEW_GUILD_MEMBER& message);
    void broadcastMemberLeave(const MSG_GUILD_MEMBER_LEAVE& message);
    void broadcastMemberRemove(const MSG_GUILD_MEMBER_BE_KICK& message);
    void broadcastApplyList(const MSG_GUILD_APPLY_JOIN_INFO_R& reply);
    void broadcastNewApplyRecord(const MSG_NEW_GUILD_APPLY_JOIN_INFO& message);
    void broadcastApplyJoinResult(const MSG_APPLY_JOIN_GUILD_RESULT& message);

    void broadcastFacilityInfo(const MSG_GUILD_FACILITY_INFO_R& reply);
    void broadcastFacilityAttribute(const MSG_GUILD_FACILITY_ATTRIBUTE& message);
    void broadcastCleanCD(const MSG_CLEAR_GUILD_FACILITY_COOL_TIME_R& reply);
    void broadcastEnterGuildArea(const MSG_ENTER_GUILD_AREA_R& reply);
    void broadcastRecord(const MSG_GUILD_RECORD_INFO_R& reply);
    void broadcastNewGuildRecord(const MSG_NEW_GUILD_RECORD& message);
    void broadcastExchange(const MSG_EXCHANGE_GUILD_GOOD_R& reply);
    void broadcastContributeTimes(const MSG_QUERY_GUILD_MEMBER_CONTRIBUTE_TIME_R& reply);

    std::vector<GuildSummary> m_guildList; // every guild seen in a page
    std::vector<GuildSummary> m_guildPage;
    std::vector<GuildSummary> m_searchGuilds;
    GuildDetail m_guildDetail;
    bool m_listStale = true;
    int m_searchPagesAwaited = 0;
    std::string m_createName;
    std::string m_proclamation;

    GuildInfo m_guildInfo;
    int m_contribution = 0;
    int m_totalContribution = 0;
    std::vector<GuildMemberInfo> m_members;
    int m_memberPagesReceived = 0; // of the list being fetched
    std::vector<GuildMemberInfo> m_postSlots;
    std::vector<GuildMemberInfo> m_titleSlots;
    std::vector<GuildApplyJoinInfo> m_applications;
    std::vector<GuildRecordInfo> m_records;

    std::vector<GuildFacilityInfo> m_facilities;
    GuildFacilitySaveInfo m_upgradingFacility;
    std::vector<int> m_guildAreaIds;
    std::map<int, int> m_stockByShopRow;
};
