/*
 * Shows one chosen pet in detail above a pager through the hero's pets, and lets it follow, rest
 * or be fed. m_pet is the chosen pet as last shown; showPet replaces it and redraws everything
 * about it. Requests go to LogicPet, and its events bring the results: the handlers look the pet
 * up again by id and compare it with m_pet before replacing it, to find a level gained. When a
 * level is gained the experience bar needs two moves, the second of which is started from update.
 */
#include "game/pet/GamePet.h"

#include "app/DisplayManager.h"
#include "app/ui/drawable/DrawableImage.h"
#include "app/ui/widget/HorizontalProgress.h"
#include "app/ui/widget/NodeHostView.h"
#include "battle/BattleEntity.h"
#include "battle/action/AnimAction.h"
#include "data/PetRules.h"
#include "engine/action/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "game/common/DialogCommon.h"
#include "game/common/LoadingDialog.h"
#include "game/common/PriceCheck.h"
#include "game/pet/FeedPet.h"
#include "logic/logicPet/LogicPet.h"
#include "logic/logicProp/PropUtil.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"

#include <fmt/format.h>

namespace {

constexpr int kLayout = 10000143;
constexpr int kPageLayout = 10000144;

enum ViewId {
    kState = 1,
    kModel = 2,
    kFollow = 3,
    kPreviousPage = 4,
    kPager = 5,
    kNextPage = 6,
    kName = 7,
    kKind = 8,
    kLevel = 9,
    kFirstAttribute = 10, // a name and a value for each of the three
    kFirstGain = 16,      // likewise
    kBar = 22,
    kExperience = 23,
    kFeed = 24,
    kClose = 25,
    kProperties = 26,
    kFollowCaption = 27,
    kLevelUpHost = 28,
    kGlow = 30,
    kSecondGlow = 31,
    kFollowMark = 32,
    kBarLevel = 33,
    kBag = 34,
    kOwnTab = 38,
};

// Added to a cell's id.
enum CellPart { kHead = 1, kCellState = 2, kCellMark = 3 };

enum Text {
    kFullyRaisedText = 40181,
    kCellRestsText = 60040,
    kCellFollowsText = 60041,
    kFollowText = 60042,
    kRestText = 60043,
    kRestsText = 60044,
    kFollowsText = 60045,
    kFirstKindText = 60046,
    kFirstAttributeText = 60049,
    kBuyMealText = 60055,
    kCannotGrowText = 60056,
    kFeedText = 60076,
};

// The page layout has to offer this many cells, with the ids that cellId gives.
constexpr int kPetsPerPage = 3;
constexpr int kKinds = 3;
constexpr float kFullBar = 100;
constexpr int kActionsPerBase = 100;
constexpr int kShowAction = 6;
constexpr int kLevelUpEffect = 500033;
// As shares of the host's box: halfway across it and a twentieth of its height.
constexpr engine::Point kFooting{0.5f, 0.05f};

const std::vector<PetInfo>& pets() {
    return LogicPet::getSingleton()->getPets();
}

// Rounds up: 7 pets make (7 + 2) / 3 = 3 pages, and no pets make 0.
int pageCount() {
    return (static_cast<int>(pets().size()) + kPetsPerPage - 1) / kPetsPerPage;
}

// Places 0, 1 and 2 have the ids 10, 20 and 30. A CellPart is added to these, so the parts of
// place 1 are 21, 22 and 23, and a part must stay below 10 to keep out of the next cell.
int cellId(int place) {
    constexpr int kIdsPerCell = 10;
    return (place + 1) * kIdsPerCell;
}

bool isKnownKind(int kind) {
    return kind >= 1 && kind <= kKinds;
}

// The picture's number is the kind plus one, in two digits: kind 1 uses 02.png and kind 3 uses
// 04.png. Without data, or with an unknown kind, it is 01.png.
std::string getPetColor(const CDatasetPet_dataData* data) {
    return fmt::format("mirror_image:qmgui/mirror/{:02}.png", data && isKnownKind(data->kind) ? data->kind + 1 : 1);
}

// Drifts 25 to the right and back, then 25 to the left and back, while it fades out and in. Four
// moves of 2 seconds last as long as two fades of 4, so both end together, and each repetition
// starts from the same place.
engine::ActionPtr driftingGlow() {
    using namespace engine;
    const auto drift = [](float x) { return moveBy(2, {x, 0}); };
    return repeatForever(
        spawn(sequence(drift(25), drift(-25), drift(-25), drift(25)), sequence(fadeOut(4), fadeIn(4))));
}

// Replaces the host's content with a new entity that runs the action. The box is in scaled units
// and the entity's position is not, hence the division: at scale 2 a box of 400 by 600 puts the
// figure at 100, 15.
void showFigure(NodeHostView* host, engine::ActionPtr action, float scale) {
    if (!host) {
        return;
    }
    const LayoutParams& box = host->getLayoutParams();
    const auto figure = BattleEntity::create();
    figure->setGravity(false);
    figure->setPosition(engine::Point(box.width * kFooting.x, box.height * kFooting.y) / displayScale());
    figure->setScale(scale);
    figure->runAction(std::move(action));
    host->setContent(figure);
}

const ModuleRegistration<GamePet> registration(MODULE_PET);

} // namespace

GamePet::GamePet() : GameWindow(kLayout), m_pager(get<HorizontalPager>(kPager)), m_bar(get<HorizontalProgress>(kBar)) {
    m_noAnimationOver = {MODULE_PROPERTIES, MODULE_BACKPACK};
    closeOnTap(kClose);
    onTap(kFollow, [this] { toggleFollowing(); });
    onTap(kFeed, [this] { feed(); });
    onTap(kProperties, [] { open(MODULE_PROPERTIES); });
    onTap(kBag, [] { open(MODULE_BACKPACK); });
    setSelected(kOwnTab, true);
    // Stops before the subscriptions, because the event handlers use the pager and the bar without
    // checking them.
    if (!m_pager || !m_bar) {
        return;
    }
    initBar();
    // Comes before a pet is shown, so pages may be filled while m_pet is still empty.
    initPager();
    showDefaultPet();
    subscribe(LogicPet::getSingleton(), LogicPet::kPetsChanged, {&GamePet::onPetsChanged, this});
    subscribe(LogicPet::getSingleton(), LogicPet::kFeedFinished, {&GamePet::onFeedFinished, this});
}

GamePet::~GamePet() {
    ModuleManager::getSingleton()->closeModule(MODULE_FIGHT_CHANGE);
}

void GamePet::onOpen() {
    GameWindow::onOpen();
    ModuleManager::getSingleton()->closeModule(MODULE_BACKPACK);
    ModuleManager::getSingleton()->closeModule(MODULE_PROPERTIES);
}

// Finishes the bar's movement after a gained level. updatePetExpAndLevel has sent the bar to 100;
// once it arrives there, it jumps to 0 without animation and then moves on to the target. From 80
// percent to 30 percent of the next level it runs 80 to 100, then 0 to 30. The flag is cleared
// first, so this happens once, however many levels were gained.
void GamePet::update(float dt) {
    GameWindow::update(dt);
    if (m_rollingOver && m_bar->getProgress() >= kFullBar) {
        m_rollingOver = false;
        moveBar(0, false);
        moveBar(m_targetPercent, true);
    }
}

void GamePet::initPager() {
    onTap(kPreviousPage, [this] { m_pager->getScroller().scrollToPre(); });
    onTap(kNextPage, [this] { m_pager->getScroller().scrollToNext(); });
    m_pager->setScrollListener(this);
    setItems(kPager, kPageLayout, pageCount, [this](Views page, int index) { fillPage(page, index); });
    // Opens at the page with the following pet: index 4 is on page 1, the second one.
    m_pager->setPageIndex(LogicPet::getSingleton()->getFollowPetIndex() / kPetsPerPage);
    updatePageButtons();
}

// Puts a particle effect at the bar's marker. It is stopped at once, as it should run only when
// the bar moves after a meal. If the particles cannot be loaded, the bar works without a marker.
void GamePet::initBar() {
    m_barSparks = engine::ParticleSystem::fromFile("particle/pet_shenji002.plist");
    if (m_barSparks) {
        auto* marker = new DrawableImage(this);
        m_barSparks->stop();
        marker->getRootNode()->addChild(m_barSparks);
        m_bar->setBarDrawable(marker);
    }
}

void GamePet::fillPage(Views page, int pageIndex) {
    for (int place = 0; place < kPetsPerPage; ++place) {
        const int cell = cellId(place);
        // Page 1 and place 2 make index 5. Places past the last pet have their cell hidden and are
        // left unfilled.
        const int index = pageIndex * kPetsPerPage + place;
        const bool filled = index < std::ssize(pets());
        page.setVisible(cell, filled);
        if (!filled) {
            continue;
        }
        const Pet pet{pets()[index]};
        const auto* look = pet.getPetResData();
        page.setImage(cell + kHead, look ? look->listHead : "");
        page.setBackground(cell + kHead, getPetColor(pet.getPetData()));
        page.setText(cell + kCellState, clientText(pet.info.follows() ? kCellFollowsText : kCellRestsText));
        page.setVisible(cell + kCellMark, m_pet && m_pet->info.petId.get() == pet.info.petId.get());
        // Captures the index and looks the pet up at the time of the tap, so the pages must be
        // refreshed when the list of pets changes; onPetsChanged does that. Tapping the pet
        // already shown does nothing, which spares a restart of its figure.
        page.onTap(cell, [this, index] {
            if (!m_pet || m_pet->info.petId.get() != pets()[index].petId.get()) {
                showPet(pets()[index]);
                markChosenCell();
                LogicPet::getSingleton()->fireEvent(LogicPet::kPetChosen);
            }
        });
    }
}

// In place, since rebuilding the pages would destroy the cell that is being tapped.
void GamePet::markChosenCell() const {
    const auto& pages = m_pager->getChildren();
    // Takes the pager's children to be the pages in order, and stops at the last one that exists.
    // Index 4 is thus found on child 1 in the cell of place 1. m_pet must be set, as it is right
    // after showPet.
    for (int index = 0; index < std::ssize(pets()) && index / kPetsPerPage < std::ssize(pages); ++index) {
        if (View* mark = Views(pages[index / kPetsPerPage]).get(cellId(index % kPetsPerPage) + kCellMark)) {
            mark->setVisible(pets()[index].petId.get() == m_pet->info.petId.get(), false);
        }
    }
}

// With a single page, or none, both buttons are hidden: for 0 pages the last index is -1, and 0 is
// not below it.
void GamePet::updatePageButtons() const {
    setVisible(kPreviousPage, m_pager->getPageIndex() > 0);
    setVisible(kNextPage, m_pager->getPageIndex() < pageCount() - 1);
}

// Prefers the following pet and otherwise takes the first. Without pets m_pet is left as it was,
// and for this reason the button handlers check it.
void GamePet::showDefaultPet() {
    if (!pets().empty()) {
        const PetInfo* follower = LogicPet::getSingleton()->getFollowPetInfo();
        showPet(follower ? *follower : pets().front());
    }
}

void GamePet::showPet(const PetInfo& info) {
    m_pet = Pet{info};
    // A roll begun for the former pet would otherwise send this pet's bar to 100 first.
    m_rollingOver = false;
    updatePetState(true);
    updatePetModel();
    updatePetBaseInfo();
    updatePetLevelInfo();
    updatePetExpAndLevel(false);
}

// The state tells what the pet does, while the button's caption tells what a tap would do, so a
// following pet shows kFollowsText beside kRestText. When silent, as on a mere change of the shown
// pet, no sound is played.
void GamePet::updatePetState(bool silent) const {
    const bool follows = m_pet->info.follows();
    setText(kState, clientText(follows ? kFollowsText : kRestsText));
    setText(kFollowCaption, clientText(follows ? kRestText : kFollowText));
    setVisible(kFollowMark, follows);
    for (const int id : {kGlow, kSecondGlow}) {
        setVisible(id, follows);
        if (View* glow = get(id)) {
            // The drifting repeats forever, so without this a second call would add another one on
            // top of the first.
            glow->stopAllActions();
            if (follows) {
                glow->runAction(driftingGlow());
            }
        }
    }
    if (follows && !silent) {
        SoundManager::instance()->playEffect("sound/effect/sound23.ogg");
    }
}

void GamePet::updatePetModel() const {
    if (const auto* look = m_pet->getPetResData()) {
        // Action numbers are grouped by hundreds: an actionBase of 12 gives action 1206.
        const int action = look->actionBase * kActionsPerBase + kShowAction;
        showFigure(get<NodeHostView>(kModel), AnimAction::createLoopCActionByActionID(action), look->scale);
    }
}

void GamePet::updatePetBaseInfo() const {
    if (const auto* data = m_pet->getPetData()) {
        setText(kName, data->name);
        if (isKnownKind(data->kind)) {
            // The texts of the kinds have consecutive ids, so kind 2 reads 60047. For an unknown
            // kind the text stays as it was.
            setText(kKind, clientText(kFirstKindText + data->kind - 1));
        }
    }
}

// Shows the attributes at the present level beside what the next level adds.
void GamePet::updatePetLevelInfo() const {
    const auto* data = m_pet->getPetData();
    if (!data) {
        return;
    }
    const bool raised = m_pet->isFullyRaised();
    // Each attribute takes two ids, a name and its value: the second one uses 12 and 13 for the
    // present value, 18 and 19 for the gain. There is room for three, since a fourth would run
    // from 16 into the ids of the gains.
    int offset = 0;
    for (const PetAttribute& attribute : data->attributes) {
        const int now = kFirstAttribute + offset;
        const int next = kFirstGain + offset;
        offset += 2;
        // Types outside this range have no name among the texts, so their four views are hidden.
        const bool named = attribute.type >= PetAttributeType::Attack && attribute.type <= PetAttributeType::Dodge;
        for (const int id : {now, now + 1, next, next + 1}) {
            setVisible(id, named);
        }
        if (named) {
            const std::string name = clientText(kFirstAttributeText + static_cast<int>(attribute.type) - 1);
            setText(now, name);
            setText(now + 1, fmt::format(" +{}", pet::valueAt(*data, attribute, m_pet->info.level)));
            // A fully raised pet has no next level, so a dash stands in place of the gain.
            setText(next, raised ? "    " : name);
            setText(next + 1, raised ? "-" : fmt::format(" +{}", attribute.gainPerLevel));
        }
    }
}

// Draws the level and the experience from m_pet, which must be up to date. A need of 0 or less
// means that the pet cannot grow, which gives a full bar and a text instead of numbers. With 150
// of 600 the target is 25 percent. During a roll over the bar is sent to 100 first, and update
// later reads m_targetPercent for the rest.
void GamePet::updatePetExpAndLevel(bool animated) {
    const int experience = m_pet->info.experience;
    const int needed = m_pet->getLevelNeedExp();
    setNumber(kLevel, m_pet->info.level);
    setNumber(kBarLevel, m_pet->info.level);
    setText(kExperience, needed > 0 ? fmt::format("{}/{}", experience, needed) : clientText(kFullyRaisedText));
    m_targetPercent = needed > 0 ? kFullBar * static_cast<float>(experience) / static_cast<float>(needed) : kFullBar;
    moveBar(m_rollingOver ? kFullBar : m_targetPercent, animated);
    if (m_barSparks) {
        animated ? m_barSparks->restart() : m_barSparks->stop();
    }
}

// The animation is switched before the progress is set, so that it applies to this move.
void GamePet::moveBar(float percent, bool animated) const {
    m_bar->setAnimated(animated);
    m_bar->setProgress(percent);
}

// Only sends the request; the views change when onPetsChanged arrives, which also hides the
// loading dialog.
void GamePet::toggleFollowing() {
    if (!m_pet) {
        return;
    }
    const PetInfo* follower = LogicPet::getSingleton()->getFollowPetInfo();
    // Noted before the request, because afterwards the list tells only who follows now, and
    // showFightChange needs the fight number of the pet replaced.
    m_formerFollower = follower ? std::optional(Pet{*follower}) : std::nullopt;
    LogicPet::getSingleton()->requestChangePetStateByID(m_pet->info.petId);
    LoadingDialogManager::getInstance()->showDialog();
}

// A pet that starts to follow adds its fight number, less that of the pet it replaces: 500 in
// place of 300 shows 200. A pet of 500 that now rests shows -500. A change of 0 shows nothing.
void GamePet::showFightChange() const {
    int change = m_pet->getFightNumber();
    if (!m_pet->info.follows()) {
        change = -change;
    } else if (m_formerFollower && m_formerFollower->info.petId.get() != m_pet->info.petId.get()) {
        change -= m_formerFollower->getFightNumber();
    }
    if (change != 0) {
        PropUtil::showFightChangeEffect(change);
    }
}

// Checks in order: a fully raised pet gets a notice, a hero without pet food is offered a meal for
// diamonds, and otherwise the window for choosing food opens, which must be told the pet's id.
void GamePet::feed() {
    if (!m_pet) {
        return;
    }
    if (m_pet->isFullyRaised()) {
        toastText(kCannotGrowText);
    } else if (FeedPet::ownedFood().empty()) {
        DialogCommon* dialog = ask({.message = clientText(kBuyMealText),
                                    .middle = {{clientText(kFeedText), [this] { feedForDiamonds(); }}},
                                    .closeButton = true});
        if (dialog) {
            dialog->setCenterAlign(false);
        }
    } else if (auto* window = open<FeedPet>(MODULE_FEED_PET)) {
        window->setPetId(m_pet->info.petId);
    }
}

void GamePet::feedForDiamonds() {
    if (checkDiamonds(pet::kMealDiamonds)) {
        // A meal for diamonds uses no stack of food, so the stack's uid and the amount are 0.
        m_meal.serve(m_pet->info.petId, 0, 0);
    }
}

// Renews the shown pet from the list, or shows the default one if it is no longer there. The pages
// are refreshed in both cases, since states, marks and the number of pets may differ.
void GamePet::onPetsChanged() {
    LoadingDialogManager::getInstance()->hideDialog();
    if (const PetInfo* info = m_pet ? LogicPet::getSingleton()->getPetByPetID(m_pet->info.petId) : nullptr) {
        m_pet = Pet{*info};
        updatePetState(false);
        showFightChange();
    } else {
        showDefaultPet();
    }
    refreshList(kPager);
    updatePageButtons();
}

void GamePet::onFeedFinished() {
    const PetInfo* info = m_pet ? LogicPet::getSingleton()->getPetByPetID(m_pet->info.petId) : nullptr;
    if (!info) {
        return;
    }
    // Compared before m_pet is replaced below, as m_pet still has the level from before the meal.
    // The flag must likewise be set before updatePetExpAndLevel, which decides by it where the bar
    // goes first.
    if (info->level.get() > m_pet->info.level.get()) {
        m_rollingOver = true;
        // The closing hide makes the figure vanish after the effect has played, since it would
        // otherwise stay in its host.
        showFigure(get<NodeHostView>(kLevelUpHost),
                   engine::sequence(AnimAction::createByEffectID(kLevelUpEffect), engine::hide()), 1);
    }
    m_pet = Pet{*info};
    // Animated, unlike in showPet, so that the player sees the bar grow and the sparks run.
    updatePetExpAndLevel(true);
    updatePetLevelInfo();
}
