/*
 * Keeps one entry per row of the title table and marks in it what the server grants. The list and
 * gain messages both go through addTitle, the delete message clears an entry, and a timer counts
 * the limited titles down. They all meet in m_titles, where a title is held exactly while its
 * obtained flag is set. The worn title is read from the hero entity instead, and changing it here
 * is only a request.
 */
#include "logic/logicTitle/LogicTitle.h"

#include "app/Game.h"
#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "engine/core/Log.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicHero/LogicHeroData.h"
#include "net/messages/TitleMessages.h"
#include "util/CommonTexts.h"
#include "util/TimeUtil.h"

#include <algorithm>

using NS_Title::stTitleEx;

namespace {

constexpr int kGainedTip = 1700;
constexpr int kPermanentKind = 1;
// doUpdate takes 1 off `remaining` per tick, so the tick has to stay one second long.
constexpr float kTickSeconds = 1;

} // namespace

int LogicTitle::wornTitleId() {
    const LandHero* hero = LogicHeroData::hero();
    return hero ? hero->getTitleId() : 0;
}

// The entries point at the table's rows, so the rows must stay in place until destory() clears the
// list.
void LogicTitle::init() {
    for (const auto& row : allRows<CDatasetTitleData>()) {
        m_titles.push_back({.titleId = row.id, .row = &row});
    }
    m_titleTimer = Game::getInstance()->getSchedulerManager().start(kTickSeconds, 0, [this](float) { doUpdate(); });
    registeFunc(&LogicTitle::processObtainedTitleList);
    registeFunc(&LogicTitle::processGainNewTitle);
    registeFunc(&LogicTitle::processDeleteTitle);
}

// Entries and timer live on; doUpdate passes over whatever is not obtained.
void LogicTitle::reset() {
    for (stTitleEx& title : m_titles) {
        title.obtained = false;
        title.permanent = false;
    }
}

void LogicTitle::destory() {
    m_titleTimer = {};
    m_titles.clear();
}

const stTitleEx* LogicTitle::getTitleById(int id) const {
    const auto found = std::ranges::find(m_titles, id, &stTitleEx::titleId);
    return found != m_titles.end() ? &*found : nullptr;
}

stTitleEx* LogicTitle::findTitle(int id) {
    return const_cast<stTitleEx*>(getTitleById(id));
}

bool LogicTitle::isHasObtainedTitle(int id) const {
    const stTitleEx* title = getTitleById(id);
    return title && title->obtained;
}

int LogicTitle::getTitleTypeCount(int type) const {
    return static_cast<int>(std::ranges::count_if(
        m_titles, [type](const stTitleEx& title) { return title.obtained && title.row->type == TitleType{type}; }));
}

void LogicTitle::requestSetTitle(int id) {
    sendMsg(MSG_SET_TITLE{.heroId = LogicHeroData::getSingleton()->roleId, .titleId = id});
}

void LogicTitle::addTitle(const TitleInfo& record) {
    stTitleEx* title = findTitle(record.titleId);
    if (!title) {
        engine::logWarning("skipped a title: title {} is not in the tables", static_cast<int>(record.titleId.get()));
    } else {
        const std::int64_t now = TimeUtil::getServerSeconds();
        title->obtained = true;
        title->permanent = record.permanent == kPermanentKind;
        title->expireTime = record.endTime;
        // Clamped at 0 for a time already past: with an end of 1090, a clock of 1000 leaves 90 and
        // one of 1100 leaves 0, which the next tick expires.
        title->remaining = title->permanent ? 0 : std::max(title->expireTime, now) - now;
    }
}

void LogicTitle::processObtainedTitleList(const MSG_TITLE_INFO& message) {
    for (const TitleInfo& record : message.entries()) {
        addTitle(record);
    }
}

void LogicTitle::processGainNewTitle(const MSG_GAIN_TITLE& message) {
    // The toast needs the row's name, so an id without a row gets none, and addTitle logs it.
    if (const stTitleEx* title = getTitleById(message.title.titleId)) {
        toastTip(kGainedTip, title->row->name);
    }
    addTitle(message.title);
    fireEvent(kTitlesChanged);
}

void LogicTitle::processDeleteTitle(const MSG_DELETE_TITLE& message) {
    if (stTitleEx* title = findTitle(message.titleId)) {
        title->obtained = false;
        title->expireTime = 0;
        title->remaining = 0;
    }
    fireEvent(kTitlesChanged);
}

void LogicTitle::doUpdate() {
    for (stTitleEx& title : m_titles) {
        // The countdown comes last in the test, so that it touches only held, limited titles. From
        // 2 it falls to 1 and the title stays; from 1 it falls to 0 and the title expires.
        if (!title.obtained || title.permanent || --title.remaining > 0) {
            continue;
        }
        title.obtained = false;
        if (title.titleId == wornTitleId()) {
            requestSetTitle(0);
        }
        fireEvent(kTitleExpired);
    }
}
