// Works out from the data tables which picture pages and sounds a scene will use. It loads nothing itself.
#pragma once

#include "net/records/SkillRecords.h"
#include "util/ResLoader.h"

#include <string_view>
#include <vector>

class ResCollector {
public:
    // What is added to an action's id for the weapon that goes with it, and for its look in a fashion.
    struct Bases {
        int weapon = 0;
        int fashion = 0;
    };

    static Bases basesOf(int career, int equipId, int fashionId);

    // In the order of asking, with repeats.
    const std::vector<ResInfo>& getPages() const { return m_pages; }
    // Each once.
    const std::vector<int>& getSounds() const { return m_sounds; }

    void loadCommonRes();
    void loadCityPlayer();
    void loadCityPet();
    void loadCityRes(int screenId);

    void loadMap(int screenId);
    void loadNpc(int screenId);
    void loadEnemy(int screenId);
    void loadMonsterNpc(int screenId);
    void loadBattleEffect();
    void loadPvpBattleEffect();
    void loadPlayerByJob(int career, Bases bases);
    void loadSkill(int skillId, Bases bases);
    // Another player's hero, in the arena or an expedition.
    void loadOpponent(int career, int equipId, int fashionId, const EquippedSkills& skills);

private:
    void loadResByPageName(std::string_view pages, int soundId);
    void loadAction(int id);
    void loadWeapon(int id);
    void loadEffect(int id);
    void loadEffects(int firstId, int count);
    void loadActionAndWeapon(int actionBase, Bases bases, bool withVictory);
    void loadSkillByJob(int career, Bases bases);
    void loadEnemybyId(int enemyId);
    void loadTrap(int trapId);
    void loadScene(int sceneId);

    std::vector<ResInfo> m_pages;
    std::vector<int> m_sounds;
};
