/*
 * Writes and reads the markup of prop links. Both directions share one field order: type id, uid,
 * owner id, bound flag, server data, then the details of the kind, so a change in writeChatLink or
 * detailsOf needs the same change in readRecord or readDetails. Reading does not stop at a bad
 * field; FieldReader notes the failure, and readRecord decides once at the end.
 */
#include "game/chat/ChatLink.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {
constexpr std::string_view kEquipPrefix = "^*eqp#";
constexpr std::string_view kItemPrefix = "^*itm#";
constexpr std::string_view kSundryPrefix = "^*sdy#";
constexpr std::string_view kLinkEnd = "*@";
constexpr char kFieldSeparator = '|';

// Hands out a link's fields in order, and remembers whether any was missing or wrong.
class FieldReader {
public:
    explicit FieldReader(std::string_view fields) : m_fields(splitMarkup(fields, kFieldSeparator)) {}

    // Takes the whole field as an unsigned decimal. An empty field, a sign, an overflow or a value
    // above the limit yields 0 and spoils the link: with a limit of 1, "1" passes and "2" does
    // not.
    template <class Number>
    Number number(Number limit = std::numeric_limits<Number>::max()) {
        const std::string_view field = next();
        const char* end = field.data() + field.size();
        std::uint64_t value = 0;
        const auto result = std::from_chars(field.data(), end, value);
        // The test of ptr catches a field such as "12x", which from_chars would accept as 12.
        if (result.ec != std::errc{} || result.ptr != end || value > static_cast<std::uint64_t>(limit)) {
            m_sound = false;
            return 0;
        }
        return static_cast<Number>(value);
    }
    // An attribute's type travels as a single raw character, not as digits. An empty field reads
    // as 0 and does not spoil the link by itself.
    std::uint8_t rawByte() {
        const std::string_view field = next();
        return field.empty() ? 0 : static_cast<std::uint8_t>(field.front());
    }
    // m_next also counts reads past the end, so the comparison fails for too few fields as well as
    // for too many.
    bool isComplete() const { return m_sound && m_next == m_fields.size(); }

private:
    std::string_view next() { return m_next++ < m_fields.size() ? m_fields[m_next - 1] : ""; }

    std::vector<std::string_view> m_fields;
    std::size_t m_next = 0;
    bool m_sound = true;
};

// Serves the records that have a count. Equipment goes to the overload below, since a plain
// function wins over a template that fits equally well.
template <class Stack>
void readDetails(FieldReader& fields, Stack& stack) {
    stack.count = static_cast<std::uint16_t>(fields.number<std::int32_t>());
}

void readDetails(FieldReader& fields, EquipSaveInfo& piece) {
    EquipAttribute& attribute = piece.attribute;
    attribute.intensifyCode = fields.number<std::int32_t>();
    attribute.starCode = fields.number<std::int32_t>();
    attribute.openHoles = fields.number<std::int16_t>(EquipAttribute::kMaxGems);
    // The gems are read whatever openHoles says, because detailsOf writes them that way.
    for (I32& gem : attribute.gamData) {
        gem = fields.number<std::int32_t>();
    }
    // The limit keeps the loop below inside the array, and a failed read gives 0, so the loop does
    // not run.
    attribute.extraAttributeCount = fields.number<std::int16_t>(ExtraAttributeInfo::kCapacity);
    for (int i = 0; i < attribute.extraAttributeCount; ++i) {
        AttrTypeValueSSB& extra = attribute.extraAttribute.attributes[i];
        extra.type = static_cast<EDT_ATTRIBUTE>(fields.rawByte());
        extra.value = fields.number<std::int32_t>();
    }
}

// "1001|5|0|1|0|3" read as an item gives type 1001, uid 5, owner 0, bound, server data 0 and a
// count of 3.
template <class Record>
std::optional<ChatLink> readRecord(std::string_view text) {
    FieldReader fields(text);
    Record record{};
    record.typeId = fields.number<std::int32_t>();
    record.uid = fields.number<std::uint64_t>();
    record.ownerId = fields.number<std::uint64_t>();
    record.bound = fields.number<std::uint8_t>(1);
    record.serverData = fields.number<std::int64_t>();
    readDetails(fields, record);
    return fields.isComplete() ? std::optional<ChatLink>(record) : std::nullopt;
}

template <class Stack>
std::string detailsOf(const Stack& stack) {
    return std::to_string(stack.count.get());
}

// Six fields, and two more for each extra attribute, so two extras make ten.
std::string detailsOf(const EquipSaveInfo& piece) {
    const EquipAttribute& attribute = piece.attribute;
    // The clamped count is also the one written, so it agrees with the pairs that follow even if
    // the record holds a number out of range.
    const int count = std::clamp<int>(attribute.extraAttributeCount, 0, ExtraAttributeInfo::kCapacity);
    std::string text =
        fmt::format("{}|{}|{}|{}|{}|{}", attribute.intensifyCode.get(), attribute.starCode.get(),
                    attribute.openHoles.get(), attribute.gamData[0].get(), attribute.gamData[1].get(), count);
    for (int i = 0; i < count; ++i) {
        const AttrTypeValueSSB& extra = attribute.extraAttribute.attributes[i];
        text += fmt::format("|{}|{}", static_cast<char>(extra.type.get()), extra.value.get());
    }
    return text;
}

struct LinkKind {
    std::string_view prefix;
    std::optional<ChatLink> (*read)(std::string_view fields);
};

// In the order of ChatLink's alternatives.
constexpr LinkKind kKinds[] = {{kEquipPrefix, readRecord<EquipSaveInfo>},
                               {kItemPrefix, readRecord<ItemSaveInfo>},
                               {kSundryPrefix, readRecord<SundriesSaveInfo>}};
} // namespace

std::string writeChatLink(const ChatLink& link) {
    const auto write = [&](const auto& record) {
        // Any bound value but 0 is written as 1, because the reader accepts nothing above 1.
        return fmt::format("{}{}|{}|{}|{}|{}|{}{}", kKinds[link.index()].prefix, record.typeId.get(), record.uid.get(),
                           record.ownerId.get(), record.bound != 0 ? 1 : 0, record.serverData.get(), detailsOf(record),
                           kLinkEnd);
    };
    return std::visit(write, link);
}

// The end mark is cut off first, so that it does not become part of the last field. Once a prefix
// fits, that kind alone decides; if its fields are wrong, ChatBuilder keeps the segment as text.
std::optional<ChatLink> parseChatLink(std::string_view segment) {
    if (!segment.ends_with(kLinkEnd)) {
        return std::nullopt;
    }
    segment.remove_suffix(kLinkEnd.size());
    for (const LinkKind& kind : kKinds) {
        if (segment.starts_with(kind.prefix)) {
            return kind.read(segment.substr(kind.prefix.size()));
        }
    }
    return std::nullopt;
}

// There is one piece more than there are separators: "a||b" gives "a", "" and "b", and an empty
// text gives one empty piece. The pieces point into the text and must not outlive it.
std::vector<std::string_view> splitMarkup(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}
