/*
 * Follows the data tables from a screen, a player or an enemy down to rows for actions, weapons
 * and effects, and notes the pages and sounds those rows name. The public methods can be called in
 * any order, as they just add to the two lists. They end in loadAction, loadWeapon and loadEffect,
 * which pass over an id without a row, so callers need not check ids first. Only scene strips go
 * into m_pages directly, because they choose their own pixel format.
 */
#include "logic/logicRes/ResCollector.h"

#include "data/MonsterRules.h"
#include "data/Tables.h"
#include "data/records/AnimationRecords.h"
#include "data/records/HeroRecords.h"
#include "data/records/SkillRecords.h"
#include "engine/render/Texture.h"
#include "landbattle/entity/EntityTypes.h"
#include "logic/logicMap/LogicData.h"
#include "logic/logicMap/LogicMap.h"
#include "util/PlayerUtil.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <set>

using engine::PixelFormat;

namespace {

constexpr int kWeaponPlace = 10'000;

constexpr EAction kFightActions[] = {kActionIdle, kActionRun,    kActionHurt, kActionDizzy, kActionLieDead,
                                     kActionDie,  kActionBounce, kActionRise, kActionFall};

constexpr int kFirstCommonEffect = 700000;
constexpr int kCommonEffects = 20;
constexpr int kFirstBattleEffect = 400000;
constexpr int kBattleEffects = 100;
constexpr int kFirstPvpEffect = 410000;
constexpr int kPvpEffects = 10;

constexpr std::string_view kOpaquePageSuffix = "_jpg";

} // namespace

// Splits the ids from PlayerUtil into offsets that can be added to any action. For a career,
// fashion + career * kActionsPerBase gives body again, and adding weapon to that gives the
// weapon's id, so loadActionAndWeapon and loadSkill can work with plain sums.
ResCollector::Bases ResCollector::basesOf(int career, int equipId, int fashionId) {
    const int body = PlayerUtil::getRoleBaseAction(career, 0, fashionId);
    return {.weapon = PlayerUtil::getRoleWeaponAction(career, 0, equipId, fashionId) - body,
            .fashion = body - career * kActionsPerBase};
}

// Pages may repeat, because LogicRes drops repeats when it files them. Sounds must not, because
// LogicRes preloads and unloads them entry by entry. A sound id of 0 means none.
void ResCollector::loadResByPageName(std::string_view pages, int soundId) {
    std::vector<std::string> names;
    StringUtil::splitstr(pages, ';', names);
    for (std::string& name : names) {
        m_pages.push_back({std::move(name), PixelFormat::Rgba4444});
    }
    if (soundId != 0 && std::ranges::find(m_sounds, soundId) == m_sounds.end()) {
        m_sounds.push_back(soundId);
    }
}

void ResCollector::loadAction(int id) {
    // A row whose animId is 0 is skipped as a whole, so its sound is not noted either.
    if (const auto* action = findRow<CDatasetActionData>(id); action && action->animId != 0) {
        loadResByPageName(action->resource, action->soundId);
    }
}

void ResCollector::loadWeapon(int id) {
    if (const auto* weapon = findRow<CDatasetWeaponData>(id); weapon && weapon->animId != 0) {
        loadResByPageName(weapon->resource, 0);
    }
}

void ResCollector::loadEffect(int id) {
    if (const auto* effect = findRow<CDatasetEffectData>(id); effect && effect->animId != 0) {
        loadResByPageName(effect->resource, effect->soundId);
    }
}

// Covers firstId up to but not including firstId + count: the common effects are 700000 to 700019.
// Gaps in the table do no harm.
void ResCollector::loadEffects(int firstId, int count) {
    for (int id = firstId; id < firstId + count; ++id) {
        loadEffect(id);
    }
}

void ResCollector::loadCommonRes() {
    loadEffects(kFirstCommonEffect, kCommonEffects);
}

void ResCollector::loadBattleEffect() {
    loadEffects(kFirstBattleEffect, kBattleEffects);
}

void ResCollector::loadPvpBattleEffect() {
    loadEffects(kFirstPvpEffect, kPvpEffects);
}

// Notes the fight actions of one body, with the matching weapon pictures. The victory pose is
// asked for with players and not with enemies.
void ResCollector::loadActionAndWeapon(int actionBase, Bases bases, bool withVictory) {
    const auto load = [&](EAction action) {
        const int id = bases.fashion + actionBase * kActionsPerBase + action;
        loadAction(id);
        if (bases.weapon != 0) {
            // The weapon's offset goes on top of the full action id, fashion included, because
            // basesOf measured it from the body in that fashion.
            loadWeapon(bases.weapon + id);
        }
    };
    std::ranges::for_each(kFightActions, load);
    if (withVictory) {
        load(kActionVictory);
    }
}

// Notes the action, weapon and effects of one skill. An id of 0 or one without a row adds nothing,
// which lets callers pass empty slots.
void ResCollector::loadSkill(int skillId, Bases bases) {
    const auto* skill = skillId != 0 ? findRow<CDatasetSkillData>(skillId) : nullptr;
    if (!skill) {
        return;
    }
    const int actionId = bases.fashion + skill->actionId;
    if (skill->actionId != 0) {
        loadAction(actionId);
    }
    if (bases.weapon != 0 && actionId != 0) {
        loadWeapon(bases.weapon + actionId);
    }
    for (const OptionalText* effectIds : {&skill->frontEffectIds, &skill->backEffectIds}) {
        for (const int effectId : numbersOf(*effectIds)) {
            loadEffect(effectId);
        }
    }
    loadEffect(skill->flyEffectId);
    loadEffect(skill->hitEffectId);
}

// Covers the normal attacks that come with the career; skills that a player has chosen are added
// by the callers through loadSkill.
void ResCollector::loadSkillByJob(int career, Bases bases) {
    if (const auto* row = findRow<CDatasetCareerData>(career)) {
        for (const int skillId : row->normalAttackIds) {
            loadSkill(skillId, bases);
        }
    }
}

void ResCollector::loadPlayerByJob(int career, Bases bases) {
    loadActionAndWeapon(career, bases, true);
    loadSkillByJob(career, bases);
}

void ResCollector::loadOpponent(int career, int equipId, int fashionId, const EquippedSkills& skills) {
    const Bases bases = basesOf(career, equipId, fashionId);
    loadPlayerByJob(career, bases);
    for (const SkillInfoSSB& skill : skills) {
        loadSkill(skill.skillId(), bases);
    }
}

void ResCollector::loadEnemybyId(int enemyId) {
    const auto* enemy = findRow<CDatasetEnemyData>(enemyId);
    const auto* display = enemy ? monster::displayOf(*enemy) : nullptr;
    if (!display) {
        return;
    }
    // A weaponActionBase of 3 gives an offset of 30000. With 0 the offset is 0, which the loading
    // methods take as no weapon. Enemies have no fashion, so that offset stays 0.
    const Bases bases{.weapon = display->weaponActionBase * kWeaponPlace};
    loadActionAndWeapon(display->actionBase, bases, false);
    for (const int skillId : display->skillIds) {
        loadSkill(skillId, bases);
    }
}

void ResCollector::loadTrap(int trapId) {
    if (const auto* trap = findRow<CDatasetScene_trapData>(trapId)) {
        // A trap is shown with its idle action alone, and its skills get empty bases, hence no
        // weapon pictures.
        loadAction(trap->actionBase * kActionsPerBase + kActionIdle);
        for (const int skillId : numbersOf(trap->skillIds)) {
            loadSkill(skillId, {});
        }
    }
}

// Collects the ids in sets first, so that a type which spawns many times on the screen is looked
// up and expanded once.
void ResCollector::loadEnemy(int screenId) {
    std::set<int> monsters;
    std::set<int> traps;
    for (const auto* spawn : LogicData::getSingleton()->spawns.Query(screenId)) {
        if (spawn->kind == SpawnKind::Monster) {
            monsters.insert(spawn->typeId);
        } else if (spawn->kind == SpawnKind::Trap) {
            traps.insert(spawn->typeId);
        }
        // Done for every spawn, whatever its kind, since the entrance belongs to the spawn and not
        // to the monster type.
        loadAction(spawn->entranceActionId);
    }
    if (const auto* area = findRow<CDatasetAreaData>(LogicMap::areaOf(screenId))) {
        // Needs no check for a missing enemy: loadEnemybyId ignores an id without a row.
        monsters.insert(area->extraEnemyId);
    }
    std::ranges::for_each(monsters, [this](int id) { loadEnemybyId(id); });
    std::ranges::for_each(traps, [this](int id) { loadTrap(id); });
}

// Goes by the area and not the screen, so enemies of task targets elsewhere in the same area are
// noted too.
void ResCollector::loadMonsterNpc(int screenId) {
    for (const auto* target : LogicData::getSingleton()->taskTargetAreas.Query(LogicMap::areaOf(screenId))) {
        for (const int enemyId : target->preloadEnemyIds) {
            loadEnemybyId(enemyId);
        }
    }
}

void ResCollector::loadScene(int sceneId) {
    const auto* scene = findRow<CDatasetRes_sceneData>(sceneId);
    if (!scene) {
        return;
    }
    for (const SceneStrip* strip : {&scene->backStrip, &scene->mapStrip, &scene->farStrip, &scene->closeStrip}) {
        if (!isNone(strip->preload)) {
            // A page whose name ends in _jpg has no transparency to keep, so Rgb565 will do at 16
            // bits a pixel; other strips get Rgba8888 with full alpha, at twice the memory.
            const bool opaque = strip->preload.ends_with(kOpaquePageSuffix);
            m_pages.push_back({strip->preload, opaque ? PixelFormat::Rgb565 : PixelFormat::Rgba8888});
        }
    }
}

void ResCollector::loadMap(int screenId) {
    const auto* screen = findRow<CDatasetCfg_scrnData>(screenId);
    if (!screen) {
        return;
    }
    loadScene(screen->sceneId);
    for (const auto* effect : LogicData::getSingleton()->sceneEffects.Query(screenId)) {
        loadEffect(effect->effectId);
    }
}

void ResCollector::loadNpc(int screenId) {
    for (const auto* npc : LogicData::getSingleton()->npcs.Query(screenId)) {
        loadAction(npc->actionId);
    }
}

// A city screen takes the scenery and the npcs; unlike a battle it asks for no enemies or traps.
void ResCollector::loadCityRes(int screenId) {
    loadMap(screenId);
    loadNpc(screenId);
}

// Notes the plain look of each playable career, without fashion or weapon, standing and running.
void ResCollector::loadCityPlayer() {
    for (const EAction action : {kActionIdle, kActionRun}) {
        for (const int career : kPlayableCareers) {
            loadAction(career * kActionsPerBase + action);
        }
    }
}

// Goes through the whole pet table, so the cost grows with each row added to it.
void ResCollector::loadCityPet() {
    for (const auto& pet : allRows<CDatasetRes_petData>()) {
        for (const EAction action : {kActionIdle, kActionRun, kActionVictory}) {
            loadAction(pet.actionBase * kActionsPerBase + action);
        }
    }
}
