// The VIP window's panel that pages through the hero's recharges. It keeps a copy of the page that it shows, which
// stays when the next one turns out to be empty.
#pragma once

#include "game/common/Scope.h"
#include "game/common/Views.h"
#include "net/records/ShopRecords.h"

#include <vector>

class GameRechargeRecord : private Views, private Scope {
public:
    explicit GameRechargeRecord(GameContext* context);

    View* getView() const { return root(); }
    // Showing it starts again from the first page.
    void showRecord(bool shown);

private:
    void request(int page);
    void turnBack();
    void showPage(int page, std::vector<RechargeInfo> records);
    void fillRow(Views row, int position) const;
    void onRecordInfo();
    void onNoRecord();
    void onLastPage();

    std::vector<RechargeInfo> m_records;
    int m_recordPage = 1;
    int m_requestedPage = 1;
};
