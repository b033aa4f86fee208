// What a server sends, into the real handlers of a game that is logged in and standing in town. An input is a run of
// messages, each [id: 2 bytes][length of the body: 2 bytes][body], little-endian. An id that no handler takes stands
// for one that some handler does, so that every message reaches one. The messages are framed as the connection frames
// them, and then the game plays a few frames, in which the server answers what the handlers asked for.
//
// With QUELMARCH_FUZZ_SEEDS naming a folder, the messages that the server sent on the way into town are written there
// first, one file to each id, as seeds.
#include "engine/core/Log.h"
#include "fuzz/support/FuzzGame.h"
#include "net/ByteQueue.h"
#include "net/NetDispatcher.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <vector>

namespace {

constexpr int kFramesAfterInput = 3;
// The longest message that the connection can hold whole.
constexpr std::size_t kMaxBody = ByteQueue::kCapacity - 1 - sizeof(_SMNET);

std::vector<MessageId> registeredIds() {
    std::vector<MessageId> ids;
    for (unsigned id = 0; id <= 0xFFFF; ++id) {
        if (NetDispatcher::getInstance()->isRegistered(static_cast<MessageId>(id)))
            ids.push_back(static_cast<MessageId>(id));
    }
    return ids;
}

void writeSeeds(const devserver::MessageLog& log, const char* folder) {
    std::set<MessageId> written;
    for (const auto& entry : log.entries()) {
        if (entry.direction != devserver::MessageLog::Direction::Sent || !written.insert(entry.id).second)
            continue;
        const auto body = std::span(entry.bytes).subspan(sizeof(_SMNET));
        std::ofstream file(fmt::format("{}/seed-{}", folder, entry.id), std::ios::binary);
        const char header[] = {static_cast<char>(entry.id & 0xFF), static_cast<char>(entry.id >> 8),
                               static_cast<char>(body.size() & 0xFF), static_cast<char>(body.size() >> 8)};
        file.write(header, sizeof(header));
        file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
    }
}

OnlineGame& town() {
    static OnlineGame& game = []() -> OnlineGame& {
        OnlineGame& started = gameInTown();
        // Each message would be logged as a warning or so; the log would cost more than the handlers.
        engine::setLogLevel(engine::LogLevel::Error);
        if (const char* folder = std::getenv("QUELMARCH_FUZZ_SEEDS"))
            writeSeeds(started.server().log(), folder);
        // The log only grows.
        started.server().log().setRecording(false);
        started.server().log().clear();
        return started;
    }();
    return game;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OnlineGame& game = town();
    static const std::vector<MessageId> ids = registeredIds();

    FuzzInput input(data, size);
    std::vector<std::byte> message;
    while (!input.empty()) {
        MessageId id = input.u16();
        if (!NetDispatcher::getInstance()->isRegistered(id))
            id = ids[id % ids.size()];
        const std::string_view body = input.take(std::min<std::size_t>(input.u16(), kMaxBody));

        _SMNET header;
        header.msgId = id;
        header.msgLength = static_cast<std::uint16_t>(sizeof(_SMNET) + body.size());
        message.resize(header.msgLength);
        std::memcpy(message.data(), &header, sizeof(header));
        std::memcpy(message.data() + sizeof(header), body.data(), body.size());
        NetDispatcher::getInstance()->dispatchMessage(_SMNET::view(message));
    }
    game.step(kFramesAfterInput);
    return 0;
}
