// The development server: a login port, a game port, an HTTP port and one world in memory, which a Store may keep
// between runs. All of it belongs to the thread that calls step(). The rules are in its features.
#pragma once

#include "devserver/core/Accounts.h"
#include "devserver/core/Client.h"
#include "devserver/core/Feature.h"
#include "devserver/core/MessageLog.h"
#include "devserver/core/Role.h"
#include "devserver/core/Router.h"
#include "devserver/core/ServerClock.h"
#include "devserver/core/Stream.h"
#include "devserver/core/WebService.h"
#include "devserver/core/WorldNotice.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

class TableSet;

namespace devserver {

class Store;

struct ServerOptions {
    std::string contentFolder = "content";
    std::string storeFolder; // the update store's files, if any
    std::string worldFile;   // where the world is kept between runs; none keeps it in memory only
    std::string address = "127.0.0.1";
    std::string publicAddress;   // what clients are told, when that is not `address`
    std::uint16_t loginPort = 0; // 0 takes a free one
    std::uint16_t gamePort = 0;
    std::uint16_t webPort = 0;
    unsigned randomSeed = 1;
    bool recordMessages = false;
    // Hears of every problem with the world file, for a person to see as well as the log.
    WorldNoticeHandler onWorldNotice;
    // How the one who starts the server plays another world, for the advice in those notices.
    std::string otherWorld = "name another world with --world FILE";
};

class Server {
public:
    // How long a role whose connection is lost plays on, waiting for it to come back.
    static constexpr std::chrono::minutes kReconnectPeriod{5};

    // Null, with the reason logged, when a port cannot be opened.
    static std::unique_ptr<Server> start(const ServerOptions& options = {});
    ~Server();

    // Accepts, reads, handles, runs the timers and sends. Never blocks.
    void step();

    const ServerOptions& options() const { return m_options; }
    std::uint16_t loginPort() const { return m_loginListener.port(); }
    std::uint16_t gamePort() const { return m_gameListener.port(); }

    Accounts& accounts() { return m_accounts; }
    ServerClock& clock() { return m_clock; }
    MessageLog& log() { return m_log; }
    Router& router() { return m_router; }
    WebService& web() { return *m_web; }
    TableSet& tables() { return *m_tables; }
    std::mt19937& random() { return m_random; }
    // Unique among all roles, props, monsters and whatever else needs one, in this world and in any other that was
    // started on the same machine earlier: a device remembers roles and accounts by their ids.
    std::uint64_t newId() { return ++m_lastId; }
    std::uint64_t lastId() const { return m_lastId; }
    // Null when the world is kept in memory only.
    Store* store() { return m_store.get(); }

    // A constructor may ask for another feature too, as long as that one's does not ask back.
    template <class T>
    T& feature() {
        return static_cast<T&>(feature(typeid(T)));
    }

    // Calls a hook on every feature, in the order of their phases.
    template <class... Params, class... Args>
    void notify(void (Feature::*hook)(Params...), Args&&... args) {
        for (const FeatureSlot& slot : m_features)
            (slot.instance.get()->*hook)(args...);
    }

    // Every feature in the order of their phases, under the name by which the store knows it.
    struct NamedFeature {
        std::string_view name;
        Feature& feature;
    };
    std::vector<NamedFeature> features() const;

    // The roles that are in the game, in the order in which they entered it.
    std::vector<Role*> playing() const { return m_playing; }
    void broadcast(const _SMNET& message, const std::function<bool(const Role&)>& receives = {});

    // The client is choosing a role, and the role is its account's and not playing.
    void enterGame(Client& client, Role& role);
    // Hands a playing role to a new connection of its account, and sends what it has missed.
    void reenterGame(Client& client, Role& role);
    // A client that is still connected goes back to choosing a role.
    void leaveGame(Role& role);
    // Closes the role's connection, if it has one, and holds the role for it as for one that was lost.
    void dropConnection(Role& role);

    // The open connections, in any stage. A test pushes a message with send() and cuts a connection with close().
    std::vector<Client*> clients();
    void dropConnections();

private:
    friend class StoreDoor;

    struct FeatureSlot {
        FeatureType type;
        std::unique_ptr<Feature> instance;
    };

    Server(ServerOptions options, Listener loginListener, Listener gameListener, std::unique_ptr<WebService> web,
           std::unique_ptr<Store> store);

    // The feature's class name, by which the features are ordered within a phase and the store knows them.
    static std::string_view sortableName(std::type_index type);
    void createFeatures();
    Feature& feature(std::type_index type);
    void acceptClients(Listener& listener, Stage stage);
    void handleRequests(Client& client);
    void removeClosedClients();
    void flushAll(std::uint64_t released);
    void awaitReconnection(Role& role);

    ServerOptions m_options;
    Listener m_loginListener;
    Listener m_gameListener;
    std::unique_ptr<WebService> m_web;
    std::unique_ptr<TableSet> m_tables;
    ServerClock m_clock;
    ServerClock::Duration m_lastStep;
    std::mt19937 m_random;
    std::uint64_t m_lastId;
    MessageLog m_log;
    Router m_router;
    Accounts m_accounts;
    std::list<Client> m_clients;
    // Connections that this end closed, whose last messages wait, as all others do, for the world to be kept.
    std::vector<Stream> m_closing;
    std::vector<FeatureSlot> m_features;
    std::size_t m_builtRoles = 0; // before the store lays the kept world over them
    std::vector<Role*> m_playing;
    std::unique_ptr<Store> m_store;
};

} // namespace devserver
