// Every title of the table, and which of them the hero holds and for how long. The one that is worn is an attribute of
// the hero entity.
#pragma once

#include "app/SchedulerManager.h"
#include "logic/Logic.h"

#include <cstdint>
#include <vector>

struct CDatasetTitleData;
struct MSG_DELETE_TITLE;
struct MSG_GAIN_TITLE;
struct MSG_TITLE_INFO;
struct TitleInfo;

namespace NS_Title {

struct stTitleEx {
    bool permanent = false;
    bool obtained = false;
    int titleId = 0;
    std::int64_t expireTime = 0; // server seconds
    std::int64_t remaining = 0;  // seconds
    const CDatasetTitleData* row = nullptr;
};

} // namespace NS_Title

class LogicTitle : public LogicNet<LogicTitle> {
public:
    enum Event {
        kWornChanged = 0, // UpdateTitleInfoEventArgs, fired by the hero entity
        kTitleExpired = 1,
        kTitlesChanged = 2, // one was gained or taken away
    };

    // 0 for none.
    static int wornTitleId();

    void init() override;
    void reset() override;
    void destory() override;

    // In the order of the table.
    const std::vector<NS_Title::stTitleEx>& getTitles() const { return m_titles; }
    // Null for an id without a row.
    const NS_Title::stTitleEx* getTitleById(int id) const;
    bool isHasObtainedTitle(int id) const;
    // How many of that type the hero holds.
    int getTitleTypeCount(int type) const;

    // 0 takes the worn one off.
    void requestSetTitle(int id);

private:
    void processObtainedTitleList(const MSG_TITLE_INFO& message);
    void processGainNewTitle(const MSG_GAIN_TITLE& message);
    void processDeleteTitle(const MSG_DELETE_TITLE& message);

    NS_Title::stTitleEx* findTitle(int id);
    void addTitle(const TitleInfo& record);
    void doUpdate();

    std::vector<NS_Title::stTitleEx> m_titles;
    Timer m_titleTimer;
};
