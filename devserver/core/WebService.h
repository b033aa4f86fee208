// The server's HTTP port. Threads of its own do the talking, but every request is answered in serve(), so a route may
// touch the world like any message handler. Only GET is spoken, and every answer can be fetched by a range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

enum HttpStatus { kHttpOk = 200, kHttpBadRequest = 400, kHttpForbidden = 403, kHttpNotFound = 404, kHttpDown = 503 };

struct WebRequest {
    std::string path;
    std::map<std::string, std::string, std::less<>> query;
    std::string localAddress; // under which the client reached this machine
    std::size_t offset = 0;   // where a resumed download starts

    // Empty when the query does not have it.
    std::string parameter(std::string_view name) const;
};

struct WebReply {
    std::string body;
    int status = kHttpOk;
};

class WebService {
public:
    using Route = std::function<WebReply(const WebRequest&)>;

    // Without the query, which may hold an access key.
    struct LogEntry {
        std::string path;
        std::size_t offset;
        int status;
    };

    // Null, with the reason logged, when the port cannot be opened. Port 0 takes a free one.
    static std::unique_ptr<WebService> open(const std::string& address, std::uint16_t port);
    ~WebService();

    std::uint16_t port() const;

    // A path that ends in "/" also takes all below it. A later route for a path replaces the earlier one.
    void route(std::string path, Route handler);
    // Answers the requests that are waiting, and sends those answers with any held back before. Never blocks.
    void serve();
    // The same, but what a request changed may not be kept yet: its answer waits for sendAnswers().
    void answer();
    // Marks the answers given since the last seal with `mark`, as Stream::seal() does.
    void seal(std::uint64_t mark);
    // Sends, in order, the answers sealed with a mark up to `released`; every answer with the most that one can be.
    void sendAnswers(std::uint64_t released = ~std::uint64_t{0});

    // The controls for tests. They apply to every path that contains `part`, until restore().

    void replace(const std::string& part, std::string body);
    void fail(const std::string& part, int status = kHttpDown);
    // Each answer breaks off after that many bytes, so a client that resumes gets further each time.
    void cut(const std::string& part, std::size_t afterBytes);
    // An answer stands still after that many bytes, and restore() sends the rest.
    void stall(const std::string& part, std::size_t afterBytes);
    void restore(const std::string& part);
    // Whether an answer is standing still.
    bool isStalled() const;

    // Off at first, because the log only ever grows.
    void setRecording(bool recording) { m_recording = recording; }
    const std::vector<LogEntry>& log() const { return m_log; }
    std::vector<std::string> requestedPaths() const;
    void clearLog() { m_log.clear(); }

private:
    class Transport;
    struct Answer;
    struct Fault;

    explicit WebService(std::unique_ptr<Transport> transport);

    Answer answer(const WebRequest& request);
    WebReply dispatch(const WebRequest& request) const;
    Fault& addFault(const std::string& part);

    std::unique_ptr<Transport> m_transport;
    struct Held;
    std::vector<Held> m_answered;                          // held back, in the order given
    std::size_t m_sealed = 0;                              // of them
    std::map<std::string, Route, std::greater<>> m_routes; // longer paths before their prefixes
    std::map<std::string, std::unique_ptr<Fault>> m_faults;
    bool m_recording = false;
    std::vector<LogEntry> m_log;
};

} // namespace devserver
