/*
 * Turns fields into bytes, bytes into fields, or fields into a description of their shape,
 * depending on the mode. The typed overloads all end in raw, which moves the bytes and advances
 * the position. The first failure sticks, and every later read yields zeros.
 */
#include "devserver/core/Archive.h"

#include "devserver/core/Server.h"

#include <fmt/core.h>

namespace devserver {

TableSet& Archive::tables() const {
    return m_server.tables();
}

void Archive::raw(void* data, std::size_t size, char kind) {
    switch (m_mode) {
    case Mode::Writing: {
        const auto* bytes = static_cast<const std::byte*>(data);
        m_output.insert(m_output.end(), bytes, bytes + size);
        return;
    }
    case Mode::Describing: return shape(fmt::format("{}{}", kind, size));
    case Mode::Reading:
    case Mode::Checking:
        // Subtracting avoids overflow, as the position never passes the end. With 3 bytes left, a
        // 4-byte number fails and is zeroed, so callers never see leftover values.
        if (m_failed || m_input.size() - m_position < size) {
            m_failed = true;
            std::memset(data, 0, size);
            return;
        }
        std::memcpy(data, m_input.data() + m_position, size);
        m_position += size;
        return;
    }
}

void Archive::shape(std::string_view text) {
    if (m_mode == Mode::Describing) {
        const auto* bytes = reinterpret_cast<const std::byte*>(text.data());
        m_output.insert(m_output.end(), bytes, bytes + text.size());
    }
}

bool Archive::countOf(std::uint32_t& count) {
    shape("[");
    raw(&count, sizeof count, 'n');
    // Each element takes a byte at least, so a count beyond what is left is damage and not a reason to allocate.
    if (reading() && count > m_input.size() - m_position)
        m_failed = true;
    return !m_failed;
}

void Archive::field(bool& value) {
    auto byte = static_cast<std::uint8_t>(value);
    raw(&byte, sizeof byte, 'b');
    // Writing yields only 0 or 1, so anything larger read back is damage.
    if (byte > 1)
        m_failed = true;
    value = byte == 1;
}

void Archive::field(std::string& text) {
    auto size = static_cast<std::uint32_t>(text.size());
    // Describing ends here with "[n4]", whatever the text's length, so the shape does not depend
    // on values.
    if (!countOf(size) || m_mode == Mode::Describing)
        return shape("]");
    if (reading())
        text.resize(size);
    raw(text.data(), size, 's');
}

void Archive::field(Role*& role) {
    // Id 0 stands for no role; an id that byId does not know also reads as null, without failing.
    RoleId id = role ? role->id() : 0;
    field(id);
    if (reading())
        role = id == 0 ? nullptr : m_server.accounts().byId(id);
}

} // namespace devserver
