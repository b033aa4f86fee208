/*
 * Answers a player who looks at another role with that role's figures and worn equipment. The
 * reply is filled in steps, first from the role, then from its bag, then by whoever listens to
 * describing, and is sent once at the end.
 */
#include "devserver/features/Inspection.h"

#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"

namespace devserver {
namespace {

constexpr int kResultNoSuchRole = 1;

const FeatureRegistration<Inspection> registration(Phase::Social);

} // namespace

Inspection::Inspection(Server& server) : Feature(server) {
    handle(&Inspection::onInspect);
}

void Inspection::onInspect(Role& role, const MSG_ONLINE_ROLE_INFO& request) {
    const Role* other = server().accounts().findRole(request.roleId.get());
    if (!other) {
        role.send(MSG_ONLINE_ROLE_INFO_R{.result = kResultNoSuchRole});
        return;
    }
    MSG_ONLINE_ROLE_INFO_R reply{.summary = other->summary(),
                                 .attributes = other->fightAttributes(),
                                 .experience = other->get(kAttrExperience),
                                 .arenaLevel = other->get(kAttrArenaLevel),
                                 .arenaPoints = other->get(kAttrArenaPoints),
                                 .fightPower = other->fightPower(),
                                 .fashionId = other->fashionId};
    // Pieces that are owned but not worn are left out of the reply.
    for (const EquipSaveInfo& piece : Bag::of(*other).equips) {
        if (piece.location == PropLocation::Worn) {
            reply.add({piece.typeId, piece.attribute});
        }
    }
    // Listeners get the reply itself to add to, so this has to come before the sending.
    describing.emit(*other, reply);
    role.send(reply);
}

} // namespace devserver
