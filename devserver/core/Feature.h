// One part of the server's rules: its handlers, its share of the hooks, and its state. A feature lives in
// devserver/features and joins every server through a FeatureRegistration in its source file.
#pragma once

#include "devserver/core/Archive.h"
#include "devserver/core/Client.h"
#include "devserver/core/Role.h"
#include "devserver/core/Router.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

namespace devserver {

class Server;

struct AttributeChange {
    EDT_ATTRIBUTE attribute;
    std::int64_t before;
    std::int64_t after;
};

// Hooks reach the features in this order, and by class name within a phase. It is therefore also the order in which a
// client that enters the game is told its state.
enum class Phase {
    Hero,       // the role's basic data and attributes
    Belongings, // bag, skills, pets, titles, fashions
    Progress,   // areas, arena, tower, rewards
    Social,     // friends, guild, team, mail
    Tasks,      // judged against all of the above
    World,      // maps and fights
};

class Feature {
public:
    explicit Feature(Server& server);
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;
    virtual ~Feature() = default;

    // Once, when the features and the veteran exist: the place to create scripted players.
    virtual void onWorldCreated() {}
    virtual void onRoleCreated(Role&) {}
    // After onRoleCreated: give the role what a long-time player would have.
    virtual void onVeteranCreated(Role&) {}

    // Catch up on the time away. The role is not playing yet, so what changes here is not sent twice.
    virtual void onBeforeEnterGame(Role&) {}
    // Send the role's state. This does not run again on a reconnection, where the client has kept it.
    virtual void onEnterGame(Role&) {}
    // The client is about to be sent to `role.position`, which a feature may still change. `opening` is set for a new
    // hero whose guide starts.
    virtual void onFirstMap(Role&, bool /*opening*/) {}
    // The role plays on until it reconnects or leaves.
    virtual void onConnectionLost(Role&) {}
    virtual void onReconnected(Role&) {}
    // The role has stopped playing, and nothing reaches its client any more.
    virtual void onLeaveGame(Role&) {}

    virtual void onAttributeChanged(Role&, const AttributeChange&) {}
    // Add what the feature's possessions give, and call Hero::refreshFightAttributes when that changes.
    virtual void addFightBonus(const Role&, RoleFightAttribute&) {}

    // Every step, with the server seconds since the last one.
    virtual void onTick(double /*seconds*/) {}

    // What the world store keeps of the role, listed once for writing and reading (see Archive). What a fight or a
    // visit holds for the moment is left out: a role comes back in town.
    virtual void keep(Role&, Archive&) {}
    // Likewise for what the feature holds that belongs to no one role. It is read after every role's, and written
    // after a step in which it may have changed: one in which a request reached the feature, or worldChanged() ran.
    virtual void keepWorld(Archive&) {}
    // A world-wide state too large to be listed whole whenever a little of it changes is kept in pieces instead, and
    // keepWorld is not asked for it: keepWorldPiece lists the piece `index` of the worldPieces() that it has now, which
    // are read back in order from the first, and worldPieceChanged() tells the store which pieces to list again.
    virtual bool keepsWorldInPieces() const { return false; }
    virtual std::size_t worldPieces() const { return 0; }
    virtual void keepWorldPiece(std::size_t /*index*/, Archive&) {}

protected:
    Server& server() const { return m_server; }
    // What keepWorld lists was changed by something other than a request to the feature: a hook, a timer or a call
    // from another feature.
    void worldChanged() { m_worldChanged = true; }
    void worldPieceChanged(std::size_t index) { m_changedPieces.push_back(index); }

    // For a request of a role that is playing. The parameter's type gives the id.
    template <class Self, class Request>
    void handle(void (Self::*handler)(Role&, const Request&)) {
        m_router.add<Request>(Stage::Playing,
                              [self = static_cast<Self*>(this), handler](Client& client, const Request& request) {
                                  self->m_worldChanged = true;
                                  (self->*handler)(*client.role(), request);
                              });
    }

    // For a request in any one stage.
    template <class Self, class Request>
    void handle(Stage stage, void (Self::*handler)(Client&, const Request&)) {
        m_router.add<Request>(stage,
                              [self = static_cast<Self*>(this), handler](Client& client, const Request& request) {
                                  self->m_worldChanged = true;
                                  (self->*handler)(client, request);
                              });
    }

private:
    friend class StoreDoor;

    Server& m_server;
    Router& m_router;
    bool m_worldChanged = true;               // since the store last wrote it
    std::vector<std::size_t> m_changedPieces; // likewise, in any order, some more than once
};

struct FeatureType {
    Phase phase;
    std::type_index type;
    std::unique_ptr<Feature> (*create)(Server&);

    static std::vector<FeatureType>& registered();
};

// At namespace scope in the feature's source file: `const FeatureRegistration<Bag> registration(Phase::Belongings);`
template <class T>
struct FeatureRegistration {
    explicit FeatureRegistration(Phase phase) {
        const auto create = [](Server& server) -> std::unique_ptr<Feature> { return std::make_unique<T>(server); };
        FeatureType::registered().push_back({phase, typeid(T), create});
    }
};

} // namespace devserver
