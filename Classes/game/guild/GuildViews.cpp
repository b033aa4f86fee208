/*
 * Builds questions, fills and marks list rows, writes the benefit lines and runs the page buttons
 * for the guild's views. The free functions keep no state and read the guild and the hero from
 * their singletons at each call. MemberPages does keep state, a page and a count, and calls back
 * only when a button turns the page.
 */
#include "game/guild/GuildViews.h"

#include "game/common/Scope.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicHero/LogicHeroData.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace guild {
namespace {

enum RowViewId { kFirstColumn = 101, kSelectionMark = 107, kStripe = 108 };
enum BenefitViewId { kFirstBenefit = 208, kSecondBenefit = 209, kThirdBenefit = 210, kAreas = 211 };

enum Text {
    kQuestionTitle = 30024,
    kExpelSelfText = 40078,
    kExpelText = 40082,
    kExpelRankText = 40164,
    kNoAreasText = 40168,
    kAreasText = 40169,
};

} // namespace

GuildLogic* logic() {
    return GuildLogic::getSingleton();
}

std::uint64_t heroId() {
    return LogicHeroData::getSingleton()->roleId;
}

Question plainQuestion(std::string message, std::function<void()> onConfirm) {
    return {.message = std::move(message), .right = {{.action = std::move(onConfirm), .green = true}}};
}

Question titledQuestion(std::string message, std::function<void()> onConfirm) {
    Question question = plainQuestion(std::move(message), std::move(onConfirm));
    question.title = clientText(kQuestionTitle);
    return question;
}

void askToExpel(const Scope& scope, const GuildMemberInfo& member, std::function<void()> onSent) {
    const std::uint64_t roleId = member.saved.roleId;
    // Tested before the rank, so that the hero's own row gets its own message.
    if (roleId == heroId()) {
        return toastText(kExpelSelfText);
    }
    if (!logic()->checkIfKick(roleId)) {
        return toastText(kExpelRankText);
    }
    scope.ask(titledQuestion(clientText(kExpelText, member.name.view()), [roleId, onSent = std::move(onSent)] {
        logic()->requestRemoveMember(roleId);
        // Runs right after the request is sent, not when it is answered.
        if (onSent) {
            onSent();
        }
    }));
}

// Three texts fill views 101 to 103. Six are the most that fit, since 107 is the selection mark.
void fillColumns(Views row, engine::Color3B color, std::initializer_list<std::string> texts) {
    int id = kFirstColumn;
    for (const std::string& text : texts) {
        row.setText(id, text);
        row.setTextColor(id++, color);
    }
}

void markRow(Views row, int position, bool selected) {
    row.setVisible(kSelectionMark, selected);
    row.setVisible(kStripe, position % 2 == 0);
}

void showBenefits(Views views) {
    const auto [first, second, third, areaLevel] = logic()->getGuildBenefits();
    views.setText(kFirstBenefit, fmt::format("+{}%", first));
    views.setText(kSecondBenefit, fmt::format("+{}%", second));
    views.setText(kThirdBenefit, fmt::format("+{}%", third));
    views.setText(kAreas, areaLevel != 0 ? clientText(kAreasText, areaLevel, areaLevel) : clientText(kNoAreasText));
}

void setGreyed(Views views, int id, bool greyed) {
    views.setSelected(id, greyed);
    views.setEnabled(id, !greyed);
}

std::string fraction(long long part, long long whole) {
    return fmt::format("{}/{}", part, whole);
}

// The tap handlers hold this object's address, so it must stay in place while the buttons can be
// tapped.
MemberPages::MemberPages(Views views, Ids ids, std::function<void()> onTurned)
    : m_views(views), m_ids(ids), m_onTurned(std::move(onTurned)) {
    views.onTap(ids.previous, [this] { turn(-1); });
    views.onTap(ids.next, [this] { turn(1); });
    setCount(1);
}

// Keeps the page if it still exists: page 3 becomes 2 when the count drops to 2. The inner max
// keeps the upper bound from falling below 1 for a count of 0, which clamp does not allow.
void MemberPages::setCount(int count) {
    m_count = count;
    m_page = std::clamp(m_page, 1, std::max(count, 1));
    m_views.setText(m_ids.label, fraction(m_page, count));
    setGreyed(m_views, m_ids.previous, count <= 1);
    setGreyed(m_views, m_ids.next, count <= 1);
    // Has to follow setGreyed, which sets the selected look too. On page 1 of 3, previous looks
    // selected but stays enabled.
    m_views.setSelected(m_ids.previous, m_page == 1);
    m_views.setSelected(m_ids.next, m_page >= count);
}

void MemberPages::rewind(int count) {
    m_page = 1;
    setCount(count);
}

// A step back from page 1 only greys the button, and a step past the last page does nothing. The
// page is set before the callback, so that a list refreshed there reads the new one.
void MemberPages::turn(int step) {
    if (m_page + step < 1) {
        setGreyed(m_views, m_ids.previous, true);
    } else if (m_page + step <= m_count) {
        m_page += step;
        setCount(m_count);
        m_onTurned();
    }
}

} // namespace guild
