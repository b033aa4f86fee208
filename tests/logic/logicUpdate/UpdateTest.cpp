/*
 * Runs the updater and the package downloader against a local HTTP server whose files are written
 * by the tests. publish() stores an archive, the package list and the version list; update() then
 * starts the updater and collects its steps until it ends, and fetch() does the same for a batch
 * of packages. offerPackage() adds to a list in memory that reaches the store with the next
 * publish(), so the order is offer, publish, update, fetch. Work posted by the modules runs on the
 * test's thread while it waits.
 */
#include "logic/logicUpdate/LogicUpdate.h"

#include "engine/core/FrameQueue.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Texture.h"
#include "logic/LogicManager.h"
#include "logic/logicRes/LogicRes.h"
#include "logic/logicUpdate/LogicAutoDown.h"
#include "logic/logicUpdate/UpdateHelp.h"
#include "platform/PlatformURL.h"
#include "tests/support/Patience.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZipBytes.h"
#include "util/md5.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include <filesystem>
#include <thread>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kTable = "csv/item.csv";
constexpr int kFailed = 100; // added to an error's code in the list of steps

// The MD5 and size come from the bytes given here, not from what the store serves, so a test can
// list one archive and serve another.
std::string entry(std::string_view name, std::string_view url, std::string_view bytes) {
    return fmt::format(R"(<res name="{}" url="{}" md5="{}" size="{}"/>)", name, url, MD5String(bytes), bytes.size());
}

// The update modules alone, against a store that serves a folder.
class UpdateTest : public testing::Test {
protected:
    UpdateTest() {
        m_http.set_mount_point("/android/en", store.path());
        // Runs ahead of the file serving and notes the last part of the path with the range, as in
        // "11.zip bytes=20-". Unhandled passes the request on to the mounted folder.
        m_http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            const std::string range = request.get_header_value("Range");
            requests.push_back(request.path.substr(request.path.rfind('/') + 1) + (range.empty() ? "" : " " + range));
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // Status 206 tells the client that it got the part it asked for and not the whole file.
        m_http.set_file_request_handler([](const auto& request, auto& response) {
            if (!request.ranges.empty())
                response.status = 206;
        });
        // Binding comes before listening because the free port is known only then, and the address
        // must be set before the modules make requests.
        PlatformURL::configure(
            {.resourceHost = fmt::format("http://127.0.0.1:{}", m_http.bind_to_any_port("127.0.0.1"))});
        m_thread = std::thread([this] { m_http.listen_after_bind(); });
        waitFor([this] { return m_http.is_running(); }, "the store to listen");

        package.write(kTable, "packaged");
        files.setPackageRoot(package.path());
        files.setWritablePath(writable.path());
        UpdateHelp::setVersionXmlUrl("version24.xml");
        UpdateHelp::setUrlPrefixPic("res");
        new LogicRes();
        updater = new LogicUpdate();
        downloader = new LogicAutoDown();
    }

    // The modules end while the store still answers. stop() lets the listening thread return;
    // without the join, destroying a running std::thread would terminate the program.
    ~UpdateTest() override {
        m_manager.destory();
        m_http.stop();
        m_thread.join();
    }

    // The flag is taken by reference because a callback inside runPostedWork() sets it during the
    // wait; a copy would stay false.
    static void runUntil(const bool& done) {
        waitFor(
            [&] {
                engine::runPostedWork();
                return done;
            },
            "the update to end");
    }

    // Offers `archive` under `url`, listed with the size and MD5 of `listed`.
    void publish(const std::string& url, const std::string& archive, const std::string& listed) {
        // The list holds what was offered up to now. A package offered twice is in it twice, and
        // the tests rely on the later entry to count.
        const std::string list = "<root>" + packages + "</root>";
        store.write("csv/" + url, archive);
        store.write("res/down.xml", list);
        store.write("versions/version24.xml",
                    "<root>" + entry("csv", url, listed) + entry("down", "down.xml", list) + "</root>");
    }

    // The archive served is also the one listed, so its size and MD5 agree.
    void publishTables(const std::string& url, const std::string& table) {
        const std::string archive = zipBytes({{kTable, table}});
        publish(url, archive, archive);
    }

    // Gives the steps in order, the last being the one that ended the run: nothing to do,
    // finished, or an error as 100 plus its code. Earlier requests are dropped first, so the list
    // covers this run alone.
    std::vector<int> update() {
        requests.clear();
        std::vector<int> steps;
        bool ended = false;
        Subscriptions events;
        events.add(updater, UPDATE_EVENT_PROGRESS, [&](const EventUpdate& event) {
            steps.push_back(event.step);
            ended = event.step == UPDATE_NOTHING_TO_DO || event.step == UPDATE_FINISHED;
        });
        events.add(updater, UPDATE_EVENT_ERROR, [&](const EventUpdate& event) {
            steps.push_back(kFailed + event.step);
            ended = true;
        });
        updater->startUploader();
        runUntil(ended);
        return steps;
    }

    // The file is stored under the name but listed under the url. The two have to match for the
    // package to be found.
    void offerPackage(const std::string& name, const std::string& url, const std::string& zip) {
        store.write("res/" + name + ".zip", zip);
        packages += entry(name, url, zip);
    }

    // Gives the progress notes of the batch.
    std::vector<std::string> fetch(const std::vector<std::string>& names) {
        std::vector<std::string> notes;
        bool over = false;
        Subscriptions events;
        events.add(downloader, LogicAutoDown::kBatchOver, [&] { over = true; });
        events.add(downloader, LogicAutoDown::kFetchingPackage, [&](const EventAutoDownProcess& event) {
            notes.push_back(fmt::format("{}/{} {}", event.done, event.total, event.url));
        });
        // The whole batch is queued before the start, so the total in the notes is right from the
        // first one, as in "0/2 town.zip".
        for (const std::string& name : names)
            EXPECT_TRUE(downloader->pushRes(name, engine::PixelFormat::Rgba8888));
        downloader->start();
        runUntil(over);
        return notes;
    }

    TempFolder store;
    TempFolder package;
    TempFolder writable;
    engine::FileSystem& files = engine::FileSystem::instance();
    std::string packages;
    std::vector<std::string> requests;
    LogicUpdate* updater = nullptr;
    LogicAutoDown* downloader = nullptr;

private:
    LogicManager m_manager;
    httplib::Server m_http;
    std::thread m_thread;
};

// Older versions made them open to everyone, and the game loads the lists and pictures in them.
TEST(UpdateFoldersTest, FoldersOpenToOthersAreClosedWhenUsed) {
    const TempFolder writable;
    engine::FileSystem::instance().setWritablePath(writable.path());
    for (const std::string_view folder : {UpdateHelp::kFiles, UpdateHelp::kScene}) {
        const std::string path = writable.path(folder);
        std::filesystem::create_directory(path);
        // Set separately because the process's umask can narrow the rights that create_directory
        // gives.
        std::filesystem::permissions(path, std::filesystem::perms::all);
        // Asking for the path is what closes the folder: the rights go from everyone's to the
        // owner's alone, and the path stays the same.
        EXPECT_EQ(UpdateHelp::getWritablePath(folder), path);
        EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_all) << folder;
    }
}

TEST_F(UpdateTest, ThePackagedVersionFileNeedsNoRequestButMustBeWhole) {
    UpdateHelp::setVersionXmlUrl(UpdateHelp::kDownVersion);
    package.write("version.xml", "<root>" + entry("csv", "10.zip", "") + entry("down", "down.xml", "") + "</root>");
    // The run ends at step 12, nothing to do, without a single request. Below, the same file
    // without its "down" entry is refused.
    EXPECT_THAT(update(), ElementsAre(0, 1, 2, 3, 12));
    EXPECT_THAT(requests, IsEmpty());

    package.write("version.xml", "<root>" + entry("csv", "10.zip", "") + "</root>");
    EXPECT_THAT(update(), ElementsAre(0, 1, 2, 3, kFailed + UPDATE_ERROR_VERSION_LIST));
}

TEST_F(UpdateTest, NewerTablesAreResumedUnpackedAndThenLeftAlone) {
    EXPECT_EQ(files.read(kTable), "packaged");
    publishTables("11.zip", "updated");
    // The first 20 bytes stand for a download that was cut off, so just the rest may be requested.
    // The stray file in resource.new must not show up among the new tables.
    writable.write("update/11.zip", engine::readFile(store.path("csv/11.zip"))->substr(0, 20));
    writable.write("resource.new/csv/left_by_a_kill.csv", "");

    EXPECT_THAT(update(), ElementsAre(0, 15, 1, 2, 3, 4, 5, 15, 6, 7, 8, 9, 10, 15, 11, 13));
    EXPECT_THAT(requests, ElementsAre("version24.xml", "11.zip bytes=20-", "down.xml"));
    EXPECT_EQ(files.read(kTable), "updated");
    EXPECT_FALSE(files.exists("csv/left_by_a_kill.csv"));

    // Once the tables are up to date, the version list is the one file still requested.
    EXPECT_EQ(update().back(), UPDATE_NOTHING_TO_DO);
    EXPECT_THAT(requests, ElementsAre("version24.xml"));
    EXPECT_EQ(files.read(kTable), "updated");
}

TEST_F(UpdateTest, ABadArchiveLeavesTheOldTablesAndTheNextUpdateRepairsIt) {
    publishTables("11.zip", "eleven");
    update();

    // The first case serves a text that differs from the listed one in case alone, so the MD5 has
    // to catch it. The second is listed correctly but has an entry that leaves the folder, and its
    // good first entry must not reach the tables either. The third has a url that climbs out of
    // the download folder.
    const std::string sound = zipBytes({{kTable, "twelve"}});
    const std::string escaping = zipBytes({{kTable, "twelve"}, {"../escaped", "x"}});
    const struct {
        std::string url;
        std::string served;
        std::string listed;
        UpdateError error;
    } cases[] = {
        {"12.zip", zipBytes({{kTable, "TWELVE"}}), sound, UPDATE_ERROR_DOWNLOAD},
        {"12.zip", escaping, escaping, UPDATE_ERROR_UNPACK},
        {"12./../../escaped", sound, sound, UPDATE_ERROR_DOWNLOAD},
    };
    for (const auto& [url, served, listed, error] : cases) {
        publish(url, served, listed);
        EXPECT_EQ(update().back(), kFailed + error) << url;
        EXPECT_EQ(files.read(kTable), "eleven");
        EXPECT_FALSE(files.exists(writable.path("escaped")));
    }

    // Every write to this file fails, as on a full disk.
    publish("12.zip", sound, sound);
    // create_symlink throws if the name is taken, and the cases above may have left a download
    // there.
    std::filesystem::remove(writable.path("update/12.zip"));
    std::filesystem::create_symlink("/dev/full", writable.path("update/12.zip"));
    EXPECT_EQ(update().back(), kFailed + UPDATE_ERROR_DOWNLOAD);
    EXPECT_EQ(files.read(kTable), "eleven");

    // Nothing is tidied up in between, so the failed run must not leave the link in use: writing
    // through it would fail again.
    EXPECT_EQ(update().back(), UPDATE_FINISHED);
    EXPECT_EQ(files.read(kTable), "twelve");
}

TEST_F(UpdateTest, PackagesAreFetchedOnceAndAgainWhenTheyChange) {
    offerPackage("town", "town.zip", zipBytes({{"town.plist", "old"}}));
    offerPackage("cave", "cave.zip", zipBytes({{"cave.plist", "cave"}}));
    publishTables("10.zip", "");
    update();
    EXPECT_FALSE(downloader->isResDowned("town"));
    EXPECT_FALSE(downloader->pushRes("unknown", engine::PixelFormat::Rgba8888));
    // The town is asked for twice but fetched and counted once.
    EXPECT_THAT(fetch({"town", "cave", "town"}), ElementsAre("0/2 town.zip", "1/2 cave.zip"));
    EXPECT_TRUE(downloader->isSuccess());
    EXPECT_EQ(files.read("town.plist"), "old");

    // The new bytes change the listed MD5 and size, which makes the town count as missing again,
    // while the untouched cave stays downloaded.
    offerPackage("town", "town.zip", zipBytes({{"town.plist", "a longer one"}}));
    publishTables("10.zip", "");
    update();
    // Comes after update(), so that the answers below are those for the new list.
    downloader->reset();
    EXPECT_TRUE(downloader->isResDowned("cave"));
    EXPECT_FALSE(downloader->isResDowned("town"));
    fetch({"town"});
    EXPECT_EQ(files.read("town.plist"), "a longer one");
}

TEST_F(UpdateTest, APackageThatDoesNotArriveWholeFailsItsBatch) {
    // Empty like the listed "../kept", so its size and MD5 match. It must neither pass for the
    // download nor be deleted.
    const std::string kept = writable.write("kept", "");
    offerPackage("absent", "nowhere.zip", "x");
    offerPackage("short", "short.zip", zipBytes({{"short.plist", "x"}}));
    // Replaces the archive after it was listed, so two bytes arrive where more are expected.
    store.write("res/short.zip", "PK");
    offerPackage("half", "half.zip", zipBytes({{"half.plist", "x"}, {"../half.png", "x"}}));
    offerPackage("escaping", "../kept", "");
    publishTables("10.zip", "");
    update();

    // One batch for each package, so that no failure can hide behind another.
    for (const char* name : {"absent", "short", "half", "escaping"}) {
        fetch({name});
        EXPECT_FALSE(downloader->isSuccess()) << name;
        EXPECT_FALSE(downloader->isResDowned(name)) << name;
    }
    EXPECT_TRUE(files.exists(kept));
}

TEST_F(UpdateTest, APackageThatFailsIsPlayedFromTheContentAndFetchedAgainNextTime) {
    package.write("town.plist", "packaged");
    package.write("town.png", "packaged");
    offerPackage("town", "town.zip", zipBytes({{"town.plist", "old"}, {"town.png", "old"}}));
    publishTables("10.zip", "");
    update();
    fetch({"town"});
    ASSERT_EQ(files.read("town.plist"), "old");

    // The new one arrives whole, but a file in it would leave the folder: the unpacking stops half-way.
    offerPackage("town", "town.zip", zipBytes({{"town.plist", "new"}, {"../town.png", "x"}}));
    publishTables("10.zip", "");
    update();
    downloader->reset();
    ASSERT_FALSE(downloader->isResDowned("town"));
    fetch({"town"});
    EXPECT_TRUE(downloader->isSuccess()) << "the content has the page";
    // Neither the new plist nor the old picture may remain: a plist and a picture from different
    // packages would not fit together, so both come from the content.
    EXPECT_EQ(files.read("town.plist"), "packaged");
    EXPECT_EQ(files.read("town.png"), "packaged");

    downloader->reset();
    EXPECT_FALSE(downloader->isResDowned("town")) << "fetched again next time";
    offerPackage("town", "town.zip", zipBytes({{"town.plist", "mended"}, {"town.png", "mended"}}));
    publishTables("10.zip", "");
    update();
    downloader->reset();
    fetch({"town"});
    EXPECT_TRUE(downloader->isSuccess());
    EXPECT_EQ(files.read("town.plist"), "mended");
}

} // namespace
