// Takes attachments: that of one mail, or those of all system mails, one after another as their details arrive.
#pragma once

#include "game/common/Scope.h"

#include <cstdint>
#include <vector>

struct MailItem;

class MailTaker : private Scope {
public:
    MailTaker();

    // False, having told the player why, when the hero lacks the price or the room.
    bool take(const MailItem& mail);
    void takeAll();
    bool isTakingAll() const { return m_underWay || !m_waiting.empty(); }

private:
    void takeNext();
    void endRun();

    std::vector<std::uint64_t> m_waiting; // mail ids
    bool m_underWay = false;              // a take of the run awaits its reply
};

// True when the hero has that much gold. Otherwise it says so, and offers more.
bool checkMailPrice(int price);
