// Chat markup: a line as the server hands it on (texts, prop links, emotion codes and separators), a sender's name,
// channel and VIP level. The line is parsed, written back, filtered for masked words and built into a chat row.
#include "app/GameContext.h"
#include "fuzz/support/FuzzGame.h"
#include "game/chat/ChatBuilder.h"
#include "game/common/Views.h"
#include "util/StringUtil.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    offlineGame();
    FuzzInput input(data, size);
    LogicChat::EventPublicMsg line;
    line.channel = static_cast<EChannel>(1 + input.byte() % 8);
    line.vipLevel = input.byte() - 2;
    line.name = input.piece();
    line.text = input.rest();

    const ChatBuilder chat(line);
    const std::string sent = chat.toServerMsg();
    ChatBuilder again;
    again.init(sent, false);
    // What a client sends, the next one reads back unchanged.
    if (again.toServerMsg() != sent) {
        const std::string back = again.toServerMsg();
        std::fprintf(stderr, "the line \"%.*s\" came back as \"%.*s\"\n", static_cast<int>(sent.size()), sent.data(),
                     static_cast<int>(back.size()), back.data());
        std::abort();
    }
    again.reorderByText(chat.toTextMsg());
    chat.getFirstLink();
    chat.getEmotionCount();
    StringUtil::replaceMaskWord(line.text, "***");

    auto* context = new GameContext;
    const Views row(context, ChatBuilder::kRowLayout);
    if (row.root())
        chat.fillRow(row, true);
    context->release();
    return 0;
}
