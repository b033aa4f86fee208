// Keeps one shared animation for each id of the frame data.
#pragma once

#include "engine/core/RefPtr.h"
#include "util/Singleton.h"

#include <unordered_map>

class BattleAnim;

class BattleAnimCache : public Singleton<BattleAnimCache> {
public:
    // Never null: an unknown id gives the default animation. The atlas of its pictures must be loaded.
    BattleAnim* GetBattleAnim(int id);
    // Drops the animations that no action holds, and with them their hold on the textures.
    void removeUnuseAnim();

private:
    std::unordered_map<int, engine::RefPtr<BattleAnim>> m_anims;
};
