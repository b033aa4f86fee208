/*
 * Answers HTTP GET requests on the thread that steps the service, while the library's threads do
 * the network work and wait. A library thread queues its request with a promise under the
 * transport's mutex and blocks; answer() takes the queue, applies a matching fault or route, and
 * holds the result. seal() then marks the held answers, and sendAnswers() fulfils the promises in
 * order up to the released mark, which wakes the threads to write. Faults replace, shorten or
 * stall the answers for matching paths.
 */
#include "devserver/core/WebService.h"

#include "engine/core/Log.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace devserver {
namespace {

// A request occupies its thread until it is answered, stalls included, so at most four are in
// progress and later ones wait in the pool.
constexpr std::size_t kThreads = 4;
constexpr std::size_t kMaxRequestBody = 1024;
constexpr int kRangeNotSatisfiable = 416;
constexpr const char* kContentType = "application/octet-stream";

WebRequest toWebRequest(const httplib::Request& in) {
    // A range without a start, such as the last 500 bytes, has -1 here and is taken as offset 0.
    const auto firstByte = in.ranges.empty() ? 0 : std::max<ssize_t>(in.ranges.front().first, 0);
    return {in.path, {in.params.begin(), in.params.end()}, in.local_addr, static_cast<std::size_t>(firstByte)};
}

// The library's default lets two servers share a port without noticing.
void reuseAddressOnly(socket_t socket) {
    const int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
}

} // namespace

// A parameter that is missing and one that is empty look the same to the caller.
std::string WebRequest::parameter(std::string_view name) const {
    const auto found = query.find(name);
    return found == query.end() ? std::string() : found->second;
}

// What a library thread needs to write one response. With a break and a valid future, the rest
// follows once the future is ready.
struct WebService::Answer {
    WebReply reply;
    std::optional<std::size_t> breakAfter;
    std::shared_future<void> resumed; // with none, the break is for good
};

struct WebService::Held {
    std::promise<Answer> promised;
    Answer given;
    std::uint64_t mark = ~std::uint64_t{0}; // until it is sealed
};

struct WebService::Fault {
    std::optional<WebReply> reply;
    std::optional<std::size_t> breakAfter;
    std::promise<void> end; // its destruction wakes the stalled answers
    std::shared_future<void> ended;
    bool struck = false;
};

// The library's server, and the requests that its threads have handed over.
class WebService::Transport {
public:
    struct Exchange {
        WebRequest request;
        std::promise<Answer> answer;
    };

    Transport() {
        m_http.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
        m_http.set_socket_options(reuseAddressOnly).set_tcp_nodelay(true).set_payload_max_length(kMaxRequestBody);
        // An idle connection would hold a thread, and the shutdown with it.
        m_http.set_keep_alive_max_count(1);
        m_http.set_pre_routing_handler([this](const httplib::Request& in, httplib::Response& out) {
            respond(in, out);
            return httplib::Server::HandlerResponse::Handled;
        });
    }

    ~Transport() {
        // Closing and taking the queue happen under one lock: a request is either in this list or
        // is refused on arrival. One left between them would block its thread for good, and the
        // join below with it.
        for (Exchange& exchange : takeWaiting(true)) {
            exchange.answer.set_value({{.status = kHttpDown}});
        }
        if (m_thread.joinable()) {
            // The library ignores a stop that comes before its loop has begun.
            while (!m_http.is_running() && !m_finished) {
                // The second condition ends the wait if the loop has already returned, since it
                // would not be seen running again.
                std::this_thread::yield();
            }
            m_http.stop();
            m_thread.join();
        }
    }

    bool listen(const std::string& address, std::uint16_t port) {
        // Binding happens on the caller's thread, so a failure is returned and the port is known
        // before the loop starts. Both ways give -1 on failure.
        m_port = port == 0 ? m_http.bind_to_any_port(address) : m_http.bind_to_port(address, port) ? port : -1;
        if (m_port <= 0) {
            return false;
        }
        m_thread = std::thread([this] {
            m_http.listen_after_bind();
            m_finished = true;
        });
        return true;
    }

    std::uint16_t port() const { return static_cast<std::uint16_t>(m_port); }

    std::vector<Exchange> takeWaiting(bool close = false) {
        const std::scoped_lock lock(m_mutex);
        // Set on each call: an ordinary one leaves the queue open to new requests.
        m_closed = close;
        return std::exchange(m_waiting, {});
    }

private:
    Answer awaitAnswer(WebRequest request) {
        std::unique_lock lock(m_mutex);
        if (m_closed) {
            return {{.status = kHttpDown}};
        }
        m_waiting.push_back({std::move(request)});
        // The future must be taken before the unlock, after which the queue may be emptied or its
        // last entry be another thread's.
        std::future<Answer> answer = m_waiting.back().answer.get_future();
        lock.unlock();
        return answer.get();
    }

    void respond(const httplib::Request& in, httplib::Response& out) {
        if (in.method != "GET" || in.ranges.size() > 1) {
            out.status = kHttpBadRequest;
            return;
        }
        const WebRequest request = toWebRequest(in);
        Answer answer = awaitAnswer(request);
        if (answer.reply.status != kHttpOk) {
            out.status = answer.reply.status;
        } else if (!in.ranges.empty() && request.offset >= answer.reply.body.size()) {
            // For a body of 100 bytes, offset 99 still gives one byte and 100 is refused. Without
            // a range this test is skipped, so an empty body can be served.
            out.status = kRangeNotSatisfiable;
        } else if (answer.breakAfter) {
            sendWithBreak(std::move(answer), out);
        } else {
            // The whole body is given even for a range, which the library cuts out itself.
            out.set_content(answer.reply.body, kContentType);
        }
    }

    static void sendWithBreak(Answer answer, httplib::Response& out) {
        const std::size_t size = answer.reply.body.size();
        // The answer moves into the callback, which the library runs after this function has
        // returned; hence the size is read first.
        auto send = [answer = std::move(answer)](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            std::string_view rest = std::string_view(answer.reply.body).substr(offset, length);
            // The break counts from the start of the part asked for, not of the body: with offset
            // 40 and a break after 10, bytes 40 to 49 go out.
            const std::size_t head = std::min(*answer.breakAfter, rest.size());
            sink.write(rest.data(), head);
            rest.remove_prefix(head);
            if (answer.resumed.valid()) {
                // Destroying the promise makes the future ready with an error, which wait() does
                // not throw, as get() would.
                answer.resumed.wait();
                sink.write(rest.data(), rest.size());
                rest = {};
            }
            // False makes the library abort the response, so the client gets fewer bytes than were
            // announced. A break at or past the end leaves no rest, and the answer ends normally.
            return rest.empty() && offset + length <= answer.reply.body.size();
        };
        out.set_content_provider(size, kContentType, std::move(send));
    }

    httplib::Server m_http;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_finished = false;
    // Guards the waiting requests and the closed flag, which the library's threads share with the
    // stepping thread.
    std::mutex m_mutex;
    std::vector<Exchange> m_waiting;
    bool m_closed = false;
};

std::unique_ptr<WebService> WebService::open(const std::string& address, std::uint16_t port) {
    auto transport = std::make_unique<Transport>();
    if (!transport->listen(address, port)) {
        engine::logError("development server: cannot serve HTTP on {}:{}", address, port);
        return nullptr;
    }
    return std::unique_ptr<WebService>(new WebService(std::move(transport)));
}

WebService::WebService(std::unique_ptr<Transport> transport) : m_transport(std::move(transport)) {}

// The faults go first, which lets stalled answers finish before the transport waits for its threads. An answer held
// back for what was never kept is not given.
WebService::~WebService() {
    for (Held& held : std::exchange(m_answered, {}))
        held.promised.set_value({{.status = kHttpDown}});
}

std::uint16_t WebService::port() const {
    return m_transport->port();
}

void WebService::route(std::string path, Route handler) {
    m_routes[std::move(path)] = std::move(handler);
}

void WebService::serve() {
    answer();
    sendAnswers();
}

void WebService::answer() {
    for (auto& [request, promised] : m_transport->takeWaiting()) {
        // Handlers run here, on the caller's thread, and not on the library's. The log notes the
        // request now, even if its answer is later withheld.
        Answer given = answer(request);
        if (m_recording) {
            m_log.push_back({request.path, request.offset, given.reply.status});
        }
        m_answered.push_back({std::move(promised), std::move(given)});
    }
}

void WebService::seal(std::uint64_t mark) {
    // Starts at the first answer without a mark, so an earlier mark is not overwritten.
    for (; m_sealed < m_answered.size(); ++m_sealed)
        m_answered[m_sealed].mark = mark;
}

void WebService::sendAnswers(std::uint64_t released) {
    std::size_t sent = 0;
    for (; sent < m_answered.size() && m_answered[sent].mark <= released; ++sent)
        m_answered[sent].promised.set_value(std::move(m_answered[sent].given));
    m_answered.erase(m_answered.begin(), m_answered.begin() + static_cast<std::ptrdiff_t>(sent));
    // The index moves down with the erased answers: marks 3, 3, 5 with 4 released send two, and 3
    // sealed become 1. The minimum keeps it from wrapping below zero when unsealed answers went
    // too.
    m_sealed -= std::min(m_sealed, sent);
}

WebService::Answer WebService::answer(const WebRequest& request) {
    // The first fault whose text occurs in the path decides alone. One without a reply of its own
    // still runs the route, and only its delivery is disturbed.
    for (const auto& [part, fault] : m_faults) {
        if (request.path.find(part) != std::string::npos) {
            WebReply reply = fault->reply ? *fault->reply : dispatch(request);
            fault->struck = fault->struck || reply.status == kHttpOk;
            return {std::move(reply), fault->breakAfter, fault->ended};
        }
    }
    return {dispatch(request)};
}

WebReply WebService::dispatch(const WebRequest& request) const {
    for (const auto& [path, handler] : m_routes) {
        // A route ending in a slash takes all paths beneath it: "/a/" matches "/a/b", while "/a"
        // matches just itself. The first match in the map's order wins.
        if (path.ends_with('/') ? request.path.starts_with(path) : request.path == path) {
            return handler(request);
        }
    }
    engine::logWarning("development server: no route for {:?}", request.path);
    return {.status = kHttpNotFound};
}

WebService::Fault& WebService::addFault(const std::string& part) {
    // A new fault replaces an earlier one for the same text and does not combine with it.
    // Destroying the old one wakes the answers stalled on it.
    return *(m_faults[part] = std::make_unique<Fault>());
}

void WebService::replace(const std::string& part, std::string body) {
    addFault(part).reply = {std::move(body)};
}

void WebService::fail(const std::string& part, int status) {
    addFault(part).reply = {.status = status};
}

void WebService::cut(const std::string& part, std::size_t afterBytes) {
    addFault(part).breakAfter = afterBytes;
}

void WebService::stall(const std::string& part, std::size_t afterBytes) {
    Fault& fault = addFault(part);
    fault.breakAfter = afterBytes;
    // Shared, so that several stalled answers can wait for the same end.
    fault.ended = fault.end.get_future().share();
}

void WebService::restore(const std::string& part) {
    // Answers already stalled now send their rest; those that were cut stay cut.
    m_faults.erase(part);
}

bool WebService::isStalled() const {
    // Needs both: a cut has no future to wait for, and a stall counts once it has met a request
    // that would have succeeded.
    return std::ranges::any_of(m_faults,
                               [](const auto& entry) { return entry.second->struck && entry.second->ended.valid(); });
}

std::vector<std::string> WebService::requestedPaths() const {
    std::vector<std::string> paths;
    for (const LogEntry& entry : m_log) {
        paths.push_back(entry.path);
    }
    return paths;
}

} // namespace devserver
