/*
 * Starts a server with its web service and fetches files and accounts from it over HTTP, while
 * faults are set on the web side. The test thread itself has to step the server, so every wait for
 * an answer is a loop that does so. Requests go through the engine's HttpClient by way of send and
 * awaitResponse, or through httplib in rawStatus where the client must not alter or retry
 * anything.
 */
#include "devserver/features/Publisher.h"

#include "engine/core/FrameQueue.h"
#include "engine/io/FileSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TaskQueue.h"
#include "tests/support/ServerTest.h"
#include "util/Json.h"

#include <httplib.h>

#include <future>
#include <thread>

namespace devserver {
namespace {

using engine::HttpResponse;
using testing::ElementsAre;
using testing::FieldsAre;

constexpr const char* kArchive = "/android/en/csv/11.zip";

class PublisherTest : public testing::Test {
protected:
    // All members, also those declared further down, are initialized before this body runs, so
    // publisher can be used here.
    PublisherTest() { publisher.publish("csv/11.zip", "0123456789"); }
    // Runs before the members are destroyed, so the queue stops while m_response, which the
    // callback writes to, still exists.
    ~PublisherTest() override { engine::TaskQueue::instance().shutDown(); }

    // Sets the address and the callback and leaves the other fields of the request as given. It
    // doesn't wait, so a test can act while the request is under way.
    void send(const std::string& path, engine::HttpRequest request) {
        request.url = publisher.deployment().resourceHost + path;
        request.onCompleted = [this](const HttpResponse& answer) { m_response = answer; };
        engine::HttpClient::instance().send(std::move(request));
    }

    HttpResponse awaitResponse() {
        while (engine::TaskQueue::instance().isBusy()) {
            // Without this step nobody would answer the request, and the queue would stay busy
            // forever.
            server->step();
            std::this_thread::yield();
        }
        // Runs the posted work on this thread before m_response is read.
        engine::runPostedWork();
        return m_response;
    }

    HttpResponse get(const std::string& path, engine::HttpRequest request = {}) {
        send(path, std::move(request));
        return awaitResponse();
    }

    // Sends the path and the range as they stand.
    int rawStatus(const std::string& path, const httplib::Headers& headers = {}) {
        httplib::Client client("127.0.0.1", web.port());
        // Get blocks until it has an answer, so it runs on a thread of its own while this one
        // keeps stepping the server.
        auto result = std::async(std::launch::async, [&] { return client.Get(path, headers); });
        while (result.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
            server->step();
        }
        const httplib::Result response = result.get();
        // 0 stands for no answer at all, which no HTTP status can be confused with.
        return response ? response->status : 0;
    }

    // The order of these members matters: the server needs the folder's path, and the references
    // point into the server. Destruction goes the other way, so the server ends before its folder
    // does.
    TempFolder folder;
    std::unique_ptr<Server> server = Server::start({.storeFolder = folder.path("store"), .recordMessages = true});
    WebService& web = server->web();
    Publisher& publisher = server->feature<Publisher>();

private:
    HttpResponse m_response;
};

TEST_F(PublisherTest, TheDeploymentFileLeadsToAnAccountThatTheLoginPortAccepts) {
    const auto deployment = Deployment::parse(publisher.deploymentJson());
    ASSERT_TRUE(deployment);
    EXPECT_EQ(deployment->accountHost, publisher.deployment().resourceHost);

    // The space, the ampersand and the ë all need escaping; a bare ampersand would end the name
    // after "Zoë ".
    const JsonDocument session(get("/account/login?name=" + engine::HttpClient::escape("Zoë & co")).body);
    const Account* account = server->accounts().authenticate(std::stoull(session.root()["id"].text().value()),
                                                             session.root()["key"].text().value());
    ASSERT_TRUE(account);
    EXPECT_EQ(account->name, "Zoë & co");
    EXPECT_EQ(get("/account/login").status, kHttpBadRequest);
}

TEST_F(PublisherTest, ACutDownloadIsResumedByRanges) {
    // Each answer stops after 4 bytes, so the 10 bytes arrive as 4, 4 and 2. That takes exactly
    // the three attempts allowed, starting at 0, 4 and 8 as the log shows.
    web.cut("11.zip", 4);
    const std::string file = folder.path("11.zip");
    EXPECT_TRUE(get(kArchive, {.filePath = file, .resume = true, .attempts = 3}).succeeded);
    EXPECT_EQ(engine::readFile(file), "0123456789");
    EXPECT_THAT(web.log(), ElementsAre(FieldsAre(kArchive, 0, kHttpOk), FieldsAre(kArchive, 4, kHttpOk),
                                       FieldsAre(kArchive, 8, kHttpOk)));

    // The last byte has offset 9, so 10 is the first start that lies outside the file.
    for (const char* range : {"bytes=10-", "bytes=99-100"}) {
        EXPECT_EQ(rawStatus(kArchive, {{"Range", range}}), 416) << range;
    }
}

TEST_F(PublisherTest, AFaultLastsUntilItIsRestored) {
    web.fail("/csv/", kHttpNotFound);
    EXPECT_EQ(get(kArchive).status, kHttpNotFound);
    // Replaces the failure set above without a restore in between.
    web.replace("/csv/", "other");
    EXPECT_EQ(get(kArchive).body, "other");

    web.stall("/csv/", 3);
    // Uses send and not get, which would wait here for an answer that is being held back.
    send(kArchive, {});
    while (!web.isStalled()) {
        server->step();
    }
    EXPECT_TRUE(engine::TaskQueue::instance().isBusy());
    // Lets the held request finish, and with the whole original file, so the earlier replacement
    // is gone as well.
    web.restore("/csv/");
    EXPECT_EQ(awaitResponse().body, "0123456789");
}

TEST_F(PublisherTest, TheStoreServesItsFolderAndNothingOutside) {
    folder.write("store/res/down.xml", "list");
    const std::string secret = folder.write("secret", "secret");
    EXPECT_EQ(get("/android/en/res/down.xml").body, "list");
    // The secret exists one level above the store, so a 404 can't mean a wrong path. The names try
    // a plain step up, the same with its dots percent-encoded, and the full path of the file.
    for (const std::string& name : {std::string("../secret"), std::string("res/%2e%2e/../secret"), secret}) {
        EXPECT_EQ(rawStatus("/android/en/" + name), kHttpNotFound) << name;
    }
}

TEST_F(PublisherTest, APortInUseIsRefused) {
    EXPECT_FALSE(Server::start({.webPort = web.port()}));
}

} // namespace
} // namespace devserver
