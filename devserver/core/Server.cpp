#include "devserver/core/Server.h"

#include "data/TableSet.h"
#include "devserver/core/ServerDoor.h"
#include "devserver/core/Store.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace devserver {
namespace {

// Above every table id, so that a row id mistaken for an object's finds nothing.
constexpr std::uint64_t kIdBase = 1'000'000'000;
constexpr std::string_view kVeteranName = "Aldric";

// A new world's ids start at the microsecond of its making on the engine's wall clock, past those of any world begun
// earlier on that clock unless that one gave out more than a million a second; a test that stops the clock gets the
// same ids, and so the same rolls, in every run. They stay exact in a double until the 23rd century.
std::uint64_t freshIdBase() {
    return kIdBase + static_cast<std::uint64_t>(std::max<std::int64_t>(0, engine::Clock::wallTime().count()));
}

} // namespace

// Names are mangled with their length in front, which the order within a phase is not to depend on.
std::string_view Server::sortableName(std::type_index type) {
    const std::string_view mangled = type.name();
    return mangled.substr(mangled.find_last_of("0123456789") + 1);
}

std::unique_ptr<Server> Server::start(const ServerOptions& options) {
    auto loginListener = Listener::open(options.address, options.loginPort);
    auto gameListener = Listener::open(options.address, options.gamePort);
    auto web = WebService::open(options.address, options.webPort);
    if (!loginListener || !gameListener || !web)
        return nullptr;
    std::unique_ptr<Store> store = options.worldFile.empty() ? nullptr : Store::open(options.worldFile, options);
    if (!options.worldFile.empty() && !store)
        return nullptr;
    auto server = std::unique_ptr<Server>(
        new Server(options, std::move(*loginListener), std::move(*gameListener), std::move(web), std::move(store)));
    if (server->m_store && !server->m_store->attach(*server))
        return nullptr;
    return server;
}

Server::Server(ServerOptions options, Listener loginListener, Listener gameListener, std::unique_ptr<WebService> web,
               std::unique_ptr<Store> store)
    : m_options(std::move(options)), m_loginListener(std::move(loginListener)), m_gameListener(std::move(gameListener)),
      m_web(std::move(web)), m_tables(std::make_unique<TableSet>(m_options.contentFolder)),
      m_lastStep(m_clock.elapsed()), m_random(m_options.randomSeed), m_lastId(freshIdBase()), m_accounts(*this),
      m_store(std::move(store)) {
    m_log.setRecording(m_options.recordMessages);
    m_web->setRecording(m_options.recordMessages);
    createFeatures();

    Account& veteran = m_accounts.named(kVeteranAccount);
    veteran.gameMaster = true;
    m_accounts.createVeteran(veteran, kVeteranName, kCareerFirst);
    notify(&Feature::onWorldCreated);
    m_builtRoles = m_accounts.allRoles().size();
}

// What was changed since the last step, by a test or by the one that ends the server, is kept too; what was held back
// for it goes out once it is.
Server::~Server() {
    if (!m_store || !m_store->saveLast(*this))
        return;
    m_web->sendAnswers();
    flushAll(Stream::kAllMarks);
}

void Server::createFeatures() {
    for (const FeatureType& type : FeatureType::registered())
        m_features.push_back({type, nullptr});
    std::ranges::sort(m_features, {},
                      [](const FeatureSlot& slot) { return std::pair(slot.type.phase, sortableName(slot.type.type)); });
    for (const FeatureSlot& slot : m_features)
        feature(slot.type.type);
}

Feature& Server::feature(std::type_index type) {
    const auto slot = std::ranges::find(m_features, type, [](const FeatureSlot& each) { return each.type.type; });
    if (slot == m_features.end()) {
        engine::logError("development server: {} has no FeatureRegistration", type.name());
        std::abort();
    }
    if (!slot->instance)
        slot->instance = slot->type.create(*this);
    return *slot->instance;
}

void Server::step() {
    m_web->answer();
    acceptClients(m_loginListener, Stage::AtLoginPort);
    acceptClients(m_gameListener, Stage::AtGamePort);
    for (Client& client : m_clients)
        handleRequests(client);
    removeClosedClients();

    m_clock.runDueTimers();
    const ServerClock::Duration now = m_clock.elapsed();
    notify(&Feature::onTick, std::chrono::duration<double>(now - std::exchange(m_lastStep, now)).count());

    // What the clients are told goes out once what it tells of is kept, so that a kill never takes back what a
    // player saw confirmed. While the file cannot take it, only what tells them so goes out.
    // The step does not wait for the file: what it told goes out in a later step, once that hears that it is in.
    std::uint64_t mark = 0;
    std::uint64_t released = Stream::kAllMarks;
    if (m_store) {
        m_store->save(*this);
        mark = m_store->steps();
        released = m_store->keptSteps();
    }
    m_web->seal(mark);
    m_web->sendAnswers(released);
    for (Client& client : m_clients) {
        ServerDoor::sendDue(client);
        ServerDoor::seal(client, mark);
    }
    for (Stream& stream : m_closing)
        stream.seal(mark);
    flushAll(released);
}

void Server::flushAll(std::uint64_t released) {
    for (Client& client : m_clients)
        ServerDoor::flush(client, released);
    for (Stream& stream : m_closing)
        stream.flush(released);
    std::erase_if(m_closing, [](const Stream& stream) { return !stream.isClosing(); });
}

void Server::acceptClients(Listener& listener, Stage stage) {
    while (auto stream = listener.accept())
        ServerDoor::heard(m_clients.emplace_back(*this, std::move(*stream), stage));
}

void Server::handleRequests(Client& client) {
    ServerDoor::receive(client);
    while (const auto message = ServerDoor::nextMessage(client)) {
        ServerDoor::heard(client);
        if (ServerDoor::holdsBack(client, *message))
            continue;
        m_log.record(MessageLog::Direction::Received, client.roleId(), *message);
        m_router.route(client, *message);
    }
    while (const auto late = ServerDoor::dueRequest(client)) {
        m_log.record(MessageLog::Direction::Received, client.roleId(), *late);
        m_router.route(client, *late);
    }
}

void Server::removeClosedClients() {
    for (auto client = m_clients.begin(); client != m_clients.end();) {
        if (client->isOpen()) {
            ++client;
            continue;
        }
        if (Role* role = client->role())
            awaitReconnection(*role);
        if (std::optional<Stream> closing = ServerDoor::takeClosing(*client))
            m_closing.push_back(std::move(*closing));
        m_router.forget(*client);
        client = m_clients.erase(client);
    }
}

std::vector<Server::NamedFeature> Server::features() const {
    std::vector<NamedFeature> features;
    features.reserve(m_features.size());
    for (const FeatureSlot& slot : m_features)
        features.push_back({sortableName(slot.type.type), *slot.instance});
    return features;
}

void Server::broadcast(const _SMNET& message, const std::function<bool(const Role&)>& receives) {
    for (Role* role : playing()) {
        if (!receives || receives(*role))
            role->send(message);
    }
}

void Server::enterGame(Client& client, Role& role) {
    notify(&Feature::onBeforeEnterGame, role);
    ServerDoor::attach(client, role);
    ServerDoor::startPlaying(role);
    m_playing.push_back(&role);
    role.lastPlayTime = m_clock.seconds();
    role.markChanged();
    engine::logInfo("development server: {} ({}) enters the game", role.name, role.id());
    notify(&Feature::onEnterGame, role);
}

void Server::awaitReconnection(Role& role) {
    engine::logInfo("development server: {} ({}) lost the connection, and is held for {} min", role.name, role.id(),
                    kReconnectPeriod.count());
    ServerDoor::detach(role);
    ServerDoor::awaitReconnection(role, m_clock.after(kReconnectPeriod, [this, &role] {
        engine::logInfo("development server: {} ({}) did not come back within the hold", role.name, role.id());
        leaveGame(role);
    }));
    notify(&Feature::onConnectionLost, role);
}

void Server::reenterGame(Client& client, Role& role) {
    // The client may notice a dead connection before the server does.
    dropConnection(role);
    engine::logInfo("development server: {} ({}) is back on a new connection", role.name, role.id());
    ServerDoor::attach(client, role);
    for (const auto& missed : ServerDoor::reconnected(role))
        client.send(_SMNET::view(missed));
    notify(&Feature::onReconnected, role);
}

void Server::leaveGame(Role& role) {
    if (!role.isPlaying())
        return;
    engine::logInfo("development server: {} ({}) leaves the game", role.name, role.id());
    ServerDoor::detach(role);
    ServerDoor::stopPlaying(role);
    std::erase(m_playing, &role);
    role.lastPlayTime = m_clock.seconds();
    role.markChanged();
    notify(&Feature::onLeaveGame, role);
}

void Server::dropConnection(Role& role) {
    if (Client* client = role.client()) {
        client->close();
        awaitReconnection(role);
    }
}

std::vector<Client*> Server::clients() {
    std::vector<Client*> open;
    for (Client& client : m_clients) {
        if (client.isOpen())
            open.push_back(&client);
    }
    return open;
}

void Server::dropConnections() {
    for (Client& client : m_clients)
        client.close();
}

} // namespace devserver
