/*
 * Turns a screen id into a load. The scene methods fill a ResCollector and hand it to load, which
 * runs prepare, splits the pages between the loader and the downloader, and calls start.
 * m_requested gathers the pages of the load being built; start copies it to m_kept, the pages in
 * use, and releases the old ones that are not wanted again. From then on doUpdate preloads the
 * sounds one by one, and isOver tells when loader, downloads and sounds are done.
 */
#include "logic/logicRes/LogicRes.h"

#include "app/Game.h"
#include "battle/BattleAnimCache.h"
#include "data/Tables.h"
#include "data/records/AnimationRecords.h"
#include "engine/action/ActionManager.h"
#include "engine/render/Texture.h"
#include "landbattle/entity/LandHero.h"
#include "logic/logicAthletics/LogicAthletics.h"
#include "logic/logicExpedition/LogicExpedition.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicRes/ResCollector.h"
#include "logic/logicSetting/LogicSetting.h"
#include "logic/logicTeam/LogicTeam.h"
#include "logic/logicUpdate/LogicAutoDown.h"
#include "util/PlistMgr.h"
#include "util/SoundManager.h"

#include <utility>

namespace {

constexpr float kSoundPreloadInterval = 0.05f;

constexpr PlistMgr::Plist kInterfaceAtlases[] = {PlistMgr::E_PLIST_EMOTION, PlistMgr::E_PLIST_UI_LOGIN,
                                                 PlistMgr::E_PLIST_UI_1, PlistMgr::E_PLIST_UI_2,
                                                 PlistMgr::E_PLIST_UI_3};

void loadPlayer(ResCollector& needed, const LandPlayer& player) {
    const auto bases = ResCollector::basesOf(player.getCareer(), player.getWeaponEquipId(), player.getFashionId());
    needed.loadPlayerByJob(player.getCareer(), bases);
    // Slots without a skill need no test here, since loadSkill ignores an id of 0.
    for (int slot = kSkillSlot1; slot <= kSkillSlotAttack; ++slot) {
        needed.loadSkill(player.getSkillAt(slot), bases);
    }
}

void loadMainPlayer(ResCollector& needed) {
    if (const LandHero* hero = LogicHeroData::hero()) {
        loadPlayer(needed, *hero);
    }
}

// What both kinds of fight against another player share with a plain battle; the callers add their
// own extras before load.
ResCollector loadBattleRes(int screenId) {
    ResCollector needed;
    needed.loadCommonRes();
    needed.loadMap(screenId);
    loadMainPlayer(needed);
    needed.loadEnemy(screenId);
    needed.loadNpc(screenId);
    needed.loadMonsterNpc(screenId);
    needed.loadBattleEffect();
    return needed;
}

} // namespace

LogicRes::LogicRes() {
    m_loader.setListener(this);
    m_loader.setQueueMode(false);
}

void LogicRes::asyncLoadCity(int screenId) {
    ResCollector needed;
    needed.loadCommonRes();
    needed.loadCityPlayer();
    needed.loadCityPet();
    needed.loadCityRes(screenId);
    load(needed);
}

void LogicRes::asyncLoadBattle(int screenId) {
    ResCollector needed = loadBattleRes(screenId);
    for (const LandPlayer* teammate : LogicTeam::getSingleton()->getTeammates()) {
        loadPlayer(needed, *teammate);
    }
    load(needed);
}

void LogicRes::asyncLoadPVPBattle(int screenId) {
    ResCollector needed = loadBattleRes(screenId);
    needed.loadPvpBattleEffect();
    // Read at once, so the opponent must be known before this load is started.
    const ArenaBeChallengerInfo& opponent = LogicAthletics::getSingleton()->opponentInfo;
    needed.loadOpponent(static_cast<int>(opponent.role.summary.career.get()),
                        static_cast<int>(opponent.weapon.equipTypeId.get()), opponent.fashionId, opponent.skills);
    load(needed);
}

void LogicRes::asyncLoadExpedition(int screenId) {
    ResCollector needed = loadBattleRes(screenId);
    needed.loadPvpBattleEffect();
    const ExpditionPreloadInfo& opponent = LogicExpedition::getSingleton()->preload;
    EquippedSkills skills;
    for (const SkillInfoSSB& skill : opponent.skills) {
        // An entry with group 0 is left out, so that loadOpponent gets just the filled ones.
        if (skill.group != 0) {
            skills.add(skill);
        }
    }
    needed.loadOpponent(static_cast<int>(opponent.career.get()), static_cast<int>(opponent.weapon.equipTypeId.get()),
                        opponent.fashionId, skills);
    load(needed);
}

void LogicRes::asyncLoadGame() {
    prepare();
    // Has to come after prepare, which turns this on again for each load. The atlases below go
    // straight to the loader and not into m_requested, so they are not counted and
    // clearUnUsedTextures does not release them later.
    m_loader.setAddAtlasesOnLoad(false);
    for (const int atlas : kInterfaceAtlases) {
        m_loader.pushRes(PlistMgr::getLocation(atlas), PlistMgr::getFormat(atlas));
    }
    start();
}

void LogicRes::syncGame() {
    for (const int atlas : kInterfaceAtlases) {
        PlistMgr::addPlist(atlas);
    }
    m_loader.syncLoadPlists();
}

void LogicRes::load(const ResCollector& needed) {
    prepare();
    for (const ResInfo& page : needed.getPages()) {
        addAutoDownRes(page.name, page.format);
    }
    // With effects muted m_sounds stays empty, as prepare left it, and isOver has no sounds to
    // wait for.
    if (LogicSetting::getSingleton()->getEffectVolumn() > 0) {
        m_sounds = needed.getSounds();
    }
    start();
}

// Clears what belongs to the last load but leaves m_kept alone: addAutoDownRes and
// clearUnUsedTextures still compare against it. Taking m_sounds by exchange unloads the old sounds
// and empties the list in one go.
void LogicRes::prepare() {
    m_requested.clear();
    m_loader.reset(false);
    m_loader.setAddAtlasesOnLoad(true);
    m_loadedCount = 0;
    m_requestedCount = 0;
    for (const int soundId : std::exchange(m_sounds, {})) {
        SoundManager::instance()->unloadEffectByID(soundId);
    }
}

// Files a page once, however often the collector names it; the format of its first mention counts.
// A page held from the last scene is noted as wanted but neither loaded nor counted.
void LogicRes::addAutoDownRes(const std::string& page, engine::PixelFormat format) {
    if (m_requested.contains(page)) {
        return;
    }
    if (!m_kept.contains(page)) {
        LogicAutoDown* downloads = LogicAutoDown::getSingleton();
        if (downloads->isResDowned(page)) {
            m_loader.pushRes(page, format);
        } else if (!downloads->pushRes(page, format)) {
            // Neither on the device nor accepted for download: it stays out of m_requested, so the
            // progress does not wait for it and it is not taken for a kept page.
            return;
        }
        ++m_requestedCount;
    }
    m_requested.insert(page);
}

void LogicRes::start() {
    // Comes before the loader starts, so that the old pages are let go before new ones come in.
    clearUnUsedTextures();
    LogicAutoDown::getSingleton()->start();
    m_loader.start();
    m_started = true;
    m_preloadedSounds = 0;
    m_soundTimer = 0;
    fireEvent(kProgressChanged);
}

void LogicRes::clearUnUsedTextures() {
    // If the last scene used A and B and this one wants B and C, m_kept becomes B and C, and A
    // alone is left to release.
    std::set<std::string> unused = std::exchange(m_kept, m_requested);
    std::erase_if(unused, [this](const std::string& page) { return m_kept.contains(page); });
    // Running and cached animations would keep their pages alive.
    Game::getInstance()->getActionManager()->removeAllActions();
    BattleAnimCache::getSingleton()->removeUnuseAnim();
    releaseSet(unused);
}

// Preloads at most one sound per call, since the timer goes back to 0 and does not carry the rest
// over. Ten sounds thus take about half a second or longer, spread over the frames.
void LogicRes::doUpdate(float dt) {
    if (m_preloadedSounds >= m_sounds.size()) {
        return;
    }
    m_soundTimer += dt;
    if (m_soundTimer >= kSoundPreloadInterval) {
        m_soundTimer = 0;
        SoundManager::instance()->preloadEffectByID(m_sounds[m_preloadedSounds++]);
    }
}

bool LogicRes::isOver() {
    // m_started keeps an idle loader from passing for a finished load before the first one has
    // begun.
    const bool over = m_started && m_loader.getPendingCount() == 0 && !LogicAutoDown::getSingleton()->hasQueuedRes() &&
                      m_preloadedSounds >= m_sounds.size();
    if (over) {
        m_loader.setQueueMode(false);
    }
    return over;
}

void LogicRes::onLoadOver(ResLoader* /*loader*/, int /*remaining*/) {
    ++m_loadedCount;
    fireEvent(kProgressChanged);
}

void LogicRes::insertEffectRes(int effectId) {
    if (const auto* effect = findRow<CDatasetEffectData>(effectId)) {
        insertLocalRes(effect->resource);
    }
}

void LogicRes::insertLocalRes(const std::string& page) {
    // A list of several pages, joined by semicolons, is ignored. The page goes into m_kept and not
    // m_requested, which the next prepare empties: from m_kept the next load can release it, and a
    // second call finds it there and does not load it twice.
    if (page.find(';') == std::string::npos && m_kept.insert(page).second) {
        m_loader.pushRes(page, engine::PixelFormat::Rgba4444);
    }
}
