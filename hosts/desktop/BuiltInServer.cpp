/*
 * Runs the development server inside the game and turns what it reports about the world into text
 * for the player. The server's callback only queues notices in m_waiting; showNotices() later
 * empties the queue from the front, one dialog at a time. If the world cannot be played, start()
 * replaces the failed server with one that is under maintenance and carries the reason as its
 * notice. Either way, a BuiltInServer that start() returns has a server.
 */
#include "hosts/desktop/BuiltInServer.h"

#include "app/ui/widget/TextLayout.h"
#include "devserver/core/SharedMemoryFault.h"
#include "devserver/core/Store.h"
#include "devserver/features/Publisher.h"
#include "game/common/Question.h"
#include "platform/PlatformURL.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace desktop {
namespace {

using devserver::WorldNotice;

// How the player plays another world, in the notices' advice.
constexpr std::string_view kOtherWorld = "start the game with another --data-dir DIR";

std::string titleOf(WorldNotice::Kind kind) {
    switch (kind) {
    case WorldNotice::Kind::CannotStart: return "Your world cannot be played";
    case WorldNotice::Kind::Refused: return "Your world was set aside";
    case WorldNotice::Kind::PartRefused: return "Part of your world was set aside";
    case WorldNotice::Kind::NotKept: return "Your progress is not being kept";
    case WorldNotice::Kind::KeptAgain: return "Your progress is kept again";
    }
    // Reached only by a value outside the enumeration, since every kind above returns.
    return {};
}

std::string messageOf(const WorldNotice& notice) {
    return notice.toDo.empty() ? notice.happened
                               : notice.happened + std::string(TextLayout::kLineBreakMark) + notice.toDo;
}

} // namespace

// The callback holds the address of m_waiting, which stays put because the object is on the heap
// and only its pointer is handed on. The object has to exist before the server does: a start that
// fails leaves its reason in that queue.
std::unique_ptr<BuiltInServer> BuiltInServer::start(const Options& options) {
    std::unique_ptr<BuiltInServer> builtIn(new BuiltInServer);
    builtIn->m_server = devserver::Server::start(
        {.contentFolder = options.contentFolder,
         .worldFile = options.worldFile,
         .randomSeed = options.randomSeed,
         .onWorldNotice = [waiting = &builtIn->m_waiting](const WorldNotice& notice) { waiting->push_back(notice); },
         .otherWorld = std::string(kOtherWorld)});
    if (!builtIn->m_server) {
        const auto cannotStart = std::ranges::find(builtIn->m_waiting, WorldNotice::Kind::CannotStart,
                                                   [](const WorldNotice& notice) { return notice.kind; });
        // Without a CannotStart notice the failure has nothing to do with the world, and a second
        // server is not tried.
        if (cannotStart == builtIn->m_waiting.end() || !builtIn->close(options, *cannotStart))
            return nullptr;
    } else if (builtIn->m_server->store()) {
        devserver::sayWhenSharedMemoryFails(builtIn->m_server->store()->file());
    }
    PlatformURL::configure(builtIn->m_server->feature<devserver::Publisher>().deployment());
    return builtIn;
}

// A server with a world of the moment, which no one can enter: the start screen shows its notice and quits.
bool BuiltInServer::close(const Options& options, const WorldNotice& notice) {
    // No world file and no notice callback are passed, so this server adds nothing to m_waiting.
    m_server = devserver::Server::start({.contentFolder = options.contentFolder, .randomSeed = options.randomSeed});
    if (!m_server)
        return false;
    devserver::Configuration& configuration = m_server->feature<devserver::Publisher>().configuration();
    configuration.maintenance = true;
    configuration.noticeTitle = titleOf(notice.kind);
    configuration.noticeMessage = messageOf(notice);
    // `notice` is an element of this queue, so it must be turned into text before the queue is
    // cleared. Clearing it also keeps showNotices() from repeating what the start screen says.
    m_waiting.clear();
    m_closed = true;
    return true;
}

void BuiltInServer::step() {
    // The server goes first, so that a notice from this step can be shown in the same frame.
    m_server->step();
    showNotices();
}

void BuiltInServer::showNotices() {
    while (!m_waiting.empty()) {
        const WorldNotice& notice = m_waiting.front();
        // Progress that is kept again takes away the word that it was not, if that is still up.
        QuestionOwner owner;
        if (notice.kind == WorldNotice::Kind::NotKept) {
            m_notKeptShown = std::make_shared<bool>();
            owner = std::weak_ptr<const void>(m_notKeptShown);
        } else if (notice.kind == WorldNotice::Kind::KeptAgain)
            m_notKeptShown.reset();
        // A notice that cannot be asked yet stays at the front, and the next call tries it again,
        // so the order is kept.
        if (!ask({.title = titleOf(notice.kind),
                  .message = messageOf(notice),
                  .middle = Question::Button{.caption = "OK"}},
                 owner))
            return;
        m_waiting.pop_front();
    }
}

} // namespace desktop
