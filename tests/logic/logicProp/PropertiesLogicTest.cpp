/*
 * Follows the role whose properties are on view, from the request to the worn pieces, set counts
 * and buffs derived from it. The hero is described without waiting for messages, while another
 * role has to be fetched from the server, which is why those tests call exchange() before they
 * look. Pieces are given on the server before play(), so the hero enters town with them.
 */
#include "logic/logicProp/PropertiesLogic.h"

#include "logic/logicProp/LogicSet.h"
#include "logic/logicProp/PropUtil.h"
#include "net/messages/RoleMessages.h"
#include "tests/logic/logicProp/PropTest.h"
#include "util/CommonTexts.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr int kStormSet = 1;
constexpr int kStormHelm = 20000404;
constexpr int kStormHammer = 11000404;
constexpr int kStormPistol = 15000404;

PropertiesLogic& properties() {
    return *PropertiesLogic::getSingleton();
}

// The request takes no argument: it asks for the role set just before.
void query(std::uint64_t roleId, PropertiesLogic::QuerySetting setting) {
    properties().setPropRoleID(roleId, setting);
    properties().requestOnlineRoleProperty();
}

TEST_F(PropTest, TheHeroIsDescribedAtOnceAndAgainOnEachRequest) {
    const std::uint64_t hammer = givePiece(kPlainHammer);
    givePiece(kPlainHelm, PropLocation::Worn);
    play();
    query(veteran().id(), PropertiesLogic::kQueryHero);
    EXPECT_EQ(properties().getRole().summary.name, veteran().name);
    EXPECT_EQ(properties().getRole().fightAttribute.defence, veteran().get(kAttrDefence));

    props().reqInstallEquip(hammer);
    // No exchange() comes between wearing the hammer and asking again, so the new description may
    // not depend on an answer in flight. The weapon leads the list although the helm was worn
    // first.
    properties().requestOnlineRoleProperty();
    ASSERT_THAT(properties().getRole().equips, SizeIs(2));
    EXPECT_EQ(properties().getRole().equips[0].uid, hammer);
    EXPECT_EQ(properties().getRole().weaponId, kPlainHammer);
}

TEST_F(PropTest, AnotherRoleIsFetchedWithItsSetAndKeptThroughARefusal) {
    devserver::Role& gunner = newHero("Vesna", kCareerThird);
    bag().dress(gunner, kStormHelm);
    bag().dress(gunner, kStormPistol);
    devserver::Bag::wornIn(gunner, kEquipWeapon)->attribute.intensifyCode += 12;
    play();
    query(gunner.id(), PropertiesLogic::kQueryRankedRole);
    // A repeated request while the first is still unanswered must not send a second message.
    properties().requestOnlineRoleProperty();
    exchange();
    ASSERT_THAT(server().log().received<MSG_ONLINE_ROLE_INFO>(), SizeIs(1));
    EXPECT_TRUE(server().log().received<MSG_ONLINE_ROLE_INFO>()[0].fromRanking);
    EXPECT_EQ(properties().getRole().weaponGlow, 12);

    // The refusal for role 1 must leave the gunner's pieces in place, since the checks below still
    // read them.
    query(1, PropertiesLogic::kQueryOtherRole);
    exchange();
    EXPECT_THAT(toasts(), ElementsAre(tipText(1000)));

    ASSERT_NE(properties().getEquipSaveInfo(kStormHelm), nullptr);
    const EquipmentGrid helm(*properties().getEquipSaveInfo(kStormHelm));
    // The set's weapon follows the career of the role on view, here the pistol. A bare record with
    // no such owner gets the hammer.
    EXPECT_EQ(helm.m_careerItem, kStormPistol);
    EXPECT_TRUE(PropUtil::isEquipOnBody(helm));
    EXPECT_EQ(LogicSet::getSingleton()->getBodySetAmount(gunner.id(), kStormSet), 2);
    EXPECT_EQ(LogicSet::getSingleton()->getBodySetAmount(veteran().id(), kStormSet), 0);
    EXPECT_EQ(EquipmentGrid(EquipSaveInfo{.typeId = kStormHelm}).m_careerItem, kStormHammer);
}

TEST_F(PropTest, OnlyAWholeSetGrantsItsBuff) {
    for (int slot = kEquipHelmet; slot <= kEquipRing; ++slot) {
        // Slot 2, for example, gives 20000404, the storm helm.
        givePiece(slot * 10'000'000 + 404, PropLocation::Worn);
    }
    // A weapon from outside the set fills the last slot, so the count stops at five until the
    // storm hammer replaces it.
    givePiece(11000504, PropLocation::Worn);
    const std::uint64_t hammer = givePiece(kStormHammer);
    play();
    const LogicSet& sets = *LogicSet::getSingleton();
    std::vector<int> buffs;
    sets.getBodyEquipBuffVec(buffs);
    EXPECT_THAT(buffs, IsEmpty());
    EXPECT_EQ(sets.getBodySetAmount(veteran().id(), kStormSet), 5);

    props().reqInstallEquip(hammer);
    exchange();
    sets.getBodyEquipBuffVec(buffs);
    EXPECT_THAT(buffs, ElementsAre(9001));
    EXPECT_EQ(bag().setBuffTriggers(veteran()), buffs);
}

} // namespace
