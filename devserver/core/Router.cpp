/*
 * An interceptor takes a request ahead of the handlers, which are looked up by id and the client's
 * stage. Withholding is an interceptor that queues copies, and restore() routes them again. The
 * queue holds plain client pointers, so forget() must run before a client is destroyed.
 */
#include "devserver/core/Router.h"

#include "engine/core/Log.h"

namespace devserver {

void Router::route(Client& client, std::span<const std::byte> message) {
    const MessageId id = _SMNET::view(message).msgId;
    if (const auto found = m_interceptors.find(id); found != m_interceptors.end()) {
        const RawHandler interceptor = found->second; // it may restore or replace itself
        return interceptor(client, message);
    }

    const Stage stage = client.stage();
    const auto [first, last] = m_handlers.equal_range({id, stage});
    if (first == last)
        complainOnce(id, "has no handler in the client's stage");
    // A handler may move the client to another stage, for which the remaining ones were not
    // registered.
    for (auto handler = first; handler != last && client.stage() == stage; ++handler)
        handler->second(client, message);
}

void Router::forget(const Client& client) {
    for (auto& entry : m_withheld)
        std::erase_if(entry.second, [&](const Waiting& waiting) { return waiting.client == &client; });
}

void Router::withhold(MessageId id) {
    m_interceptors[id] = [this, id](Client& client, std::span<const std::byte> message) {
        m_withheld[id].push_back({&client, {message.begin(), message.end()}});
    };
}

void Router::restore(MessageId id) {
    // Removed first, or the replay below would be withheld again. The queue is emptied before
    // routing, so a handler may withhold anew.
    m_interceptors.erase(id);
    m_suppressed.erase(id);
    for (const Waiting& waiting : std::exchange(m_withheld[id], {}))
        route(*waiting.client, waiting.message);
}

void Router::complainOnce(MessageId id, const char* problem) {
    if (m_complainedAbout.insert(id).second)
        engine::logWarning("development server: request {} {}", id, problem);
}

} // namespace devserver
