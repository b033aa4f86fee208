// What the guild windows share: questions, the marks and colours of list rows, page buttons and the benefit lines.
#pragma once

#include "engine/core/Color.h"
#include "game/common/Question.h"
#include "game/common/Views.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

class GuildLogic;
class Scope;
struct GuildMemberInfo;

namespace guild {

inline constexpr engine::Color3B kSelectedColor{255, 230, 115};
inline constexpr engine::Color3B kLedgerColor{122, 94, 46};
inline constexpr engine::Color3B kOfflineColor{112, 112, 112};
inline constexpr engine::Color3B kShortColor{255, 0, 0};

GuildLogic* logic();
std::uint64_t heroId();

// "Cancel" and a green "Confirm", the second under the usual title.
Question plainQuestion(std::string message, std::function<void()> onConfirm);
Question titledQuestion(std::string message, std::function<void()> onConfirm);
// Says why not, or asks. The answer concerns this member, wherever the list has moved it by then.
void askToExpel(const Scope& scope, const GuildMemberInfo& member, std::function<void()> onSent = {});

// Fills the texts of a row, whose ids count up from 101.
void fillColumns(Views row, engine::Color3B color, std::initializer_list<std::string> texts);
// The stripe and the selection mark of the panes' rows.
void markRow(Views row, int position, bool selected);
// Views 208 to 211.
void showBenefits(Views views);
// Selected and disabled, or neither.
void setGreyed(Views views, int id, bool greyed);
std::string fraction(long long part, long long whole);

// The page label and buttons under a list of members.
class MemberPages {
public:
    struct Ids {
        int previous;
        int label;
        int next;
    };

    MemberPages(Views views, Ids ids, std::function<void()> onTurned);

    int page() const { return m_page; }
    void setCount(int count);
    void rewind(int count);

private:
    void turn(int step);

    Views m_views;
    Ids m_ids;
    std::function<void()> m_onTurned;
    int m_page = 1;
    int m_count = 0;
};

} // namespace guild
