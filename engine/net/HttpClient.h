// HTTP and HTTPS GET requests, into memory or into a file. They run on the task queue and report on the frame loop.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct HttpResponse {
    bool succeeded = false; // the whole body arrived, with a status of 2xx
    int status = 0;         // 0 when no answer came
    std::string body;       // empty when it went into a file
};

struct HttpRequest {
    std::string url;
    std::string filePath; // when set, the body is written there
    bool resume = false;  // each attempt continues from the file's present size
    // An attempt that stands still for the read time-out is the last: a broken line is worth another, a silent
    // server is not.
    int attempts = 1;
    std::function<void(const HttpResponse&)> onCompleted;
    // In bytes, a resumed file's earlier part included; the total is 0 while unknown.
    std::function<void(double total, double done)> onProgress;
};

class HttpClient {
public:
    static HttpClient& instance();

    // They hold for every later request. `read` is how long a transfer may stand still.
    void setTimeouts(std::chrono::seconds connect, std::chrono::seconds read);

    // Any thread.
    void send(HttpRequest request);

    // `text` as one value of a query.
    static std::string escape(std::string_view text);

private:
    std::atomic<std::chrono::seconds> m_connectTimeout{std::chrono::seconds(30)};
    std::atomic<std::chrono::seconds> m_readTimeout{std::chrono::seconds(60)};
};

} // namespace engine
