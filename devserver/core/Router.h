// Hands each request to the handlers of its id, and lets a test step in between.
#pragma once

#include "devserver/core/Client.h"
#include "net/Message.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace devserver {

class Router {
public:
    // Several features may hear one request; they are called in the order of registration.
    template <class Request, class Handler>
    void add(Stage stage, Handler handler) {
        m_handlers.emplace(std::pair(Request::kId, stage), typed<Request>(std::move(handler)));
    }

    void route(Client& client, std::span<const std::byte> message);
    void forget(const Client& client);

    // The controls for tests. Each lasts until restore() of its message.

    // Calls `handler(Client&, const Request&)` in place of the features.
    template <class Request, class Handler>
    void intercept(Handler handler) {
        m_interceptors[Request::kId] = typed<Request>(std::move(handler));
    }

    // The features do not see the request, and these messages answer it. With none it is ignored.
    template <class Request, class... Replies>
    void answer(const Replies&... replies) {
        intercept<Request>([replies...](Client& client, const Request&) { (client.send(replies), ...); });
    }

    // Keeps the requests waiting; restore() handles them.
    template <class Request>
    void withhold() {
        withhold(Request::kId);
    }

    // Drops this message whenever the server would send it.
    template <class Outgoing>
    void suppress() {
        m_suppressed.insert(Outgoing::kId);
    }

    template <class Msg>
    void restore() {
        restore(Msg::kId);
    }

    // Drops everything sent to the role's connections, as a line that has gone silent loses it unseen, until
    // restoreLine(). The server goes on as if it had been sent.
    void silenceLine(std::uint64_t roleId) { m_silenced.insert(roleId); }
    // Everything sent to the role's connections, and everything they send, takes `delay` longer on the way, by
    // engine::Clock, as on a slow line, until restoreLine().
    void slowLine(std::uint64_t roleId, std::chrono::milliseconds delay) { m_slowed[roleId] = delay.count(); }
    void restoreLine(std::uint64_t roleId) {
        m_silenced.erase(roleId);
        m_slowed.erase(roleId);
    }
    // Milliseconds.
    std::int64_t lineDelay(std::uint64_t roleId) const {
        const auto found = roleId != 0 ? m_slowed.find(roleId) : m_slowed.end();
        return found != m_slowed.end() ? found->second : 0;
    }

    bool isSuppressed(MessageId id, std::uint64_t roleId = 0) const {
        return m_suppressed.contains(id) || (roleId != 0 && m_silenced.contains(roleId));
    }

private:
    using RawHandler = std::function<void(Client&, std::span<const std::byte>)>;

    struct Waiting {
        Client* client;
        std::vector<std::byte> message;
    };

    // The handler gets a copy, so that it may keep or forward a list message whole.
    template <class Request, class Handler>
    RawHandler typed(Handler handler) {
        return [this, handler](Client& client, std::span<const std::byte> message) mutable {
            if (const auto request = Request::decode(message))
                handler(client, *request);
            else
                complainOnce(Request::kId, "is too short");
        };
    }

    void withhold(MessageId id);
    void restore(MessageId id);
    void complainOnce(MessageId id, const char* problem);

    std::multimap<std::pair<MessageId, Stage>, RawHandler> m_handlers;
    std::map<MessageId, RawHandler> m_interceptors;
    std::map<MessageId, std::vector<Waiting>> m_withheld;
    std::set<MessageId> m_suppressed;
    std::set<std::uint64_t> m_silenced;
    std::map<std::uint64_t, std::int64_t> m_slowed;
    std::set<MessageId> m_complainedAbout;
};

} // namespace devserver
