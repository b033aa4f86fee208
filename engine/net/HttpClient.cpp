#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/net/TaskQueue.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <utility>

namespace engine {
namespace {

constexpr std::size_t kMaxBodyInMemory = std::size_t{16} << 20;
constexpr long kMaxRedirects = 5;
constexpr int kPartialContent = 206;
constexpr int kRangeNotSatisfiable = 416;

bool isLoopback(std::string_view url) {
    return url.starts_with("http://127.0.0.1") || url.starts_with("http://localhost");
}

// A query may hold an access key, so it stays out of the log.
std::string_view withoutQuery(std::string_view url) {
    return url.substr(0, url.find('?'));
}

// One attempt at a request.
class Transfer {
public:
    Transfer(const HttpRequest& request, std::chrono::seconds connectTimeout, std::chrono::seconds readTimeout)
        : m_request(request) {
        std::error_code missing;
        if (const auto size = std::filesystem::file_size(request.filePath, missing); request.resume && !missing)
            m_offset = size;
        if (m_offset > 0)
            set(CURLOPT_RANGE, fmt::format("{}-", m_offset).c_str());
        if (isLoopback(request.url))
            set(CURLOPT_PROXY, "");
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMaxRedirects);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout.count()));
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(readTimeout.count()));
        set(CURLOPT_WRITEFUNCTION, &Transfer::onData);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
        set(CURLOPT_XFERINFODATA, this);
        set(CURLOPT_NOPROGRESS, 0L);
    }

    HttpResponse perform() {
        const CURLcode result = curl_easy_perform(m_curl.get());
        m_stalled = result == CURLE_OPERATION_TIMEDOUT;
        const bool succeeded = result == CURLE_OK && isAccepted() && finishFile();
        if (!succeeded)
            logWarning("GET {} failed: status {}, {}", withoutQuery(m_request.url), status(),
                       curl_easy_strerror(result));
        // What is on disk is no start of this file; the next attempt begins afresh.
        if (m_offset > 0 && status() == kRangeNotSatisfiable)
            std::remove(m_request.filePath.c_str());
        return {succeeded, status(), std::move(m_body)};
    }

    // The server stopped sending for the read time-out, or never began: it would do the same again.
    bool stalled() const { return m_stalled; }

private:
    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(m_curl.get(), option, value);
    }

    int status() const {
        long status = 0;
        curl_easy_getinfo(m_curl.get(), CURLINFO_RESPONSE_CODE, &status);
        return static_cast<int>(status);
    }

    bool isAccepted() const { return status() / 100 == 2; }

    bool continuesAtOffset() const {
        curl_header* range = nullptr;
        return curl_easy_header(m_curl.get(), "Content-Range", 0, CURLH_HEADER, -1, &range) == CURLHE_OK &&
               std::string_view(range->value).starts_with(fmt::format("bytes {}-", m_offset));
    }

    // A server that ignores the range sends the whole file, which then replaces what was there.
    bool openFile() {
        if (m_file.is_open())
            return true;
        if (status() != kPartialContent)
            m_offset = 0;
        else if (!continuesAtOffset())
            return false;
        m_file.open(m_request.filePath, std::ios::binary | (m_offset > 0 ? std::ios::app : std::ios::trunc));
        return m_file.is_open();
    }

    bool finishFile() { return m_request.filePath.empty() || (openFile() && m_file.flush()); }

    bool store(std::string_view bytes) {
        if (!isAccepted())
            return false;
        if (!m_request.filePath.empty())
            return openFile() && m_file << bytes;
        m_body += bytes;
        return m_body.size() <= kMaxBodyInMemory;
    }

    void reportProgress(curl_off_t total, curl_off_t done) {
        if (!m_request.onProgress || std::exchange(m_reported, done) == done)
            return;
        const auto offset = static_cast<double>(m_offset);
        TaskQueue::instance().report(std::bind_front(m_request.onProgress,
                                                     total > 0 ? offset + static_cast<double>(total) : 0,
                                                     offset + static_cast<double>(done)));
    }

    static std::size_t onData(char* data, std::size_t, std::size_t size, void* self) {
        return static_cast<Transfer*>(self)->store({data, size}) ? size : 0;
    }

    // A result other than 0 aborts the transfer.
    static int onProgress(void* self, curl_off_t total, curl_off_t done, curl_off_t, curl_off_t) {
        static_cast<Transfer*>(self)->reportProgress(total, done);
        return TaskQueue::instance().isStopping() ? 1 : 0;
    }

    const HttpRequest& m_request;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_curl{curl_easy_init(), curl_easy_cleanup};
    std::uintmax_t m_offset = 0;
    curl_off_t m_reported = 0;
    std::ofstream m_file;
    std::string m_body;
    bool m_stalled = false;
};

} // namespace

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

void HttpClient::setTimeouts(std::chrono::seconds connect, std::chrono::seconds read) {
    m_connectTimeout = connect;
    m_readTimeout = read;
}

void HttpClient::send(HttpRequest request) {
    static std::once_flag initialised;
    std::call_once(initialised, curl_global_init, CURL_GLOBAL_DEFAULT);

    auto perform = [this, request = std::move(request)] {
        TaskQueue& queue = TaskQueue::instance();
        HttpResponse response;
        bool stalled = false;
        int attempt = 0;
        do {
            Transfer transfer(request, m_connectTimeout, m_readTimeout);
            response = transfer.perform();
            stalled = transfer.stalled();
        } while (!response.succeeded && !stalled && ++attempt < request.attempts && !queue.isStopping());
        if (request.onCompleted)
            queue.report(std::bind_front(request.onCompleted, std::move(response)));
    };
    TaskQueue::instance().post(std::move(perform), nullptr);
}

std::string HttpClient::escape(std::string_view text) {
    if (text.empty())
        return {};
    const std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return escaped ? escaped.get() : "";
}

} // namespace engine
