/*
 * Runs HttpClient against a local web server whose routes misbehave in chosen ways: they cut the
 * connection, stand still, ignore ranges or redirect to a file. Requests work in the background on
 * TaskQueue and their reports wait in the frame queue, so a test has to drain both before it looks
 * at a result. The atomic counters are raised on the server's threads and tell how often the
 * client really asked.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/FrameQueue.h"
#include "engine/io/FileSystem.h"
#include "engine/net/TaskQueue.h"
#include "tests/support/Patience.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <atomic>
#include <thread>

namespace engine {
namespace {

constexpr std::string_view kFile = "0123456789";

class HttpClientTest : public testing::Test {
protected:
    HttpClientTest() {
        using httplib::Request;
        using httplib::Response;
        m_server.Get("/file", [](const Request&, Response& out) { out.set_content(std::string(kFile), "text/plain"); });
        m_server.Get("/no-ranges", [](const Request& in, Response& out) {
            // httplib cuts the body to the requested range by itself. Without ranges it sends the
            // whole file, as a server does that does not know them.
            const_cast<Request&>(in).ranges.clear();
            out.set_content(std::string(kFile), "text/plain");
        });
        // Cuts every connection after four bytes.
        m_server.Get("/flaky", [this](const Request&, Response& out) {
            ++flakyRequests;
            out.set_content_provider(kFile.size(), "text/plain",
                                     [](std::size_t at, std::size_t, httplib::DataSink& sink) {
                                         // One piece goes out for each request, starting where the
                                         // range starts. From 0 that is "0123" and from 4 "4567",
                                         // and both end in false, which breaks the connection.
                                         // From 8 it is "89", which reaches the end and returns
                                         // true, so a whole file takes three requests.
                                         const std::string_view piece = kFile.substr(at, 4);
                                         sink.write(piece.data(), piece.size());
                                         return at + piece.size() == kFile.size();
                                     });
        });
        // Sends the headers, and then nothing while the client listens.
        m_server.Get("/silent", [this](const Request&, Response& out) {
            ++silentRequests;
            out.set_content_provider(kFile.size(), "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                // Turns false once the client has hung up, which frees the server's thread.
                return sink.is_writable();
            });
        });
        m_server.Get("/to-disk", [](const Request&, Response& out) { out.set_redirect("file:///etc/passwd"); });
        // The system picks a free port, and binding before the thread starts makes the address
        // known here.
        base = "http://127.0.0.1:" + std::to_string(m_server.bind_to_any_port("127.0.0.1"));
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        waitFor([this] { return m_server.is_running(); }, "the web server to listen");
    }

    ~HttpClientTest() override {
        // The background tasks end first, while the server can still answer them. The server must
        // then stop before the join, because listen_after_bind returns only after that.
        TaskQueue::instance().shutDown();
        m_server.stop();
        m_thread.join();
    }

    static void drain() {
        // The tasks must be finished before the posted work runs, or their reports would not be in
        // the queue yet.
        waitFor([] { return !TaskQueue::instance().isBusy(); }, "the background tasks");
        runPostedWork();
    }

    static HttpResponse get(HttpRequest request) {
        // No answer carries the status -1, so it still being there afterwards means that
        // onCompleted was not called. The callback refers to this local, which is why drain comes
        // before the return.
        HttpResponse response{.status = -1};
        request.onCompleted = [&](const HttpResponse& answer) { response = answer; };
        HttpClient::instance().send(std::move(request));
        drain();
        EXPECT_NE(response.status, -1) << "no report";
        return response;
    }

    std::string base;
    TempFolder folder;
    std::atomic<int> flakyRequests = 0;
    std::atomic<int> silentRequests = 0;

private:
    httplib::Server m_server;
    std::thread m_thread;
};

TEST_F(HttpClientTest, OnlyAWholeHttpAnswerOf2xxSucceeds) {
    const HttpResponse response = get({.url = base + "/file"});
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.body, kFile);

    for (const std::string& url :
         {base + "/missing", base + "/flaky", base + "/to-disk", "file://" + folder.write("a", "a")})
        EXPECT_FALSE(get({.url = url}).succeeded) << url;
    // On Linux each write to /dev/full fails as if the disk were full, so a good answer that
    // cannot be stored counts as a failure.
    EXPECT_FALSE(get({.url = base + "/file", .filePath = "/dev/full"}).succeeded);
}

TEST_F(HttpClientTest, AttemptsResumeWhereTheLastOneWasCut) {
    double done = 0;
    HttpRequest request{.url = base + "/flaky", .filePath = folder.path("file"), .resume = true, .attempts = 2};
    request.onProgress = [&](double, double bytes) { done = bytes; };
    // Both attempts are cut, which leaves 8 of the 10 bytes in the file. get takes a copy, so the
    // same request can be sent again.
    EXPECT_FALSE(get(request).succeeded);
    EXPECT_EQ(flakyRequests, 2);

    // Resumes at byte 8 and needs one more request.
    EXPECT_TRUE(get(request).succeeded);
    EXPECT_EQ(flakyRequests, 3);
    EXPECT_EQ(readFile(request.filePath), kFile);
    // Progress counts the bytes already on disk too: 10, not the 2 that came last.
    EXPECT_EQ(done, kFile.size());
}

TEST_F(HttpClientTest, AServerThatStandsStillIsAskedOnce) {
    HttpClient::instance().setTimeouts(std::chrono::seconds(1), std::chrono::seconds(1));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(
        get({.url = base + "/silent", .filePath = folder.path("file"), .resume = true, .attempts = 10}).succeeded);
    // Ten attempts are allowed, but a timeout is not followed by another one. Ten waits of a
    // second would also break the limit of five seconds below.
    EXPECT_EQ(silentRequests, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(HttpClientTest, NeitherAnIgnoredRangeNorAnErrorPageSpoilsTheFile) {
    const std::string path = folder.write("file", kFile.substr(0, 3));
    EXPECT_FALSE(get({.url = base + "/missing", .filePath = path, .resume = true}).succeeded);
    // The error page must be neither appended to the three bytes nor written over them.
    EXPECT_EQ(readFile(path), kFile.substr(0, 3));

    EXPECT_TRUE(get({.url = base + "/no-ranges", .filePath = path, .resume = true}).succeeded);
    // The answer starts at byte 0 although the rest was asked for, so it has to replace the file.
    // Appending it would give "0120123456789".
    EXPECT_EQ(readFile(path), kFile);
}

TEST_F(HttpClientTest, TasksAndRequestsReportInOrderAndNotAfterShutdown) {
    std::string reports;
    TaskQueue& queue = TaskQueue::instance();
    HttpClient::instance().send({.url = base + "/file", .onCompleted = [&](const auto&) { reports += "a"; }});
    queue.post([] {}, [&] { reports += "b"; });
    drain();

    // This task may well be finished before the shutdown, but its report has not run yet and must
    // be dropped all the same. The queue takes new work afterwards, as c shows.
    queue.post([] {}, [&] { reports += "dropped"; });
    queue.shutDown();
    queue.post([] {}, [&] { reports += "c"; });
    drain();
    EXPECT_EQ(reports, "abc");
}

} // namespace
} // namespace engine
