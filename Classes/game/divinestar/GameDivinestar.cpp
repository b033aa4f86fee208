/*
 * Runs the drawing and collecting of star souls as a cycle of requests to LogicDivine and events
 * from it. A draw is answered by kDrawn, which shows the new entry and, after its fade-in, either
 * draws again or rests, depending on m_autoDrawing. A collect is answered by kLooted, which starts
 * the animation; only at its end are the souls moved in the data and the places shown anew. The
 * window keeps no copy of the entries, so each show method reads them from LogicDivine. The busy
 * view goes up with a request and comes down when the cycle rests or fails.
 */
#include "game/divinestar/GameDivinestar.h"

#include "data/StarSoulRules.h"
#include "data/Tables.h"
#include "engine/action/Actions.h"
#include "game/common/PriceCheck.h"
#include "game/divinestar/SoulDisplay.h"
#include "logic/logicDivine/LogicDivine.h"
#include "logic/logicHero/LogicHeroData.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kLayout = 10000042;

enum ViewId {
    kExchange = 1,
    kAutoDraw = 2,
    kPurple = 3,
    kCollect = 4,
    kStorage = 5,
    kVipBadge = 6,
    kFreeBadge = 7,
    kCollectHint = 8,
    kEmptyCompass = 9,
    kStones = 10,
    kPurplePrice = 11,
    kClose = 12,
    kBusy = 13,
    kPurplePaid = 14,
    kPurpleFree = 15,
    kPurpleLeft = 16,
    kStoneFlash = 17,
    // Place `index` of the compass has the id 1001 + index, counted from 0.
    kFirstPlace = 1001,
    // These three count from star 1.
    kStarButtons = 100,
    // Star 3 has its marker at 10000 + 3 * 100 = 10300.
    kStarMarkers = 10000, // in hundreds
    kStarCosts = 100000,
};

enum PlaceViewId { kSoulBase = 10001, kJunkMark = 10007, kJunkLabel = 10008 };
enum Text { kCompassFullText = 40256, kNeedsVipText = 40262, kStarTooHighText = 40271 };

constexpr int kMarkerStep = 100;
constexpr float kAppearSeconds = 0.4f;
// Has to outlast the longest flight in fly(): 1 second of delay and 1.45 of movement.
constexpr float kFlightSeconds = 3.5f;
constexpr float kJunkSeconds = 1.2f;

LogicDivine& divine() {
    return *LogicDivine::getSingleton();
}

int entryCount() {
    return static_cast<int>(divine().getDrawList().size());
}

int litStar() {
    const int level = divine().getActivationLevel();
    // A level outside the stars counts as star 1, so there is one lit star at any time.
    return level >= 1 && level <= soul::kTopStar ? level : 1;
}

int goldCost(int star) {
    const auto* row = findRow<CDatasetAstrology_activation_infoData>(star);
    // A star without a row in the table costs nothing.
    return row ? row->goldCost : 0;
}

bool hasAutoDrawVip() {
    return LogicHeroData::getSingleton()->getVipLevel() >= soul::kAutoDrawVipLevel;
}

// The best souls on the compass, as many as the storage has room for.
std::vector<StarParam> soulsToCollect() {
    std::vector<StarParam> souls = divine().getDrawList();
    std::erase_if(souls, [](const StarParam& entry) { return !entry.isSoul(); });
    // Higher quality comes first, then higher loot priority. Equals keep the order in which they
    // were drawn.
    std::ranges::stable_sort(souls, std::greater(), [](const StarParam& entry) {
        return std::pair(entry.row.quality, entry.soul.lootPriority.get());
    });
    // With 5 souls and room for 3, the best 3 remain. The upper bound keeps resize from adding
    // blank entries, and the lower one turns negative room into none.
    souls.resize(std::clamp(divine().getFreeStorage(), 0, static_cast<int>(souls.size())));
    return souls;
}

void dissolve(Views place) {
    using namespace engine;
    place.root()->runAction(sequence(jumpBy(0.3f, {}, 5, 6), spawn(scaleTo(1, 1.3f), fadeOut(1))));
    if (View* label = place.get(kJunkLabel)) {
        label->runAction(sequence(show(), moveBy(0.8f, {0, 60})));
    }
}

void fly(View& place, const View& goal, int order) {
    using namespace engine;
    // Later souls fly faster: the first takes 1.45 seconds and the tenth 1. The order must stay
    // below 30 for the time to be positive.
    const float seconds = 1.5f - 0.05f * static_cast<float>(order);
    const Point end = place.convertToNodeSpace(goal.convertToWorldSpace());
    place.runAction(sequence(delay(1), spawn(moveTo(seconds, end), scaleTo(seconds, 0.5f), fadeOut(seconds))));
}

const ModuleRegistration<GameDivinestar> registration(MODULE_DIVINE_STAR);

} // namespace

GameDivinestar::GameDivinestar() : GameWindow(kLayout), m_freeAutoDrawUsed(divine().isFreeAutoDrawUsed()) {
    closeOnTap(kClose);
    onTap(kExchange, [] { open(MODULE_EXCHANGE_STAR); });
    onTap(kStorage, [] { open(MODULE_SWALLOW_STAR); });
    onTap(kAutoDraw, [this] { startAutoDraw(); });
    onTap(kPurple, [this] { lightPurpleStar(); });
    onTap(kCollect, [this] {
        // Otherwise the end of the collect animation would go on drawing.
        m_autoDrawing = false;
        if (entryCount() > 0) {
            requestLootSoul();
        }
    });
    for (int star = 1; star <= soul::kTopStar; ++star) {
        setNumber(kStarCosts + star, goldCost(star));
        // All stars share one request, which acts on the lit star; showBtnState leaves only that
        // button enabled.
        onTap(kStarButtons + star, [this] { requestDivineStar(); });
    }
    showStar();
    showFreeGetState();
    showBtnState();
    showStones();
    showFreePurStarState();
    subscribeToCompass();
    // Sent last, when the subscriptions are in place to receive what follows.
    divine().requestCompassOpen();
}

GameDivinestar::~GameDivinestar() {
    // The logic object may be gone before the window, and divine() dereferences it unchecked.
    if (LogicDivine::exists()) {
        divine().requestCompassClose();
    }
}

void GameDivinestar::subscribeToCompass() {
    subscribe(&divine(), LogicDivine::kDrawn, {&GameDivinestar::onNewStar, this});
    subscribe(&divine(), LogicDivine::kDrawFailed, [this] { stopDrawing(); });
    subscribe(&divine(), LogicDivine::kLevelChanged, [this] { showBtnState(); });
    subscribe(&divine(), LogicDivine::kLooted, [this] { playStarAction(); });
    subscribe(&divine(), LogicDivine::kExchanged, [this] { showStones(); });
    subscribe(&divine(), LogicDivine::kStonesGained, [this] { flashStones(); });
    subscribe(&divine(), LogicDivine::kPurpleUsed, [this] { showFreePurStarState(); });
    // A refused collect may have picked up some of the souls.
    subscribe(&divine(), LogicDivine::kErrorShown, [this] {
        // The stop also ends automatic drawing, which would otherwise stay switched on with no
        // request under way to continue it.
        stopDrawing();
        showStar();
    });
}

void GameDivinestar::showStar() const {
    for (int index = 0; index < soul::kCompassPlaces; ++index) {
        showPlace(index);
    }
}

// An empty compass says how it fills, and has nothing to collect.
void GameDivinestar::showEmptiness() const {
    setVisible(kEmptyCompass, entryCount() == 0);
    setEnabled(kCollect, entryCount() > 0);
}

void GameDivinestar::showPlace(int index) const {
    const Views place = child(kFirstPlace + index);
    View* label = place.get(kJunkLabel);
    if (!label) {
        return;
    }
    // Entries fill the places from the first on, so a place past their count is empty and gets
    // hidden below.
    const StarParam* entry = index < entryCount() ? &divine().getDrawList()[index] : nullptr;
    label->stopAllActions();
    label->setVisible(false, false);
    // The layout pass brings back what the collect animation has moved.
    label->requestLayout(true);
    // Stops a running fade, flight or shake before scale and opacity are reset, since it would
    // overwrite them in the next frame.
    place.root()->stopAllActions();
    place.root()->getNode()->setScale(1);
    place.root()->getNode()->setOpacity(engine::kOpaque);
    place.root()->setVisible(entry != nullptr, true);
    soul::showParticle(place, entry && entry->isSoul() ? &entry->row : nullptr);
    if (entry) {
        soul::showInQuality(place, soul::kName, entry->row.name, entry->row);
        place.setVisible(kSoulBase, entry->isSoul());
        place.setVisible(kJunkMark, !entry->isSoul());
    }
    showEmptiness();
}

void GameDivinestar::showBtnState() const {
    for (int star = 1; star <= soul::kTopStar; ++star) {
        setEnabled(kStarButtons + star, star == litStar());
        setVisible(kStarMarkers + star * kMarkerStep, star == litStar());
    }
}

void GameDivinestar::showFreeGetState() const {
    // The free badge is for players below the VIP level who have not used their free run. Everyone
    // else sees the VIP badge, also those who have the level.
    const bool free = !m_freeAutoDrawUsed && !hasAutoDrawVip();
    setVisible(kFreeBadge, free);
    setVisible(kVipBadge, !free);
}

void GameDivinestar::showFreePurStarState() const {
    const int left = divine().getPurpleLeft();
    setVisible(kPurplePaid, left <= 0);
    setVisible(kPurpleFree, left > 0);
    setNumber(kPurpleLeft, left);
    setNumber(kPurplePrice, soul::kPurpleStarDiamonds);
}

void GameDivinestar::showStones() const {
    setNumber(kStones, divine().getStarStones());
}

void GameDivinestar::setBusy(bool busy) const {
    setVisible(kBusy, busy);
}

void GameDivinestar::requestDivineStar() {
    // cmp_less compares by value even if the two types differ in sign. Both refusals stop
    // automatic drawing, so a run ends by itself when gold runs out or the compass is full.
    if (std::cmp_less(LogicHeroData::getSingleton()->gold, goldCost(litStar()))) {
        open(MODULE_QUICK_BUY_GOLD);
        stopDrawing();
    } else if (entryCount() >= soul::kCompassPlaces) {
        toastText(kCompassFullText);
        stopDrawing();
    } else {
        setBusy(true);
        divine().requestNewStar();
    }
}

void GameDivinestar::onNewStar() {
    // The newest entry is the last in the list.
    const int index = entryCount() - 1;
    showPlace(index);
    showFreeGetState();
    if (View* place = get(kFirstPlace + index)) {
        // Must follow showPlace, which stops the actions of the place and makes it opaque.
        place->runAction(engine::fadeIn(kAppearSeconds));
    }
    // Waiting for the fade-in also paces automatic drawing, to at most one soul every 0.4 seconds.
    after(kAppearSeconds, [this] { drawOnOrRest(); });
}

void GameDivinestar::drawOnOrRest() {
    // Reached after each draw and after each collect, so a run that began on a full compass goes
    // on drawing once it has been emptied.
    if (m_autoDrawing && isAlive()) {
        requestDivineStar();
    } else {
        setBusy(false);
    }
}

void GameDivinestar::stopDrawing() {
    m_autoDrawing = false;
    setBusy(false);
}

void GameDivinestar::startAutoDraw() {
    if (m_freeAutoDrawUsed && !hasAutoDrawVip()) {
        toastText(kNeedsVipText);
        return;
    }
    // Set before any answer arrives, so a second tap without the VIP level is already refused.
    m_freeAutoDrawUsed = true;
    m_autoDrawing = true;
    showFreeGetState();
    setBusy(true);
    if (entryCount() >= soul::kCompassPlaces) {
        requestLootSoul();
    } else {
        // Only the first draw of a run uses this request. Those after it come from drawOnOrRest as
        // ordinary draws.
        divine().requestAutoNewStar();
    }
}

void GameDivinestar::lightPurpleStar() const {
    // Diamonds are checked only when no free use is left.
    if (divine().getPurpleLeft() <= 0 && !checkDiamonds(soul::kPurpleStarDiamonds)) {
        return;
    }
    if (litStar() < soul::kPurpleStar) {
        divine().requestPurStar();
    } else {
        toastText(kStarTooHighText);
    }
}

void GameDivinestar::requestLootSoul() {
    const std::vector<StarParam> souls = soulsToCollect();
    // Without a soul to take, the request is still sent while placeholders remain, with an empty
    // list.
    const bool worthSending = !souls.empty() || divine().getPlaceholderCount() > 0;
    if (worthSending && divine().requestLootStar(souls)) {
        setBusy(true);
    } else {
        stopDrawing();
    }
    // Told in either case, so the player learns why souls stay on the compass even when a request
    // went out.
    if (divine().getFreeStorage() < 1) {
        toastText(soul::kStorageFullText);
    }
}

void GameDivinestar::playStarAction() {
    setBusy(true);
    const View* storage = get(kStorage);
    int flown = 0;
    // The looted entries are still in the list at this point, which is why index and place match.
    // Souls that are not being looted stay where they are.
    for (int index = 0; storage && index < entryCount(); ++index) {
        const StarParam& entry = divine().getDrawList()[index];
        const Views place = child(kFirstPlace + index);
        if (place.root() && !entry.isSoul()) {
            dissolve(place);
        } else if (place.root() && divine().isBeingLooted(entry.soul.soulId)) {
            // The count is raised first, so the first soul flies with order 1.
            fly(*place.root(), *storage, ++flown);
        }
    }
    if (View* hint = get(kCollectHint); hint && (flown > 0 || divine().getPlaceholderCount() > 0)) {
        hint->setVisible(true, false);
        hint->runAction(engine::repeatForever(engine::sequence(engine::fadeTo(1.2f, 125), engine::fadeTo(0.5f, 255))));
    }
    after(flown > 0 ? kFlightSeconds : kJunkSeconds, [this] { starActionEnd(); });
}

void GameDivinestar::starActionEnd() {
    // Goes before showStar, which draws the places from the list as it is by then.
    divine().moveLootDataToStroge();
    if (View* hint = get(kCollectHint)) {
        hint->stopAllActions();
        hint->setVisible(false, false);
    }
    showStar();
    drawOnOrRest();
}

void GameDivinestar::flashStones() const {
    if (View* flash = get(kStoneFlash)) {
        // Gains in quick succession restart the flash instead of running several at once.
        flash->stopAllActions();
        flash->runAction(engine::sequence(engine::show(), engine::fadeIn(0.8f), engine::fadeOut(0.8f)));
    }
    showStones();
}
