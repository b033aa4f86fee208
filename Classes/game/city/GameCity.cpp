/*
 * Puts the town's HUD together and passes events between its panes. The layout is installed first,
 * then the menu, slots, unlocks, notices and ring are built on its root, and last come the
 * subscriptions, the buttons and the first values. Changes in the logic singletons refresh single
 * parts of the hero's card, the pet and the task button. The menu reports the end of its
 * animations here, and the unlocks and slots are told in turn. The guide gets this object as a
 * component while a land scene runs.
 */
#include "game/city/GameCity.h"

#include "app/GameScene.h"
#include "app/ui/custom/SlicesView.h"
#include "app/ui/widget/NodeHostView.h"
#include "data/Tables.h"
#include "data/records/HeroRecords.h"
#include "data/records/WorldRecords.h"
#include "engine/action/Actions.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/arealist/GameArealist.h"
#include "game/changename/ChangeName.h"
#include "game/chat/ChatScroller.h"
#include "game/city/CityViews.h"
#include "game/city/SlotMarks.h"
#include "game/common/Hints.h"
#include "game/task/GameNpcPlan.h"
#include "game/task/GameTaskPlan.h"
#include "landbattle/controller/ControllerMainPlayer.h"
#include "landbattle/entity/LandArrow.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/ArealistCache.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicGuild/GuildLogic.h"
#include "logic/logicHero/LogicAttrib.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicLogin/LogicLogin.h"
#include "logic/logicMap/LogicCity.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicPet/LogicPet.h"
#include "logic/logicProp/PropertiesLogic.h"
#include "logic/logicTask/LogicTask.h"
#include "platform/PlatformConfig.h"
#include "scene/CityScene.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"
#include "util/PlayerUtil.h"
#include "util/TimeUtil.h"

#include <vector>

using namespace city;

namespace {

constexpr int kLayout = 10000036;
constexpr int kLineText = 60032;

constexpr int kFaceSize = 2;
constexpr float kCoverFadeSeconds = 1;
constexpr float kBannerBackingFactor = 1.4f;

// What the names over heads keep clear of: the hero's card, the notices, the chat ticker, the joystick and every round
// button, the menu's among them while it is out. An empty slot draws nothing and takes no room.
std::vector<int> hudParts() {
    std::vector<int> parts{kServerLine,   kNavigation, kMenuSwitch,         kChatNotice, kTeamNotice, kFriendNotice,
                           kUnreadNotice, kTaskNotice, kCompensationNotice, kChatTicker, kRudder,     kMailHighlight};
    for (const NS_Toggle::SlotGroup group : NS_Toggle::kSlotGroups) {
        // Both ends of a group belong to it, so the comparison includes the last slot.
        for (int slot = group.first; slot <= group.last; ++slot)
            parts.push_back(slot);
    }
    return parts;
}
// The server line stands for the card that it shares with the hero's head, the VIP plate and the pet's head.
constexpr int kHeldHudParts[] = {kServerLine};
// The controls over the street, which fade for the townsfolk who walk behind them.
constexpr int kStreetControls[] = {kRudder, kNavigation, kMenuSwitch};
// The town's name, shown a moment as the hero comes in.
constexpr int kMomentaryParts[] = {kBanner};

// Runs in the initialiser of the base class, so the layout stands before a member asks for root().
// The immediate layout pass gives the views their places before the panes are built on them.
Views install(GameScene& scene) {
    const Views views(&scene, kLayout);
    scene.setUI(views.root());
    scene.instantLayout();
    return views;
}

void openOwnProperties() {
    // The window's subject is set before the window is asked for, so that it does not come up with
    // a role chosen earlier.
    PropertiesLogic::getSingleton()->setPropRoleID(LogicHeroData::getSingleton()->roleId, PropertiesLogic::kQueryHero);
    ChangeName::offerBefore(MODULE_PROPERTIES);
}

void onOpenNpcPlan(const EventOpenNpc& event) {
    if (auto* talk = ModuleBase::open<GameNpcPlan>(MODULE_NPCTASK)) {
        // The window has to exist before it can be told its NPC, and open may yield none.
        talk->initNpcInfo(event.npcId);
    }
}

// The guide's arrows over the town, from the thing's feet: where the box sits, and how large it is. An NPC that the
// guide points at is drawn so that his task mark and name stay clear of the box.
constexpr int kGuideNpc = 3;
constexpr int kGuidePortal = 2;
constexpr engine::Rect kNpcArrow{-70, 250, 250, 100};
constexpr engine::Rect kPortalArrow{-50, 230, 250, 100};
enum GuideText { kNpcArrowText = 30063, kPortalArrowText = 30064 };

// `Row` is a table whose rows have an x and a y. The offset is added to them: an NPC at (1000,
// 400) with kNpcArrow puts the box's corner at (930, 650), its size unchanged. Without a running
// town or without the row nothing is drawn.
template <class Row>
void pointAt(int rowId, engine::Rect offset, int textId) {
    CityScene* scene = CityScene::getRunning();
    const Row* row = findRow<Row>(rowId);
    if (scene && row) {
        scene->addLandArrow(offset.translated({static_cast<float>(row->x), static_cast<float>(row->y)}),
                            clientText(textId), LandArrow::kDown);
    }
}

std::string_view navigationIconOf(const CTask* task) {
    // Having no task is treated like a task that leads nowhere, and both get the wayfinding icon.
    switch (task ? task->getNavigationType() : CTask::kNavigateNowhere) {
    case CTask::kNavigateToPortal: return "qmgui/main/icon_area.png";
    case CTask::kNavigateToNpc: return "qmgui/main/icon_npc.png";
    case CTask::kNavigateToWindow: return "qmgui/main/icon_ui.png";
    default: return "qmgui/main/icon_wayfinding.png";
    }
}

} // namespace

std::vector<engine::Rect> GameCity::getGuideLights() const {
    const engine::Rect window({}, engine::Director::instance().getWindowSize());
    std::vector<engine::Rect> lights;
    for (const LandArrow* arrow : LogicEntityMgr::getSingleton()->arrows) {
        // An arrow that is listed but not running or not visible must not light up a spot where
        // nothing is seen.
        if (!arrow->isRunning() || !arrow->isVisible()) {
            continue;
        }
        // Only what lies inside the window counts: a box from x -50 to 200 is cut to 0 to 200, and
        // one wholly outside comes out empty and is dropped.
        if (const engine::Rect box = engine::drawnBoundsOf(*arrow, {.counts = engine::isSeen}).intersection(window);
            !box.isEmpty()) {
            lights.push_back(box);
        }
    }
    return lights;
}

// The order of the members matters. The slots ask the menu whether it is expanded while they are
// being built, and the unlocks take both, so the menu must be declared first and the unlocks after
// the slots.
GameCity::GameCity(GameScene& scene)
    : Views(install(scene)), m_menu(Views(root()), *this), m_slots(scene, Views(root()), m_menu),
      m_unlocks(scene, Views(root()), m_menu, m_slots), m_notices(Views(root())),
      m_ring(get<NodeHostView>(kExperienceRing)), m_bands(Views(root()), scene.getSchedulerManager(),
                                                          {.read = hudParts(),
                                                           .held = kHeldHudParts,
                                                           .giveWay = true,
                                                           .fadeForFigures = kStreetControls,
                                                           .fadeOverNames = kMomentaryParts}) {
    ControllerMainPlayer::clearCD();
    ArealistCache::getSingleton()->setCurCityID();
    setSubscribeEvent();
    bindButtons();
    // The events only report later changes, so from here on the first values are drawn by calling
    // the same methods that the events call.
    showHero();
    setText(kServerLine,
            clientText(kLineText) + std::to_string(engine::Settings::instance().getInt(PlatformConfig::kUserLastLine)));
    updateServerTime();
    updateNavigationStatus();
    displayCityName();
    // A window opened over the town ends its name's banner, which would otherwise stand half slid under the shade, and
    // so does a step of the guide, whose lights it would fade in over.
    every(SchedulerManager::kEveryFrame, [this] {
        if (ModuleManager::getSingleton()->coversScene() || LogicGuide::getSingleton()->isBlockingInput()) {
            get<SlicesView>(kBanner)->finish();
        }
    });
    LogicChat::getSingleton()->clearCityChat();
    m_ticker = std::make_unique<ChatScroller>(get<ViewGroup>(kChatTicker), scene.getSchedulerManager(),
                                              SchedulerManager::kEveryFrame);
}

// The guide and the rudder were given this object's address and may outlive it, so both have to
// let go of it here.
GameCity::~GameCity() {
    LogicGuide::getSingleton()->unRegisterComponent(this);
    ModuleManager::getSingleton()->closeModule(MODULE_PROPERTIES);
    if (RudderView* rudder = getRudder()) {
        rudder->setTouchListener(nullptr);
    }
}

RudderView* GameCity::getRudder() const {
    return get<RudderView>(kRudder);
}

void GameCity::setSubscribeEvent() {
    LogicAttrib* attributes = LogicAttrib::getSingleton();
    subscribe(attributes, kAttrLevel, {&GameCity::updateLevel, this});
    subscribe(attributes, kAttrExperience, [this] { m_ring.updateExpProgress(); });
    // The plate shows the active VIP level, which a temporary VIP also affects, so its beginning
    // and its end refresh the same number as a change of the attribute.
    subscribe(attributes, kAttrVipLevel, {&GameCity::showVipLevel, this});
    subscribe(LogicHeroData::getSingleton(), LogicHeroData::kTempVipBegan, {&GameCity::showVipLevel, this});
    subscribe(LogicHeroData::getSingleton(), LogicHeroData::kTempVipEnded, {&GameCity::showVipLevel, this});
    subscribe(LogicLogin::getSingleton(), LogicLogin::kClockSynchronised, {&GameCity::updateServerTime, this});
    subscribe(LogicPet::getSingleton(), LogicPet::kPetsChanged, {&GameCity::processPetInfo, this});
    // The highlight stays until openPets turns it off, so it tells the player of a follower not
    // yet looked at.
    subscribe(LogicPet::getSingleton(), LogicPet::kFollowerGained,
              [this] { setTwinkling(get<BlinkBox>(kPetHighlight), true); });
    subscribe(LogicTask::getSingleton(), LogicTask::kTaskChanged, {&GameCity::updateNavigationStatus, this});

    subscribe(LogicCity::getSingleton(), LogicCity::kNpcOpened,
              [](const EventOpenNpc& event) { onOpenNpcPlan(event); });
    ArealistCache* areas = ArealistCache::getSingleton();
    subscribe(areas, ArealistCache::kGroupReady, [] { GameArealist::openFromPortal(); });
    subscribe(areas, ArealistCache::kWorldMapReady, [] { ModuleBase::open(MODULE_WORLDMAP); });
    subscribe(GuildLogic::getSingleton(), GuildLogic::kEnteredGuild, [] { ModuleBase::open(MODULE_GUILDPLAN); });

    followGuide();
}

void GameCity::followGuide() {
    LogicGuide* guide = LogicGuide::getSingleton();
    // Registration follows the land scene and not the life of this object, so the guide does not
    // work with the HUD outside a running scene. The destructor unregisters as well, in case the
    // object goes before the scene has ended.
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneStarted,
              [this] { LogicGuide::getSingleton()->registerComponent(this); });
    subscribe(GlobalEventSet::getSingleton(), GlobalEventSet::kLandSceneEnded,
              [this] { LogicGuide::getSingleton()->unRegisterComponent(this); });
    subscribe(guide, LogicGuide::kExpandMenu, {&GameCity::onEventExpandMenu, this});
    subscribe(guide, LogicGuide::kShrinkMenu, {&GameCity::onEventShrinkMenu, this});
    subscribe(guide, LogicGuide::kNpcPrompt, [] { onEventNpcPrompt(); });
    subscribe(guide, LogicGuide::kTransmitPrompt, [] { onEventTransmitPrompt(); });
    subscribe(guide, LogicGuide::kRemoveLandArrow, [] { onEventRemoveLandArrow(); });
}

void GameCity::onEventExpandMenu() {
    // The guide may ask for a menu that the player has already opened; expanding is then skipped,
    // and with it a second report to doExpandOver.
    if (!m_menu.isExpanded()) {
        m_menu.expand();
    }
}

void GameCity::onEventShrinkMenu() {
    if (m_menu.isExpanded()) {
        m_menu.shrink();
    }
}

void GameCity::onEventNpcPrompt() {
    pointAt<CDatasetNpcData>(kGuideNpc, kNpcArrow, kNpcArrowText);
}

void GameCity::onEventTransmitPrompt() {
    pointAt<CDatasetTransmitData>(kGuidePortal, kPortalArrow, kPortalArrowText);
}

void GameCity::onEventRemoveLandArrow() {
    if (CityScene* scene = CityScene::getRunning()) {
        scene->removeLandArrow();
    }
}

void GameCity::bindButtons() {
    onTap(kHeroHead, openOwnProperties);
    onTap(kVip, [] { ModuleBase::open(MODULE_VIP); });
    onTap(kNavigation, [this] { followTask(); });
    onTap(kPetButton, [this] { openPets(); });
    onTap(kMenuSwitch, [this] { toggleMenu(); });
    setVisible(kSpare, false);
    if (RudderView* rudder = getRudder()) {
        rudder->setTouchListener(this);
    }
}

void GameCity::showHero() {
    const std::string face = PlayerUtil::getFacePicByCareer(LogicHeroData::getSingleton()->getCareer(), kFaceSize);
    // Without a picture for the career, the one from the layout stays.
    if (!face.empty()) {
        setImage(kFace, face);
    }
    updateLevel();
    showVipLevel();
    processPetInfo();
}

void GameCity::updateLevel() {
    setNumber(kLevel, LogicHeroData::getSingleton()->getLevel());
    // The ring is redrawn with the level as well, without waiting for an event about the
    // experience.
    m_ring.updateExpProgress();
}

void GameCity::showVipLevel() {
    setNumber(kVipLevel, LogicHeroData::getSingleton()->getActivateViplv());
}

void GameCity::updateServerTime() {
    // The zone is fixed text, not taken from the clock, so it has to agree with the zone that
    // toServerDateAndTime uses.
    setText(kClock, TimeUtil::toServerDateAndTime(TimeUtil::getServerSeconds(), TimeUtil::kHourMinute) + "(GMT-5)");
    setVisible(kClock, true);
}

void GameCity::displayCityName() {
    if (View* cover = get(kCover)) {
        // The cover fades and is then hidden, whether or not there is a banner to show, since the
        // checks for the banner come only afterwards.
        cover->runAction(engine::sequence(engine::fadeTo(kCoverFadeSeconds, engine::kTransparent), engine::hide()));
    }
    const auto* screen = findRow<CDatasetCfg_scrnData>(LogicMap::getSingleton()->getScreenId());
    // The banner's picture is two tables away: the screen's row names a scene, and the scene's row
    // names the image. A missing row on the way, or a row without an image, means that no name is
    // shown.
    const auto* look = screen ? findRow<CDatasetRes_sceneData>(screen->sceneId) : nullptr;
    auto* banner = get<SlicesView>(kBanner);
    if (!banner || !look || isNone(look->bannerImage)) {
        return;
    }
    using enum SlicesView::PlayType;
    banner->setBackingWidthFactor(kBannerBackingFactor);
    banner->setImage(look->bannerImage, "qmgui/9patch_bg/20.png");
    // The three phases in their order: the name slides in, stays and fades out. They are set
    // before play starts the run.
    banner->setPlayType(SlideIn, Stay, FadeOut);
    banner->play();
}

void GameCity::processPetInfo() {
    const PetInfo* pet = LogicPet::getSingleton()->getFollowPetInfo();
    // Frame and button go together, so without a following pet the corner is neither drawn nor
    // open to taps.
    setVisible(kPetFrame, pet != nullptr);
    setVisible(kPetButton, pet != nullptr);
    const auto* kind = pet ? findRow<CDatasetPet_dataData>(pet->typeId) : nullptr;
    // The pet's type leads to its kind, and the kind's display id to its look. If either row is
    // missing, the head keeps the picture that it had.
    if (const auto* look = kind ? findRow<CDatasetRes_petData>(kind->displayId) : nullptr) {
        setImage(kPetHead, look->hudHead);
    }
}

void GameCity::openPets() {
    setTwinkling(get<BlinkBox>(kPetHighlight), false);
    ModuleBase::open(MODULE_PET);
}

void GameCity::updateNavigationStatus() {
    const std::string_view icon = navigationIconOf(LogicTask::getSingleton()->getNavigationTask());
    View* button = find(kNavigation);
    // The task event also comes for changes that leave the icon as it is, so the background is set
    // only when the icon differs. The icon is remembered only if the button exists.
    if (button && icon != m_navigationIcon) {
        m_navigationIcon = icon;
        button->setBackground(icon, true);
    }
}

void GameCity::followTask() {
    LogicGuide::getSingleton()->nextStep();
    m_slots.clearHighlight(kNavigation);
    const CTask* task = LogicTask::getSingleton()->getNavigationTask();
    // Worked out before autoNext, so that the task need not be read again once that call has acted
    // on it. Without a task the list of acceptable ones is chosen.
    const EQueryType list =
        task ? LogicTask::getQueryType(task->getTaskType(), task->getTaskStatus()) : kQueryAcceptable;
    // True means that the task has been followed, and nothing more is opened. Otherwise the task
    // window comes up on the list that holds this task.
    if (task && task->autoNext(false)) {
        return;
    }
    if (auto* log = ModuleBase::open<GameTaskPlan>(MODULE_TASK)) {
        log->setTabHighLight(list);
    }
}

void GameCity::toggleMenu() {
    LogicGuide::getSingleton()->nextStep();
    m_slots.clearHighlight(kMenuSwitch);
    // The dot goes at once, while the menu is still moving. onMenuSettled decides on it anew when
    // the menu has come to rest, and brings it back if a folded menu hides a badge.
    setVisible(kMenuDot, false);
    m_menu.toggle();
}

void GameCity::doExpandOver() {
    // The unlocks come first: playing their changes resets the old slots, which also clears
    // highlights. A backpack hint set before that would be wiped if the backpack has moved into a
    // slot that another feature is leaving.
    m_unlocks.onMenuExpanded();
    m_slots.onMenuSettled();
}

void GameCity::doShrinkOver() {
    m_slots.onMenuSettled();
}

void GameCity::onTouchesBegan(RudderView* /*rudder*/) {
    // The guide opens and shuts the menu itself while it runs.
    if (m_menu.isExpanded() && LogicGuide::getSingleton()->isSkipGuide()) {
        m_menu.shrink();
    }
}
