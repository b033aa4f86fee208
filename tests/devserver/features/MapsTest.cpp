/*
 * Checks which objects, moves and departures the server shows to players, and how it sends roles
 * between towns and battle instances. Most tests play through scripted clients and compare what
 * one of them receives with what another does. The battle test also calls Maps directly and counts
 * its signals. Messages stay in an inbox until they are taken, so a check often depends on what
 * was read or cleared before it.
 */
#include "devserver/features/Maps.h"

#include "devserver/core/Server.h"
#include "devserver/features/Townsfolk.h"
#include "net/messages/MapMessages.h"
#include "net/messages/RoleMessages.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/ServerTest.h"

#include <array>
#include <gmock/gmock.h>

using namespace devserver;

namespace {

constexpr int kHomeScreen = 10011;
constexpr int kEastScreen = 10012;
constexpr int kEastPortal = 100111;
constexpr int kWorldPortal = 100112;
// Refused from kHomeScreen, because it stands on another screen.
constexpr int kWestPortal = 100121;
constexpr int kFarCity = 1002;

using MapsTest = ServerTest;

// Takes the messages out of the inbox, so a further call returns only those who came since.
// Townsfolk are included.
std::vector<std::uint64_t> playersShownTo(ScriptedClient& client) {
    std::vector<std::uint64_t> ids;
    for (const auto& message : client.takeAll<MSG_OBJECT_ENTER>()) {
        for (const ObjectEnter& entry : message.entries()) {
            ids.push_back(entry.motion.objectId);
        }
    }
    return ids;
}

// The id is free to choose, so a client can also claim to move somebody else.
MSG_OBJECT_MOVE moveOf(std::uint64_t id, int x, int y) {
    return MSG_OBJECT_MOVE{}.assign(std::array{ObjectVelocityPostion{.objectId = id, .x = x, .y = y}});
}

TEST_F(MapsTest, PlayersOnOneScreenSeeEachOtherMoveAndLeave) {
    auto first = ScriptedClient::playing(server(), veteran());
    // One entry for each of the townsfolk and no more, since no other player is there yet.
    EXPECT_THAT(playersShownTo(first), testing::SizeIs(server().feature<Townsfolk>().roles().size()));
    auto second = ScriptedClient::newPlayer(server(), "Second");
    const RoleId secondId = second.role().id();
    EXPECT_THAT(playersShownTo(first), testing::ElementsAre(secondId));
    EXPECT_THAT(playersShownTo(second), testing::Contains(veteran().id()));

    const auto details = first.ask<MSG_GET_NEARBY_ROLE_INFO_R>(MSG_GET_NEARBY_ROLE_INFO{}.assign(std::array{secondId}));
    EXPECT_EQ(details.entries()[0].card.name, "Second");

    // Sent before the valid move: if the server passed it on, the first player would get two
    // messages instead of one.
    second.send(moveOf(veteran().id(), 100, 100));
    second.send(moveOf(secondId, 9000, 100));
    second.sync();
    const auto moves = first.takeAll<MSG_OBJECT_MOVE>();
    ASSERT_EQ(moves.size(), 1u) << "nobody moves another player";
    // The claimed 9000 is cut to the right edge, 60 + 2240 = 2300 by the figures that the battle
    // test's table has for this screen.
    EXPECT_EQ(moves[0].entries()[0].x, 2300) << "held to the walk area";

    EXPECT_EQ(second.ask<MSG_LOAD_MAP>(MSG_REQUEST_TRANSMIT_TO{.portalId = kEastPortal}).position.mapId, kHomeScreen)
        << "the first map's message is still in the inbox";
    EXPECT_EQ(second.await<MSG_LOAD_MAP>().position.mapId, kEastScreen);
    EXPECT_EQ(first.await<MSG_OBJECT_LEAVE>().entries()[0].objectId, secondId);
}

TEST_F(MapsTest, RefusesPortalsThatAreUnknownElsewhereOrAboveTheLevel) {
    auto client = ScriptedClient::newPlayer(server(), "Rookie");
    // In turn: a portal that doesn't exist, one of another screen, a destination above the
    // rookie's level, and a destination that doesn't exist.
    for (const auto& [portalId, destination] :
         {std::pair(7, 0), {kWestPortal, 0}, {kWorldPortal, kFarCity}, {kWorldPortal, 7}}) {
        const MSG_REQUEST_TRANSMIT_TO request{.portalId = portalId, .destination = destination};
        EXPECT_NE(client.ask<MSG_REQUEST_TRANSMIT_TO_R>(request).result, kResultOk) << portalId;
    }
    EXPECT_EQ(client.role().position.mapId, kHomeScreen);
}

TEST_F(MapsTest, ABattleClosesBehindItsLastRoleWhoReturnsToWhereItStood) {
    replaceTable("cfg_scrn", "10011,1,0,1,60,30,2240,190,0,0\n50011,11,0,2,60,30,1800,190,0,0\n");
    auto client = ScriptedClient::playing(server(), veteran());
    client.send(moveOf(veteran().id(), 700, 90));
    // The server must have handled the move before the direct calls below, or the role would be
    // remembered at its old place and not at 700.
    client.sync();
    Maps& maps = server().feature<Maps>();
    int arrivals = 0;
    int closings = 0;
    const auto onArrival = maps.roleArrived.connect([&](Role&, MapInstance&) { ++arrivals; });
    const auto onClosing = maps.instanceClosing.connect([&](MapInstance&) { ++closings; });

    // Opens two instances of the same screen in a row. Sending the role to the second empties the
    // first, which closes at once; the return to town closes the other, which makes two closings.
    maps.send(veteran(), *maps.open(50011));
    maps.send(veteran(), *maps.open(50011));
    // Both instances have the same map id, so a report can't say which one it means. The server
    // has to match reports to sendings in order, and the first report belongs to an instance that
    // the role has already left.
    client.send(MSG_LOAD_MAP_FINISH{.mapId = 50011});
    client.sync();
    EXPECT_EQ(arrivals, 0) << "that report was of the first map";
    client.send(MSG_LOAD_MAP_FINISH{.mapId = 50011});
    client.sync();
    EXPECT_EQ(arrivals, 1);

    maps.sendToTown(veteran());
    client.sync();
    EXPECT_EQ(closings, 2);
    EXPECT_EQ(veteran().position.mapId, kHomeScreen);
    // The place in town is kept through both battles; a place within the first battle must not
    // replace it.
    EXPECT_EQ(veteran().position.x, 700);
}

TEST_F(MapsTest, APlayerWhoseLineIsLostLeavesTheOthersViewUntilSheIsBack) {
    auto first = ScriptedClient::playing(server(), veteran());
    auto second = ScriptedClient::newPlayer(server(), "Second");
    const RoleId secondId = second.role().id();
    first.clearInbox();
    second.loseLine();
    const auto left = first.takeAll<MSG_OBJECT_LEAVE>();
    ASSERT_THAT(left, testing::SizeIs(1));
    EXPECT_EQ(left[0].entries()[0].objectId, secondId);
    auto third = ScriptedClient::newPlayer(server(), "Third");
    EXPECT_THAT(playersShownTo(third), testing::Not(testing::Contains(secondId)));
    // Removes the arrival of the third player, so that the check below finds the returning one
    // alone.
    first.clearInbox();

    // The role outlives its lost connection and is taken up again by a new client.
    auto back = ScriptedClient::reentering(server(), second.role());
    EXPECT_THAT(playersShownTo(first), testing::ElementsAre(secondId));
    EXPECT_THAT(playersShownTo(third), testing::ElementsAre(secondId));
    EXPECT_THAT(back.takeAll<MSG_OBJECT_LEAVE>(), testing::IsEmpty()) << "her own client never lost sight of her";
}

} // namespace
