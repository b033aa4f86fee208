/*
 * Keeps a list of titles for each role, while the one it wears is the attribute kAttrTitle, with 0
 * for none. Titles come from level milestones, from first place in the arena and through grant();
 * they go through revoke(), which dropExpired() also uses for those whose time is up. Whatever
 * changes the worn title goes through wear(), so that the role's fight attributes and looks follow
 * it.
 */
#include "devserver/features/Titles.h"

#include "data/TableSet.h"
#include "data/records/HeroRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/FightBonus.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Maps.h"
#include "net/messages/TitleMessages.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace devserver {

namespace {

struct Milestone {
    int level;
    int titleId;
};

// Of the sample content.
constexpr Milestone kMilestones[] = {{10, 1}, {15, 11}, {20, 21}, {30, 2}, {50, 3}, {60, 4}};
constexpr int kArenaChampion = 31;

struct HeldTitles {
    std::vector<TitleInfo> titles;
};

const std::vector<TitleInfo>& titlesOf(const Role& role) {
    return role.state<HeldTitles>().titles;
}

// A Role that is not const picks this overload even where the list is only read, as in
// onEnterGame().
std::vector<TitleInfo>& titlesOf(Role& role) {
    return role.change<HeldTitles>().titles;
}

// Reads a stamp such as 20300131T120000 as UTC. One that does not parse gives 0, which
// dropExpired() takes as long past.
std::int64_t fixedEndOf(const CDatasetTitleData& row) {
    std::tm parts{};
    return strptime(row.expiryDate.c_str(), "%Y%m%dT%H%M%S", &parts) ? timegm(&parts) : 0;
}

const FeatureRegistration<Titles> registration(Phase::Belongings);

} // namespace

Titles::Titles(Server& server) : Feature(server) {
    handle(&Titles::onSetTitle);
}

bool Titles::holds(const Role& role, int titleId) {
    return std::ranges::any_of(titlesOf(role), [titleId](const TitleInfo& title) { return title.titleId == titleId; });
}

// Expired titles go first: holds() looks only at the id, so a run-out title still on the list
// would block its own renewal.
void Titles::grant(Role& role, int titleId, std::chrono::seconds duration) {
    dropExpired(role);
    const auto* row = server().tables().findRow<CDatasetTitleData>(titleId);
    if (!row || holds(role, titleId)) {
        return;
    }
    TitleInfo title{.titleId = titleId};
    if (row->type == TitleType::Timed) {
        title.endTime = server().clock().seconds() + duration.count();
    } else if (row->type == TitleType::UntilDate) {
        title.endTime = fixedEndOf(*row);
    } else {
        title.permanent = 1;
    }
    titlesOf(role).push_back(title);
    role.send(MSG_GAIN_TITLE{.title = title});
}

void Titles::revoke(Role& role, int titleId) {
    if (std::erase_if(titlesOf(role), [titleId](const TitleInfo& title) { return title.titleId == titleId; }) == 0) {
        return;
    }
    role.send(MSG_DELETE_TITLE{.titleId = titleId});
    // The title is off the list by now; if it was worn, wearing 0 also ends its bonus.
    if (role.get(kAttrTitle) == titleId) {
        wear(role, 0);
    }
}

// A client counts down by itself, so this waits for an occasion.
void Titles::dropExpired(Role& role) {
    // Loops over a copy, because revoke() erases from the list itself.
    for (const TitleInfo& title : std::vector(titlesOf(role))) {
        if (title.permanent == 0 && title.endTime <= server().clock().seconds()) {
            revoke(role, title.titleId);
        }
    }
}

void Titles::onVeteranCreated(Role& role) {
    for (const Milestone& milestone : kMilestones) {
        if (milestone.level <= role.level()) {
            grant(role, milestone.titleId);
        }
    }
}

void Titles::onEnterGame(Role& role) {
    role.sendPages(MSG_TITLE_INFO{}, titlesOf(role));
}

void Titles::onAttributeChanged(Role& role, const AttributeChange& change) {
    if (change.attribute == kAttrLevel) {
        for (const Milestone& milestone : kMilestones) {
            // Grants each milestone that the change crosses: from 12 to 20 gives titles 11 and 21,
            // but not 1 again. A falling level grants nothing.
            if (change.before < milestone.level && milestone.level <= change.after) {
                grant(role, milestone.titleId);
            }
        }
    } else if (change.attribute == kAttrArenaPlace && change.after == 1) {
        grant(role, kArenaChampion);
    } else if (change.attribute == kAttrArenaPlace) {
        // Any change to a place other than the first takes the title back.
        revoke(role, kArenaChampion);
    }
}

void Titles::addFightBonus(const Role& role, RoleFightAttribute& total) {
    if (const auto* row = server().tables().findRow<CDatasetTitleData>(static_cast<int>(role.get(kAttrTitle)))) {
        addTo(total, row->attributes);
    }
}

void Titles::onSetTitle(Role& role, const MSG_SET_TITLE& request) {
    dropExpired(role);
    if (request.titleId == 0 || holds(role, request.titleId)) {
        wear(role, request.titleId);
    }
}

void Titles::wear(Role& role, int titleId) {
    // Set before the refresh, since addFightBonus() looks up its row by this attribute.
    role.set(kAttrTitle, titleId);
    server().feature<Hero>().refreshFightAttributes(role);
    server().feature<Maps>().showLooks(role);
}

void Titles::keep(Role& role, Archive& archive) {
    archive(role.change<HeldTitles>().titles);
}

} // namespace devserver
