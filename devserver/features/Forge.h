// Improving equipment: intensifying, stars, washing, and holes and gems. A material that can be bought and is missing
// is paid for in diamonds, which is what the client's quick purchases rely on.
#pragma once

#include "devserver/core/Feature.h"
#include "net/messages/ItemMessages.h"

struct EquipPrice;
struct ForgeLevelRow;
struct PropStack;

namespace devserver {

class Forge : public Feature {
public:
    explicit Forge(Server& server);

private:
    void onIntensify(Role& role, const MSG_EQUIP_UPGRAGE& request);
    void onRiseStar(Role& role, const MSG_EQUIP_STAR_LEVELUP& request);
    void onWash(Role& role, const MSG_EQUIP_REFINE_REQ& request);
    void onWashDecided(Role& role, const MSG_EQUIP_REFINE_CONFIRM& request);

    void onOpenHole(Role& role, const MSG_EQUIP_OPEN_HOLE& request);
    void onInlay(Role& role, const MSG_EQUIP_GEM_MOSAIC& request);
    void onRemoveGem(Role& role, const MSG_EQUIP_GEM_REMOVE& request);
    void onBlend(Role& role, const MSG_GEM_SYNTHESIS& request);
    void onConvert(Role& role, const MSG_GEM_CONVERSION& request);

    // Pays for the next level and rolls its odds. `next` is null at the top.
    int attempt(Role& role, I32& code, const ForgeLevelRow* next);
    int pay(Role& role, const EquipPrice& price);
    // All of it or nothing. The price is for each gem made.
    bool exchangeGems(Role& role, const PropStack& given, const PropStack& made, EDT_ATTRIBUTE money, int unitPrice);
};

} // namespace devserver
