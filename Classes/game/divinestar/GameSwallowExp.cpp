/*
 * Lets the player pick stored souls and feed them to a main soul. setStarInfo starts a round: it
 * copies the main soul and the storage, and empties the places. Taps on the grid and the one-key
 * button then fill m_chosen through setPlace, which redraws the place, the grid marks and the
 * experience forecast together. The feed button sends the ids of the chosen souls to LogicDivine,
 * and the kTransferred event starts the next round with the main soul's new level and experience.
 */
#include "game/divinestar/GameSwallowExp.h"

#include "data/StarSoulRules.h"
#include "game/divinestar/SoulDisplay.h"
#include "logic/logicDivine/LogicDivine.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <fmt/format.h>
#include <span>

namespace {

constexpr int kLayout = 10000049;
enum ViewId {
    kGrid = 2,
    kOneKey = 3,
    kFeed = 4,
    kMainSoul = 5,
    kBar = 6,
    kName = 7,
    kAttributes = 8,
    kExperience = 9,
    kLevel = 10,
    kClose = 12,
    kOutcome = 66,
    kFirstPlace = 1000,
};
enum Text { kPlacesFullText = 40266, kAttributesText = 40270, kPreciousText = 40272 };

constexpr float kMainScale = 1.3f;
// The bar is set in percent, so a full one is 100.
constexpr float kFullBar = 100;

const ModuleRegistration<GameSwallowExp> registration(MODULE_SWALLOW_EXP_STAR);

} // namespace

GameSwallowExp::GameSwallowExp() : GameWindow(kLayout) {
    onTap(kClose, [this] {
        open(MODULE_SWALLOW_STAR);
        close();
    });
    onTap(kOneKey, [this] { choseByOneKey(); });
    onTap(kFeed, [this] { askToFeed(); });
    for (int place = 0; place < kPlaces; ++place) {
        onTap(kFirstPlace + place, [this, place] { setPlace(place, std::nullopt); });
    }
    if (View* main = get(kMainSoul)) {
        main->getNode()->setScale(kMainScale);
    }
    setItems(
        kGrid, soul::kCellLayout, [this] { return static_cast<int>(m_candidates.size()); },
        [this](Views cell, int position) { fillCell(cell, position); });
    subscribe(LogicDivine::getSingleton(), LogicDivine::kTransferred, {&GameSwallowExp::onSwallowed, this});
}

void GameSwallowExp::setStarInfo(const StarSoulSaveInfo& record) {
    m_main = record;
    m_candidates = LogicDivine::getSingleton()->getStarStorageVec();
    // The main soul may itself lie in storage and must not be offered as its own food.
    std::erase_if(m_candidates, [this](const auto& stored) { return stored.soulId.get() == m_main.soulId.get(); });
    initMainStar();
    // Reset before the places are emptied, so the next pick goes to place 0.
    m_listed = 0;
    for (int place = 0; place < kPlaces; ++place) {
        setPlace(place, std::nullopt);
    }
}

int GameSwallowExp::placeOf(const StarSoulSaveInfo& record) const {
    const auto holdsIt = [&](const auto& chosen) { return chosen && chosen->soulId.get() == record.soulId.get(); };
    // Compares soul ids, since two souls can share type and level. A failed search ends at
    // m_chosen.end(), whose distance from the start is kPlaces.
    return static_cast<int>(std::ranges::find_if(m_chosen, holdsIt) - m_chosen.begin());
}

int GameSwallowExp::firstFreePlace() const {
    // Searches just the first m_listed places; those beyond have not been used in this round.
    const auto listed = std::span(m_chosen).first(static_cast<std::size_t>(m_listed));
    const auto free = std::ranges::find_if(listed, [](const auto& chosen) { return !chosen; });
    return free != listed.end() ? static_cast<int>(free - listed.begin()) : kPlaces;
}

int GameSwallowExp::nextPlace() const {
    // With 4 listed and place 1 freed, the next soul still goes to place 4. Place 1 is filled
    // again after the list has reached 10.
    return m_listed < kPlaces ? m_listed : firstFreePlace();
}

void GameSwallowExp::initMainStar() const {
    const soul::Row* row = soul::rowOf(m_main);
    if (!row) {
        return;
    }
    const Views views(root());
    soul::showParticle(child(kMainSoul), row);
    soul::showInQuality(views, kName, row->name, *row);
    soul::showInQuality(views, kAttributes, clientText(kAttributesText) + soul::attributeList(*row), *row);
    setText(kLevel, fmt::format("Lv.{}", row->level));
    setText(kExperience,
            fmt::format("{}/{}", m_main.experience.get(), LogicDivine::getNextLvExp(row->level, row->quality)));
}

void GameSwallowExp::setProgressInfo() const {
    std::int64_t gain = 0;
    for (const auto& chosen : m_chosen) {
        if (chosen) {
            const soul::Row* row = soul::rowOf(*chosen);
            // A fed soul gives the experience it has gathered plus the fixed amount of its row.
            // The sum is 64 bits wide.
            gain += std::int64_t{chosen->experience.get()} + (row ? row->feedExperience : 0);
        }
    }
    const soul::Row* main = soul::rowOf(m_main);
    const int need = main ? LogicDivine::getNextLvExp(main->level, main->quality) : 0;
    const int held = m_main.experience;
    // A need of 0 counts as full, which also keeps the division below from dividing by zero. With
    // 30 held, 45 gained and 100 needed, the bar stands at 75 and the text reads "30+45/100".
    const bool fills = need <= 0 || held + gain >= need;
    setProgress(kBar, fills ? kFullBar : kFullBar * static_cast<float>(held + gain) / static_cast<float>(need));
    setText(kOutcome, gain != 0 ? fmt::format("{}+{}/{}", held, gain, need) : fmt::format("{}/{}", held, need));
}

void GameSwallowExp::fillCell(Views cell, int position) {
    // Copied, because the tap handler outlives this call and setStarInfo replaces m_candidates.
    const StarSoulSaveInfo candidate = m_candidates[position];
    soul::showSoulWithLevel(cell, soul::rowOf(candidate), "lv.");
    cell.setVisible(soul::kLock, false);
    cell.setVisible(soul::kMark, placeOf(candidate) < kPlaces);
    cell.onTap(soul::kCellArea, [this, candidate] { toggle(candidate); });
}

// Changes to m_chosen go through here so that views and forecast stay in step; a null record
// empties the place. m_listed is left to the callers.
void GameSwallowExp::setPlace(int place, std::optional<StarSoulSaveInfo> record) {
    m_chosen[place] = record;
    setVisible(kFirstPlace + place, record.has_value());
    soul::showSoul(child(kFirstPlace + place), record ? soul::rowOf(*record) : nullptr);
    refreshList(kGrid);
    setProgressInfo();
}

void GameSwallowExp::toggle(const StarSoulSaveInfo& candidate) {
    if (const int place = placeOf(candidate); place < kPlaces) {
        setPlace(place, std::nullopt);
    } else if (const int next = nextPlace(); next < kPlaces) {
        // Grows the list when the soul is appended; filling a hole leaves the length alone.
        m_listed = std::max(m_listed, next + 1);
        setPlace(next, candidate);
    } else {
        toastText(kPlacesFullText);
    }
}

// The holes first, then the end of the list, each from the end of the candidates, where the least precious are.
void GameSwallowExp::choseByOneKey() {
    auto candidate = m_candidates.rbegin();
    // The iterator moves on past each soul it returns, so one run goes through the candidates once
    // and offers none twice.
    const auto nextUnchosen = [&]() -> std::optional<StarSoulSaveInfo> {
        candidate =
            std::find_if(candidate, m_candidates.rend(), [this](const auto& c) { return placeOf(c) == kPlaces; });
        return candidate != m_candidates.rend() ? std::optional(*candidate++) : std::nullopt;
    };
    // Kept aside because the second loop raises m_listed. With 4 listed and a hole at 1, the first
    // loop fills place 1 and the second appends up to 6 more.
    const int listed = m_listed;
    for (int place = 0; place < listed; ++place) {
        if (m_chosen[place]) {
            continue;
        }
        if (const auto chosen = nextUnchosen()) {
            setPlace(place, chosen);
        }
    }
    for (int added = 0; added < kPlaces - listed; ++added) {
        if (const auto chosen = nextUnchosen()) {
            setPlace(m_listed++, chosen);
        }
    }
}

void GameSwallowExp::askToFeed() const {
    // One chosen soul above green quality is enough to ask first.
    const bool precious = std::ranges::any_of(m_chosen, [](const auto& chosen) {
        const soul::Row* row = chosen ? soul::rowOf(*chosen) : nullptr;
        return row && row->quality > kQualityGreen;
    });
    if (precious) {
        ask({.title = clientText(soul::kNoticeText), .message = clientText(kPreciousText), .right = {{.action = [this] {
                                                                                               swallowStar();
                                                                                           }}}});
    } else {
        swallowStar();
    }
}

void GameSwallowExp::swallowStar() const {
    if (m_main.level >= soul::kTopLevel) {
        toastText(soul::kTopLevelText);
        return;
    }
    // The places may have holes, so the ids are gathered without them; with nothing chosen no
    // request is sent.
    std::vector<std::uint64_t> ids;
    for (const auto& chosen : m_chosen) {
        if (chosen) {
            ids.push_back(chosen->soulId);
        }
    }
    if (!ids.empty()) {
        LogicDivine::getSingleton()->requestTransfer(ids, m_main.soulId);
    }
}

void GameSwallowExp::onSwallowed(const DivineSwallowEventArgs& args) {
    // Works on a copy, since setStarInfo assigns its argument to m_main. That call also reads the
    // storage afresh and clears the choice.
    StarSoulSaveInfo fed = m_main;
    fed.level = args.level;
    fed.experience = args.experience;
    setStarInfo(fed);
}
