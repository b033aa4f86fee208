/*
 * Cuts a received chat line into text and link blocks and turns blocks back into the sent form,
 * the field's text or the views of a row. The constructors clean the text and the sender and hand
 * over to init, which leaves it to parseChatLink to tell links from text. A line being typed grows
 * through appendText and appendLink instead, and reorderByText rebuilds it after an edit. Emotions
 * are not blocks of their own: they stay in the text as '/' codes and are looked up when they are
 * counted or drawn.
 */
#include "game/chat/ChatBuilder.h"

#include "app/ui/base/ViewGroup.h"
#include "data/Tables.h"
#include "data/records/TextRecords.h"
#include "data/records/WorldRecords.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {
enum LayoutId {
    kTagLayout = 10000180,
    kMarkupLayout = 10000181,
    kEmotionLayout = 10000182,
    kNameLayout = 10000184,
    kLinkLayout = 10000185,
    kTextLayout = 10000186,
    kVipLayout = 10000188
};
enum ViewId { kVipLevel = 9988, kRowShade = 5232301 };
constexpr char kSeparator = '$';
constexpr int kMaxVipLevel = 20;

struct ChannelStyle {
    int tagText; // 0 for no tag
    engine::Color3B color;
};

// Read with at(), which throws for a channel without an entry, so a new EChannel value needs one
// here. For Plain and the two private channels the colour is that of the name and text; for the
// others it colours the tag.
const std::map<EChannel, ChannelStyle> kChannelStyles{
    {EChannel::World, {40122, {0xFF, 0xEC, 0x00}}},       {EChannel::Guild, {40124, {0x2A, 0xD2, 0x10}}},
    {EChannel::System, {40123, {0x0B, 0xE3, 0xEB}}},      {EChannel::PrivateSent, {0, {0x1E, 0xE4, 0x00}}},
    {EChannel::PrivateReceived, {0, {0xFE, 0x6F, 0x10}}}, {EChannel::Plain, {0, {0xFD, 0xD8, 0xB7}}},
    {EChannel::City, {40243, {0xF8, 0x64, 0x00}}},        {EChannel::Team, {40244, {0x83, 0xB8, 0xAE}}},
};

// By the prop's colour column.
const std::map<int, engine::Color3B> kLinkColors{
    {1, {0xFF, 0xFF, 0xFF}}, {2, {0x1E, 0xE4, 0x27}}, {3, {0xDD, 0x18, 0xE4}},
    {4, {0xFE, 0x6F, 0x10}}, {5, {0xFF, 0x00, 0x00}}, {6, {0xBD, 0x17, 0xB9}},
};

// The array follows the order of ChatLink's alternatives, since index() picks from it.
E_PROPS_TYPE kindOf(const ChatLink& link) {
    constexpr E_PROPS_TYPE kKinds[] = {kPropsEquip, kPropsItem, kPropsSundry};
    return kKinds[link.index()];
}

int typeIdOf(const ChatLink& link) {
    return std::visit([](const auto& record) { return record.typeId.get(); }, link);
}

std::string labelOf(const ChatLink& link) {
    const std::string name = ChatBuilder::nameOf(link);
    return name.empty() ? name : "[" + name + "]";
}

// Of two codes that both fit, the shorter wins.
const CDatasetRes_emotionData* emotionAtStartOf(std::string_view text) {
    const CDatasetRes_emotionData* found = nullptr;
    for (const auto& row : allRows<CDatasetRes_emotionData>()) {
        // Both codes are prefixes of the same text, so the one that sorts first is the shorter:
        // "a" sorts before "ab".
        if (text.starts_with(row.code) && (!found || row.code < found->code)) {
            found = &row;
        }
    }
    return found;
}

// A text, and the emotion after it. The last piece of a text has none.
struct Piece {
    std::string_view text;
    const CDatasetRes_emotionData* emotion;
};

// With an emotion of code "a", "hi/a!" gives {"hi", a} and {"!", null}, so there is one piece more
// than there are emotions. The pieces point into the given text, which has to outlive them.
std::vector<Piece> splitAtEmotions(std::string_view text) {
    std::vector<Piece> pieces;
    std::size_t slash = 0;
    while ((slash = text.find(ChatBuilder::kEmotionSeperate, slash)) != std::string_view::npos) {
        // The position moves past the '/' before the test, so a slash that starts no emotion stays
        // in the text and is not found again.
        if (const auto* emotion = emotionAtStartOf(text.substr(++slash))) {
            pieces.push_back({text.substr(0, slash - 1), emotion});
            // In "hi/a!" the position is now 3 and the code has one byte, so four bytes go and "!"
            // is left. The search restarts at 0 because positions count from the new start.
            text.remove_prefix(std::exchange(slash, 0) + emotion->code.size());
        }
    }
    pieces.push_back({text, nullptr});
    return pieces;
}

Views addView(GameContext* context, ViewGroup* row, LayoutId layout) {
    const Views added(context, layout);
    if (added.root()) {
        row->addChild(added.root());
    }
    return added;
}

void addLabel(GameContext* context, ViewGroup* row, LayoutId layout, std::string_view text,
              std::optional<engine::Color3B> color) {
    const Views label = addView(context, row, layout);
    if (!label.root()) {
        return;
    }
    // The label is the root of its own layout, so it is addressed by the root's id.
    label.setText(label.root()->getId(), text);
    if (color) {
        label.setTextColor(label.root()->getId(), *color);
    }
}

void addChannelTag(GameContext* context, ViewGroup* row, EChannel channel) {
    const ChannelStyle& style = kChannelStyles.at(channel);
    if (style.tagText == 0) {
        return;
    }
    // A city tag names the area LogicMap reports while the row is drawn, as the line carries none.
    // Without a table row for it, the channel's fixed text is used.
    const auto* city =
        channel == EChannel::City ? findRow<CDatasetWorldData>(LogicMap::getSingleton()->getAreaId()) : nullptr;
    addLabel(context, row, kTagLayout, city ? "[" + city->name + "]" : clientText(style.tagText), style.color);
}

// A colour number outside kLinkColors leaves the label in the colour of its layout.
void addLinkView(GameContext* context, ViewGroup* row, const ChatLink& link) {
    const auto color = kLinkColors.find(static_cast<int>(PropUtil::getPropColor(kindOf(link), typeIdOf(link))));
    addLabel(context, row, kLinkLayout, labelOf(link),
             color == kLinkColors.end() ? std::nullopt : std::optional(color->second));
}
} // namespace

ChatBuilder::ChatBuilder(const LogicChat::EventPublicMsg& line)
    : m_sender(line.name), m_vipLevel(line.vipLevel), m_channel(line.channel) {
    parseLine(line.text);
}

ChatBuilder::ChatBuilder(const LogicChat::EventPrivateMsg& line)
    : m_sender(line.name), m_vipLevel(line.vipLevel),
      m_channel(line.isOwn ? EChannel::PrivateSent : EChannel::PrivateReceived) {
    parseLine(line.text);
}

void ChatBuilder::parseLine(std::string text) {
    StringUtil::clearBrStr(text);
    StringUtil::clearBrStr(m_sender);
    init(text, m_channel == EChannel::System);
}

// Undoes toServerMsg. A '$' between a text and a link only joined them and is dropped, while one
// between two texts was part of the text and is put back: "a$b" stays a single text.
void ChatBuilder::init(std::string_view text, bool coloured) {
    clear();
    std::string pending;
    bool afterText = false;
    std::size_t emptyParts = 0;
    bool first = true;
    for (const std::string_view part : splitMarkup(text, kSeparator)) {
        // Empty parts are only counted here, because their meaning depends on what follows. In
        // "a$$b" the count is 1; that '$' and the one put back before b restore the text. The
        // first part is exempt, since no separator stands before it.
        if (!std::exchange(first, false) && part.empty()) {
            ++emptyParts;
            continue;
        }
        pending.append(std::exchange(emptyParts, 0), kSeparator);
        if (const auto link = parseChatLink(part)) {
            if (!pending.empty()) {
                appendText(std::exchange(pending, {}));
                afterText = false;
            }
            appendLink(*link);
        } else {
            pending.append(std::exchange(afterText, true) ? 1 : 0, kSeparator).append(part);
        }
    }
    // After text, each empty part at the end is one '$' of that text, so "a$" is kept whole. After
    // a link the first '$' is the join, so a link followed by "$$" leaves one.
    pending.append(afterText || emptyParts == 0 ? emptyParts : emptyParts - 1, kSeparator);
    // Only this closing text takes the colour flag; text in front of a link went through
    // appendText and is plain.
    if (!pending.empty()) {
        m_blocks.emplace_back(BlockText{pending, coloured});
    }
}

// Joins the text to a plain last block, because two text blocks in a row would get a '$' between
// them in toServerMsg. A coloured block is not extended, and empty text adds no block.
void ChatBuilder::appendText(std::string_view text) {
    BlockText* last = m_blocks.empty() ? nullptr : std::get_if<BlockText>(&m_blocks.back());
    if (last && !last->coloured) {
        last->text += text;
    } else if (!text.empty()) {
        m_blocks.emplace_back(BlockText{std::string(text)});
    }
}

// Looks for the labels in the old order of the links, each behind the one found before. If
// "a[Sword]b" is edited to "ab[Sword]", the result is the text "ab" and the link. A link whose
// label was damaged is dropped, and the rest of the label stays as plain text.
void ChatBuilder::reorderByText(std::string_view text) {
    // The old blocks are moved out first, so that the appends below fill an empty list while the
    // loop still reads them.
    for (const Block& block : std::exchange(m_blocks, {})) {
        const auto* link = std::get_if<ChatLink>(&block);
        if (!link) {
            continue;
        }
        const std::string label = labelOf(*link);
        if (const auto start = text.find(label); start != std::string_view::npos) {
            appendText(text.substr(0, start));
            appendLink(*link);
            text.remove_prefix(start + label.size());
        }
    }
    appendText(text);
}

const ChatLink* ChatBuilder::getFirstLink() const {
    const ChatLink* first = nullptr;
    for (const Block& block : m_blocks) {
        const auto* link = std::get_if<ChatLink>(&block);
        // The variant's index serves as the rank, and the strict comparison keeps the earlier of
        // two links of one kind. The returned pointer lasts only until the blocks change.
        if (link && (!first || link->index() < first->index())) {
            first = link;
        }
    }
    return first;
}

int ChatBuilder::getEmotionCount() const {
    int count = 0;
    for (const Block& block : m_blocks) {
        if (const auto* text = std::get_if<BlockText>(&block); text && !text->coloured) {
            count += static_cast<int>(splitAtEmotions(text->text).size()) - 1;
        }
    }
    return count;
}

std::string ChatBuilder::nameOf(const ChatLink& link) {
    return PropUtil::getPropName(kindOf(link), typeIdOf(link));
}

std::string ChatBuilder::toServerMsg() const {
    std::string message;
    for (const Block& block : m_blocks) {
        // Comparing addresses tells the first block from the rest, so the '$' goes between blocks
        // and not in front.
        if (&block != &m_blocks.front()) {
            message += kSeparator;
        }
        const auto* link = std::get_if<ChatLink>(&block);
        message += link ? writeChatLink(*link) : std::get<BlockText>(block).text;
    }
    return message;
}

std::string ChatBuilder::toTextMsg() const {
    std::string message;
    for (const Block& block : m_blocks) {
        const auto* link = std::get_if<ChatLink>(&block);
        message += link ? labelOf(*link) : std::get<BlockText>(block).text;
    }
    return message;
}

void ChatBuilder::toChatView(GameContext* context, ViewGroup* row) const {
    addChannelTag(context, row, m_channel);
    // Level 0 and levels above the maximum show no badge.
    if (m_vipLevel >= 1 && m_vipLevel <= kMaxVipLevel) {
        addView(context, row, kVipLayout).setNumber(kVipLevel, m_vipLevel);
    }
    addLabel(context, row, kNameLayout, m_sender + ": ", getTextColor());
    for (const Block& block : m_blocks) {
        if (const auto* link = std::get_if<ChatLink>(&block)) {
            addLinkView(context, row, *link);
        } else {
            addTextViews(context, row, std::get<BlockText>(block));
        }
    }
}

void ChatBuilder::fillRow(Views row, bool shaded) const {
    row.setVisible(kRowShade, shaded);
    if (auto* content = row.get<ViewGroup>(kRowContent)) {
        // A row may still hold the views of the line it showed before; without this the new ones
        // would be added behind them.
        content->removeAllChildren();
        toChatView(content->getContext(), content);
    }
}

// A coloured block keeps its layout's colour, as its text may bring its own marks; plain text
// takes the line's colour. An emotion at the very start has an empty text before it, which gets no
// label.
void ChatBuilder::addTextViews(GameContext* context, ViewGroup* row, const BlockText& block) const {
    for (const auto& [text, emotion] : splitAtEmotions(block.text)) {
        if (!text.empty()) {
            addLabel(context, row, block.coloured ? kMarkupLayout : kTextLayout, text,
                     block.coloured ? std::nullopt : std::optional(getTextColor()));
        }
        if (View* picture = emotion ? addView(context, row, kEmotionLayout).root() : nullptr) {
            picture->setBackground(emotion->image, false);
        }
    }
}

engine::Color3B ChatBuilder::getTextColor() const {
    const bool isPrivate = m_channel == EChannel::PrivateSent || m_channel == EChannel::PrivateReceived;
    return kChannelStyles.at(isPrivate ? m_channel : EChannel::Plain).color;
}
