// A chat message as a run of texts and prop links. It converts between the form that is sent, the text of an input
// field, and the views of a row.
#pragma once

#include "game/chat/ChatLink.h"
#include "game/common/Views.h"
#include "logic/logicChat/LogicChat.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

class ViewGroup;

class ChatBuilder {
public:
    static constexpr char kEmotionSeperate = '/';
    static constexpr int kRowLayout = 10000179;
    static constexpr int kRowContent = 5232300; // the row's line of blocks

    ChatBuilder() = default;
    explicit ChatBuilder(const LogicChat::EventPublicMsg& line);
    explicit ChatBuilder(const LogicChat::EventPrivateMsg& line);

    // From the form that is sent. `coloured` lets the closing text carry colour marks.
    void init(std::string_view text, bool coloured);
    void clear() { m_blocks.clear(); }
    void appendText(std::string_view text);
    void appendLink(const ChatLink& link) { m_blocks.emplace_back(link); }
    // Takes over an edited display text, and keeps the links whose names are still in it.
    void reorderByText(std::string_view text);

    // The first piece of equipment, else the first item, else the first sundry, else null.
    const ChatLink* getFirstLink() const;
    int getEmotionCount() const;
    // Empty when its table has no such prop.
    static std::string nameOf(const ChatLink& link);

    std::string toServerMsg() const;
    std::string toTextMsg() const;
    void toChatView(GameContext* context, ViewGroup* row) const;
    // Fills a kRowLayout anew.
    void fillRow(Views row, bool shaded) const;

private:
    struct BlockText {
        std::string text;
        bool coloured = false;
    };
    using Block = std::variant<BlockText, ChatLink>;

    void parseLine(std::string text);
    void addTextViews(GameContext* context, ViewGroup* row, const BlockText& block) const;
    engine::Color3B getTextColor() const;

    std::string m_sender;
    int m_vipLevel = 0;
    EChannel m_channel = EChannel::Plain;
    std::vector<Block> m_blocks;
};
