// The world's file as other programs, other servers, the disk and links leave it.
#include "devserver/core/Server.h"
#include "devserver/core/SharedMemoryFault.h"
#include "devserver/core/Sqlite.h"
#include "devserver/core/Store.h"
#include "devserver/features/Mail.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "net/messages/ChatMessages.h"
#include "net/messages/LoginMessages.h"
#include "net/messages/RoleListMessages.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/TempFolder.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <linux/fs.h>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace devserver;
using namespace std::chrono_literals;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
namespace fs = std::filesystem;

constexpr std::int64_t kBeaGold = 5'000;

// A process of its own that does what it is told, through a pipe each way, until the test ends. It is made before any
// server, so that it shares no connection or thread of this process.
class Forked {
public:
    explicit Forked(const std::function<void(int orders, int answers)>& serve) {
        if (pipe(m_orders) != 0 || pipe(m_answers) != 0)
            std::abort();
        m_process = fork();
        if (m_process == 0) {
            close(m_orders[1]);
            serve(m_orders[0], m_answers[1]);
            std::_Exit(EXIT_SUCCESS);
        }
    }
    ~Forked() {
        close(m_orders[1]);
        waitpid(m_process, nullptr, 0);
    }
    Forked(const Forked&) = delete;
    Forked& operator=(const Forked&) = delete;

    pid_t process() const { return m_process; }
    // Sends the order and returns whether it was done.
    bool order(std::string_view what) {
        char answer = 0;
        return write(m_orders[1], what.data(), what.size()) == static_cast<ssize_t>(what.size()) &&
               read(m_answers[0], &answer, 1) == 1 && answer == 'y';
    }

private:
    int m_orders[2] = {-1, -1};
    int m_answers[2] = {-1, -1};
    pid_t m_process = -1;
};

// Another program, which holds the world's file when it is told to: the whole file with a lock of the system's, or a
// write transaction of SQLite's.
class OtherProgram {
public:
    enum class Hold : char { WholeFile = 'f', WriteTransaction = 't' };

    explicit OtherProgram(const std::string& file)
        : m_process([file](int orders, int answers) { serve(file, orders, answers); }) {}

    pid_t process() const { return m_process.process(); }
    // Returns once it holds the file.
    void hold(Hold how) {
        ASSERT_TRUE(m_process.order(std::string(1, static_cast<char>(how)))) << "the other program could not hold it";
    }
    void letGo() { ASSERT_TRUE(m_process.order("r")); }

private:
    static void serve(const std::string& file, int orders, int answers) {
        int whole = -1;
        std::optional<sqlite::Database> database;
        for (char what = 0; read(orders, &what, 1) == 1;) {
            bool done = true;
            if (what == static_cast<char>(Hold::WholeFile)) {
                whole = ::open(file.c_str(), O_RDWR);
                struct flock lock {};
                lock.l_type = F_WRLCK;
                lock.l_whence = SEEK_SET;
                done = whole >= 0 && fcntl(whole, F_SETLK, &lock) == 0;
            } else if (what == static_cast<char>(Hold::WriteTransaction)) {
                std::string error;
                database = sqlite::Database::open(file, error);
                done = database && database->execute("BEGIN IMMEDIATE");
            } else {
                if (whole >= 0)
                    close(std::exchange(whole, -1));
                if (database)
                    database->execute("ROLLBACK");
                database.reset();
            }
            const char answer = done ? 'y' : 'n';
            if (write(answers, &answer, 1) != 1)
                break;
        }
    }

    Forked m_process;
};

// A server, started on a world when it is told to, which plays it until it is told to stop.
class OtherServer {
public:
    OtherServer() : m_process(serve) {}

    pid_t process() const { return m_process.process(); }
    // True once it plays the world.
    bool start(const std::string& world) { return m_process.order(world + '\n'); }
    void stop() { ASSERT_TRUE(m_process.order("\n")); }

private:
    static void serve(int orders, int answers) {
        std::unique_ptr<Server> server;
        std::string world;
        for (char letter = 0; read(orders, &letter, 1) == 1;) {
            if (letter != '\n') {
                world += letter;
                continue;
            }
            server.reset();
            const bool starting = !world.empty();
            if (starting) {
                server = Server::start({.contentFolder = "content", .worldFile = std::exchange(world, {})});
                if (server)
                    server->step();
            }
            const char answer = server || !starting ? 'y' : 'n';
            if (write(answers, &answer, 1) != 1)
                break;
        }
    }

    Forked m_process;
};

class StoreFileTest : public testing::Test {
protected:
    std::unique_ptr<Server> start(const std::string& world) {
        return Server::start({.contentFolder = "content",
                              .worldFile = world,
                              .onWorldNotice = [this](const WorldNotice& notice) { notices.push_back(notice); }});
    }
    std::unique_ptr<Server> start() { return start(file); }

    // A world with Bea in it, written and closed.
    void makeWorld(const std::string& world) {
        auto server = start(world);
        ASSERT_TRUE(server);
        Role& bea = server->accounts().createRole(server->accounts().named("Bea"), "Bea", kCareerFirst);
        bea.set(kAttrGold, kBeaGold);
        server->step();
    }

    // Bea's world, with Bea playing on `client` and nothing told to her yet.
    std::unique_ptr<Server> startWithBeaPlaying(std::optional<ScriptedClient>& client) {
        makeWorld(file);
        auto server = start();
        if (!server)
            return nullptr;
        client.emplace(ScriptedClient::playing(*server, *server->accounts().findRole("Bea")));
        server->step();
        client->clearInbox();
        return server;
    }

    // A step, and as many as follow until the file has taken what it wrote or refused it: the store hears of that from
    // the thread that writes, which on a loaded machine may take longer than a step waits for it.
    static void stepUntilSettled(Server& server) {
        server.step();
        while (server.store()->isBehind()) {
            std::this_thread::sleep_for(1ms);
            server.step();
        }
    }
    // A write that spans steps is committed off the step, so the file may take it a moment later on a loaded machine.
    static void stepUntilKept(Server& server) {
        for (int tries = 0; tries < 100 && !server.store()->isKeeping(); ++tries) {
            std::this_thread::sleep_for(50ms);
            server.clock().advance(1s);
            server.step();
        }
    }

    std::vector<std::string> filesBesideTheWorld() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }

    // What the player was told in the system's chat channel.
    static std::vector<std::string> systemLines(const std::vector<MSG_CHAT_MSG_FROM_SERVER>& told) {
        std::vector<std::string> lines;
        for (const auto& line : told) {
            if (line.channel == ChatChannel::System)
                lines.emplace_back(line.text());
        }
        return lines;
    }

    static auto aNotice(WorldNotice::Kind kind, const std::string& saying) {
        return AllOf(Field(&WorldNotice::kind, kind), Field(&WorldNotice::happened, HasSubstr(saying)));
    }

    TempFolder folder;
    std::string file = folder.path("world.sqlite");
    OtherProgram other{file};
    OtherServer otherServer;
    std::vector<WorldNotice> notices;
    std::vector<std::string> errors;
    engine::Subscription logged = engine::observeLog([this](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error)
            errors.emplace_back(line);
    });
};

// Another program may hold the whole file, or only write to it and let it be read: a server that cannot write its
// world waits for either as it starts.
class HeldAtStartTest : public StoreFileTest, public testing::WithParamInterface<OtherProgram::Hold> {};

TEST_P(HeldAtStartTest, ForAMomentIsWaitedFor) {
    makeWorld(file);
    other.hold(GetParam());
    std::thread letGo([this] {
        std::this_thread::sleep_for(1500ms);
        other.letGo();
    });
    auto server = start();
    letGo.join();
    ASSERT_TRUE(server);
    EXPECT_FALSE(server->store()->refusedFile());
    ASSERT_TRUE(server->accounts().findRole("Bea"));
    EXPECT_EQ(server->accounts().findRole("Bea")->get(kAttrGold), kBeaGold);
}

TEST_P(HeldAtStartTest, LongerIsLeftAsItIsAndTheServerSaysWhoHoldsIt) {
    makeWorld(file);
    const std::string before = engine::readFile(file).value_or("");
    other.hold(GetParam());
    EXPECT_FALSE(start());
    other.letGo();
    EXPECT_THAT(notices,
                Contains(aNotice(WorldNotice::Kind::CannotStart, "(process " + std::to_string(other.process()) + ")")));
    EXPECT_EQ(engine::readFile(file), before);
    // A write transaction is SQLite's, which makes the journal to hold it.
    std::vector<std::string> files = filesBesideTheWorld();
    std::erase_if(files, [](const std::string& name) { return name.ends_with("-wal") || name.ends_with("-shm"); });
    EXPECT_THAT(files, ElementsAre("world.sqlite", "world.sqlite.lock"));

    auto server = start();
    ASSERT_TRUE(server);
    EXPECT_TRUE(server->accounts().findRole("Bea"));
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldAtStartTest,
                         testing::Values(OtherProgram::Hold::WholeFile, OtherProgram::Hold::WriteTransaction),
                         [](const auto& info) {
                             return info.param == OtherProgram::Hold::WholeFile ? "TheWholeFile" : "AWriteTransaction";
                         });

// Whatever name leads to the world, it is the file that is in use, in another process as in this one. A second name of
// the file itself would have a journal of its own, and is not played even once the world is free.
TEST_F(StoreFileTest, AWorldInUseIsRefusedByEveryPathAndAHardLinkEvenWhenFree) {
    makeWorld(file);
    fs::create_directory(folder.path("sub"));
    const std::string hard = folder.path("hard.sqlite");
    const std::string roundabout = folder.path("sub/../world.sqlite");
    const std::string symbolic = folder.path("symbolic.sqlite");
    fs::create_symlink(file, symbolic);
    ASSERT_TRUE(otherServer.start(file));
    fs::create_hard_link(file, hard);
    const std::string holder = "(process " + std::to_string(otherServer.process()) + ")";
    for (const std::string& path : {hard, roundabout, symbolic, file}) {
        notices.clear();
        EXPECT_FALSE(start(path)) << path;
        EXPECT_THAT(notices, ElementsAre(aNotice(WorldNotice::Kind::CannotStart, "in use by another server"))) << path;
        EXPECT_THAT(notices, Contains(aNotice(WorldNotice::Kind::CannotStart, holder))) << path;
    }
    EXPECT_FALSE(fs::exists(hard + "-wal")) << "the second name was opened";
    otherServer.stop();

    for (const std::string& path : {hard, file}) {
        notices.clear();
        EXPECT_FALSE(start(path)) << path;
        EXPECT_THAT(notices, ElementsAre(aNotice(WorldNotice::Kind::CannotStart, "has another name as well"))) << path;
    }
    fs::remove(hard);
    auto server = start();
    ASSERT_TRUE(server);
    EXPECT_TRUE(server->accounts().findRole("Bea"));
}

// A stop during a short lock waits for the file, and keeps what was answered and what was not.
TEST_F(StoreFileTest, AStopDuringALockWaitsForTheWrite) {
    makeWorld(file);
    auto server = start();
    ASSERT_TRUE(server);
    other.hold(OtherProgram::Hold::WriteTransaction);
    server->accounts().findRole("Bea")->add(kAttrGold, 7);
    stepUntilSettled(*server);
    ASSERT_FALSE(server->store()->isKeeping());
    std::thread letGo([this] {
        std::this_thread::sleep_for(1500ms);
        other.letGo();
    });
    server.reset();
    letGo.join();
    server = start();
    ASSERT_TRUE(server);
    EXPECT_EQ(server->accounts().findRole("Bea")->get(kAttrGold), kBeaGold + 7);
}

TEST_F(StoreFileTest, ASecondServerOnTheWorldDoesNotStartAndTheFirstKeepsAll) {
    makeWorld(file);
    const std::string link = folder.path("other-name.sqlite");
    fs::create_symlink(file, link);
    {
        auto first = start();
        ASSERT_TRUE(first);
        EXPECT_FALSE(start()) << "a second server by the same name";
        EXPECT_FALSE(start(link)) << "a second server by a link";
        EXPECT_THAT(notices, SizeIs(2));
        EXPECT_THAT(notices,
                    Contains(aNotice(WorldNotice::Kind::CannotStart, "is in use by another server: this program")));

        Role& bea = *first->accounts().findRole("Bea");
        bea.add(kAttrGold, 12);
        first->feature<Mail>().post(bea, Letter::withGold(250, "the harbour master"));
        first->accounts().createRole(first->accounts().named("Cai"), "Cai", kCareerFirst);
        first->step();
    }
    auto server = start();
    ASSERT_TRUE(server);
    EXPECT_EQ(server->accounts().findRole("Bea")->get(kAttrGold), kBeaGold + 12);
    EXPECT_THAT(Mail::of(*server->accounts().findRole("Bea")), SizeIs(2)) << "the welcome and the gold";
    EXPECT_TRUE(server->accounts().findRole("Cai"));
}

// The kinds of trouble that a write meets mid-run. Each makes its own and ends it.
struct WriteTrouble {
    const char* what;
    const char* saying;
    std::function<void(OtherProgram&)> begin;
    std::function<void(OtherProgram&)> end;
};

// The file may grow no further, as on a full disk: the system refuses the write, which it would otherwise signal.
// SQLite tells that apart from a full disk only as an error of the disk.
void fillTheDisk(OtherProgram&) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit full{1, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);
}

void freeTheDisk(OtherProgram&) {
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &unlimited);
}

class WriteTroubleTest : public StoreFileTest, public testing::WithParamInterface<WriteTrouble> {};

// What the players are answered waits for the file, so that a kill takes back nothing that they saw confirmed; they are
// told at once why, and the file has every change once it takes them again.
TEST_P(WriteTroubleTest, HoldsTheAnswersTellsPlayersAndLosesNothing) {
    std::optional<ScriptedClient> playing;
    auto server = startWithBeaPlaying(playing);
    ASSERT_TRUE(server);
    Role& bea = *server->accounts().findRole("Bea");
    ScriptedClient& client = *playing;

    GetParam().begin(other);
    bea.name = "Beatrix";
    bea.markChanged();
    bea.add(kAttrGold, 12);
    for (int i = 0; i < 3; ++i)
        server->feature<Mail>().post(bea, Letter::withGold(10 + i, "the harbour master"));
    server->accounts().createRole(server->accounts().named("Dee"), "Dee", kCareerFirst);
    stepUntilSettled(*server);
    client.send(MSG_PULSE{});
    EXPECT_THAT(systemLines(client.takeArrived<MSG_CHAT_MSG_FROM_SERVER>()),
                ElementsAre(AllOf(HasSubstr("not being kept"), HasSubstr(GetParam().saying))));
    EXPECT_THAT(notices, ElementsAre(aNotice(WorldNotice::Kind::NotKept, GetParam().saying)));
    // It lasts a minute, as a disk takes that long to be freed.
    for (int second = 0; second < 60; ++second) {
        server->step();
        server->clock().advance(1s);
    }
    EXPECT_FALSE(server->store()->isKeeping());
    EXPECT_THAT(server->store()->trouble(), HasSubstr(GetParam().saying));
    EXPECT_THAT(client.takeArrived<MSG_PULSE>(), IsEmpty()) << "an answer went out before the file had what it told";
    EXPECT_THAT(notices, SizeIs(1));

    GetParam().end(other);
    stepUntilKept(*server);
    EXPECT_TRUE(server->store()->isKeeping());
    EXPECT_THAT(client.takeArrived<MSG_PULSE>(), SizeIs(1));
    EXPECT_THAT(notices, Contains(aNotice(WorldNotice::Kind::KeptAgain, "is now in")));
    EXPECT_THAT(systemLines(client.takeAll<MSG_CHAT_MSG_FROM_SERVER>()), ElementsAre(HasSubstr("kept again")));
    bea.add(kAttrGold, 1);
    server->step();
    server.reset();
    EXPECT_EQ(std::ranges::count_if(
                  errors, [](const std::string& line) { return line.find("cannot be written") != std::string::npos; }),
              1)
        << "the failure is logged once, as it begins";
    EXPECT_LE(
        std::ranges::count_if(
            errors, [](const std::string& line) { return line.find("journal cannot be copied") != std::string::npos; }),
        1);

    auto again = start();
    ASSERT_TRUE(again);
    const Role* kept = again->accounts().findRole("Beatrix");
    ASSERT_TRUE(kept) << "the rename";
    EXPECT_EQ(kept->get(kAttrGold), kBeaGold + 13);
    EXPECT_THAT(Mail::of(*kept), SizeIs(4));
    EXPECT_TRUE(again->accounts().findRole("Dee"));
}

// A connection that the server closes in the step that answers a change, at a log-out or at a second sign-in to the
// account, keeps what it was told until the file has the change, and is cut only after it has gone out.
TEST_P(WriteTroubleTest, AConnectionClosedAsAChangeIsAnsweredWaitsForTheFile) {
    makeWorld(file);
    auto server = start();
    ASSERT_TRUE(server);
    ScriptedClient leaving = ScriptedClient::playing(*server, *server->accounts().findRole("Bea"));
    ScriptedClient takenOver = ScriptedClient::newPlayer(*server, "Cai");
    ScriptedClient signingIn(*server);
    const Account& cai = takenOver.role().account();
    leaving.clearInbox();
    takenOver.clearInbox();

    GetParam().begin(other);
    leaving.send(MSG_ROLE_RENAME{.name = "Beatrix"});
    leaving.send(MSG_USER_LOGOUT{});
    takenOver.send(MSG_ROLE_RENAME{.name = "Caius"});
    signingIn.send(MSG_USER_LOGIN{.accountId = cai.id, .accessKey = cai.accessKey});
    stepUntilSettled(*server);
    for (ScriptedClient* client : {&leaving, &takenOver}) {
        EXPECT_THAT(client->takeArrived<MSG_ROLE_RENAME_R>(), IsEmpty()) << "told before the file had it";
        EXPECT_THAT(client->inbox(), IsEmpty());
    }
    EXPECT_FALSE(server->store()->isKeeping());

    GetParam().end(other);
    stepUntilKept(*server);
    ASSERT_TRUE(server->store()->isKeeping());
    // Each may be told of the other's rename too, as they play together.
    for (ScriptedClient* client : {&leaving, &takenOver}) {
        EXPECT_THAT(client->takeArrived<MSG_ROLE_RENAME_R>(),
                    Contains(AllOf(Field(&MSG_ROLE_RENAME_R::roleId, client->role().id()),
                                   Field(&MSG_ROLE_RENAME_R::result, kResultOk))));
        EXPECT_TRUE(client->awaitClose());
    }
    EXPECT_THAT(takenOver.takeArrived<MSG_TAKE_OVER>(), SizeIs(1));
    server.reset();

    auto again = start();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->accounts().findRole("Beatrix"));
    EXPECT_TRUE(again->accounts().findRole("Caius"));
}

INSTANTIATE_TEST_SUITE_P(Troubles, WriteTroubleTest,
                         testing::Values(WriteTrouble{"AnotherProgramsTransaction", "held by",
                                                      [](OtherProgram& other) {
                                                          other.hold(OtherProgram::Hold::WriteTransaction);
                                                      },
                                                      [](OtherProgram& other) { other.letGo(); }},
                                         WriteTrouble{"AFullDisk", "the disk", fillTheDisk, freeTheDisk}),
                         [](const auto& info) { return std::string(info.param.what); });

// Sets or clears the file's immutable flag, which only root may. The system's reason when it cannot.
std::optional<std::string> makeImmutable(const std::string& path, bool immutable) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    bool done = file >= 0 && ioctl(file, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
    const std::string reason = std::generic_category().message(errno);
    if (file >= 0)
        close(file);
    return done ? std::nullopt : std::optional(reason);
}

// A server whose shared memory file stops taking writes mid-run meets a bus error inside SQLite: it ends with a line
// that says so, and keeps every change that it answered.
TEST_F(StoreFileTest, ASharedMemoryFileThatCannotBeWrittenEndsTheServerWithALineAndLosesNothingAnswered) {
    makeWorld(file);
    int output[2] = {-1, -1};
    ASSERT_EQ(pipe(output), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Bea's gold, each time that the file has it, and the server's lines, on one stream.
        dup2(output[1], STDERR_FILENO);
        auto server = start();
        if (!server || !sayWhenSharedMemoryFails(server->store()->file()))
            std::_Exit(2);
        Role& bea = *server->accounts().findRole("Bea");
        // Her gold after each step, until what the step told may go.
        std::map<std::uint64_t, std::int64_t> goldAfter;
        for (const auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
            bea.add(kAttrGold, 1);
            server->step();
            goldAfter[server->store()->steps()] = bea.get(kAttrGold);
            if (const auto kept = goldAfter.find(server->store()->keptSteps()); kept != goldAfter.end()) {
                const std::string answered = fmt::format("gold kept: {}\n", kept->second);
                [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, answered.data(), answered.size());
                goldAfter.erase(goldAfter.begin(), std::next(kept));
            }
            std::this_thread::sleep_for(1ms);
        }
        std::_Exit(3);
    }
    close(output[1]);
    const std::string memory = file + "-shm";
    std::string told;
    std::optional<std::string> refused;
    bool flagged = false;
    char chunk[4096];
    for (ssize_t count = 0; (count = read(output[0], chunk, sizeof chunk)) > 0;) {
        told.append(chunk, static_cast<std::size_t>(count));
        if (!flagged && told.find("gold kept: ") != std::string::npos) {
            flagged = true;
            refused = makeImmutable(memory, true);
            if (refused)
                kill(child, SIGKILL);
        }
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (refused)
        GTEST_SKIP() << "the file system does not let this process make a file immutable: " << *refused;
    ASSERT_EQ(makeImmutable(memory, false), std::nullopt);

    ASSERT_TRUE(WIFEXITED(status)) << "the server died without a word, by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), EXIT_FAILURE) << told;
    EXPECT_THAT(told, HasSubstr("The world's shared memory file " + memory + " could not be written"));
    EXPECT_THAT(told, HasSubstr("Every change that it answered is in"));
    const std::size_t last = told.rfind("gold kept: ");
    ASSERT_NE(last, std::string::npos);
    const std::int64_t answered = std::stoll(told.substr(last + std::string_view("gold kept: ").size()));

    auto server = start();
    ASSERT_TRUE(server);
    EXPECT_GE(server->accounts().findRole("Bea")->get(kAttrGold), answered);
}

// The cause that the players are told is the one that the game's window names, also when another takes its place: a
// lock let go of on a full disk is told as the disk.
TEST_F(StoreFileTest, ACauseThatChangesMidFailureIsNamedAlikeToPlayersAndTheGame) {
    std::optional<ScriptedClient> playing;
    auto server = startWithBeaPlaying(playing);
    ASSERT_TRUE(server);
    Role& bea = *server->accounts().findRole("Bea");
    ScriptedClient& client = *playing;

    other.hold(OtherProgram::Hold::WriteTransaction);
    bea.add(kAttrGold, 12);
    stepUntilSettled(*server);
    client.send(MSG_PULSE{});
    const std::string held = server->store()->trouble();
    EXPECT_THAT(held, HasSubstr("held by"));

    fillTheDisk(other);
    other.letGo();
    for (int second = 0; second < 3; ++second) {
        server->clock().advance(1s);
        stepUntilSettled(*server);
    }
    const std::string full = server->store()->trouble();
    EXPECT_THAT(full, AllOf(HasSubstr("disk"), testing::Not(HasSubstr("held by"))));
    freeTheDisk(other);
    stepUntilKept(*server);
    ASSERT_TRUE(server->store()->isKeeping());
    server->step();

    EXPECT_THAT(systemLines(client.takeAll<MSG_CHAT_MSG_FROM_SERVER>()),
                ElementsAre(HasSubstr(held), HasSubstr(full), HasSubstr("kept again")));
    ASSERT_THAT(notices,
                ElementsAre(aNotice(WorldNotice::Kind::NotKept, held), aNotice(WorldNotice::Kind::NotKept, full),
                            aNotice(WorldNotice::Kind::KeptAgain, "is now in")));
    EXPECT_THAT(notices[1].happened, HasSubstr("still cannot be written"));
    EXPECT_THAT(notices[1].toDo, AllOf(HasSubstr("disk"), testing::Not(HasSubstr("Close the program"))));
    server.reset();
    auto again = start();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->accounts().findRole("Bea")->get(kAttrGold), kBeaGold + 12);
}

TEST_F(StoreFileTest, ANewWorldOnAFullDiskLeavesNoFileBehind) {
    fillTheDisk(other);
    auto server = start();
    freeTheDisk(other);
    EXPECT_FALSE(server);
    EXPECT_THAT(notices, Contains(aNotice(WorldNotice::Kind::CannotStart, "A new world cannot be made")));
    EXPECT_THAT(filesBesideTheWorld(), IsEmpty());
}

TEST_F(StoreFileTest, AWorldReachedByALinkIsPlayedWhereItLies) {
    const std::string real = folder.path("elsewhere/world.sqlite");
    fs::create_directories(fs::path(real).parent_path());
    makeWorld(real);
    fs::create_symlink(real, file);
    auto server = start();
    ASSERT_TRUE(server);
    EXPECT_EQ(server->store()->file(), real);
    EXPECT_TRUE(server->accounts().findRole("Bea"));
    EXPECT_THAT(filesBesideTheWorld(), ElementsAre("elsewhere", "world.sqlite"));
}

TEST_F(StoreFileTest, AJournalThatIsALinkKeepsTheServerFromStartingAndIsNamed) {
    makeWorld(file);
    const std::string before = engine::readFile(file).value_or("");
    const std::string journal = file + "-wal";
    fs::create_symlink(folder.path("somewhere-else"), journal);
    EXPECT_FALSE(start());
    EXPECT_THAT(notices, Contains(aNotice(WorldNotice::Kind::CannotStart, journal + " is a symbolic link")));
    EXPECT_EQ(engine::readFile(file), before);
    EXPECT_TRUE(fs::is_symlink(journal));
}

struct Unusable {
    const char* what;
    const char* saying;
    std::function<void(const std::string& file)> make;
};

class UnusableFileTest : public StoreFileTest, public testing::WithParamInterface<Unusable> {};

TEST_P(UnusableFileTest, IsSetAsideAndToldOfAndANewWorldBegins) {
    GetParam().make(file);
    auto server = start();
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->store()->refusedFile());
    EXPECT_THAT(notices, Contains(aNotice(WorldNotice::Kind::Refused, GetParam().saying)));
    EXPECT_THAT(notices.back().happened, HasSubstr(server->store()->refusedFile()->string()))
        << "the notice says where it was kept";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFileTest,
    testing::Values(Unusable{"ALinkToNothing", "a symbolic link to /nowhere/world.sqlite, which is not a file",
                             [](const std::string& file) { fs::create_symlink("/nowhere/world.sqlite", file); }},
                    Unusable{"AnEmptyFile", "it is empty",
                             [](const std::string& file) { engine::replaceFile(file, ""); }},
                    Unusable{"AFolder", "it is a folder", [](const std::string& file) { fs::create_directory(file); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(StoreFileTest, ANewWorldIsForItsOwnerAlone) {
    makeWorld(file);
    auto server = start();
    ASSERT_TRUE(server);
    server->step();
    for (const std::string name : {"world.sqlite", "world.sqlite-wal", "world.sqlite-shm", "world.sqlite.lock"}) {
        struct stat status {};
        ASSERT_EQ(stat(folder.path(name).c_str(), &status), 0) << name;
        EXPECT_EQ(status.st_mode & 0777, 0600) << name;
    }
}

// The system lets root write anything, so the server that meets a read-only folder runs as nobody, whose world it is.
TEST_F(StoreFileTest, AWorldInAFolderThatCannotBeWrittenKeepsTheServerFromStarting) {
    constexpr uid_t kNobody = 65534;
    makeWorld(file);
    for (const std::string name : {"", "world.sqlite", "world.sqlite.lock"})
        ASSERT_TRUE(getuid() != 0 || chown(folder.path(name).c_str(), kNobody, kNobody) == 0) << name;
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (getuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            std::_Exit(2);
        auto server = start();
        const bool told = !notices.empty() && notices.back().kind == WorldNotice::Kind::CannotStart &&
                          notices.back().happened.find("cannot be written") != std::string::npos;
        std::_Exit(!server && told ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    fs::permissions(folder.path(), fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the server started, or did not say that the world cannot be written";
    EXPECT_THAT(filesBesideTheWorld(), ElementsAre("world.sqlite", "world.sqlite.lock"));
}

} // namespace
