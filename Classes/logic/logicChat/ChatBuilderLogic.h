// Keeps each chat line's parsed form, so that a list does not parse a line again whenever its row scrolls into view.
#pragma once

#include "game/chat/ChatBuilder.h"
#include "logic/Logic.h"

#include <map>

class ChatBuilderLogic : public LogicNet<ChatBuilderLogic> {
public:
    void init() override;
    void reset() override { clear(); }

    // For a public or a private line.
    template <class Line>
    const ChatBuilder& getChatBuilder(const Line& line) {
        return m_builders.try_emplace(line.serial, line).first->second;
    }
    void clear() { m_builders.clear(); }

private:
    std::map<int, ChatBuilder> m_builders; // by serial, which both kinds of line draw from one counter
};
