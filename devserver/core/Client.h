// One connection to either port, and how far it has come.
#pragma once

#include "devserver/core/Stream.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

struct _SMNET;

namespace devserver {

struct Account;
class Role;
class Server;

// A handler hears its message only in the stage that it was registered for.
enum class Stage {
    AtLoginPort,
    ChoosingLine, // the login port has accepted the account
    AtGamePort,
    ChoosingRole, // the game port has accepted the account
    Playing,
};

class Client {
public:
    Client(Server& server, Stream stream, Stage stage)
        : m_server(server), m_stream(std::move(stream)), m_stage(stage) {}

    Stage stage() const { return m_stage; }
    // Null until a port has accepted it.
    Account* account() const { return m_account; }
    // Null unless playing.
    Role* role() const { return m_role; }
    std::uint64_t roleId() const;

    // Moves on from either port's first stage, once the access key has been checked.
    void admit(Account& account);

    void send(const _SMNET& message);
    // The same, ahead of what is held back until the world is kept (see Server::step).
    void sendAhead(const _SMNET& message);

    bool isOpen() const { return m_stream.isOpen(); }
    // When it last sent anything, in milliseconds of the steady clock (engine::Clock), which a test's skip of the
    // server's clock leaves alone.
    std::int64_t lastHeard() const { return m_lastHeard; }
    // The object lives until the end of the step. What it was sent goes out before the connection is cut, once the
    // world has what it tells (see Server::step).
    void close() { m_stream.close(); }
    std::string localAddress() const { return m_stream.localAddress(); }

private:
    friend class ServerDoor;

    // A message on a test's slow line (Router::slowLine), and when it goes on, by engine::Clock's steady milliseconds.
    struct Late {
        std::int64_t due;
        std::vector<std::byte> bytes;
        bool ahead = false;
    };

    // Whether the message waits on a slow line; it does while anything sent before it waits.
    bool holdsBack(const _SMNET& message, bool ahead);

    Server& m_server;
    Stream m_stream;
    Stage m_stage;
    Account* m_account = nullptr;
    Role* m_role = nullptr;
    std::int64_t m_lastHeard = 0;
    std::deque<Late> m_lateOut; // to the client
    std::deque<Late> m_lateIn;  // from it
};

} // namespace devserver
