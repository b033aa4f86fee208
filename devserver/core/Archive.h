// What the world store keeps of a feature, listed once for writing and reading alike:
//
//     void keep(Role& role, Archive& archive) override { archive(of(role).items, of(role).equipment); }
//
// Numbers, enumerations, texts, containers, optionals, pairs, durations, roles (by id), table rows (by id) and the
// message records (by their bytes) are known. A struct of the feature's own is listed by a free function beside it,
// found by argument-dependent lookup: `void keepFields(Archive& archive, Task& task) { archive(task.id, ...); }`, or
// by a member `void keepFields(Archive&)` where the struct is private to a class.
//
// Besides writing and reading there are two more passes. Checking reads into throw-away values, so that a damaged
// store is found before any of it is laid over the world. Describing writes the shape of the fields instead of their
// values, which tells a store of another build apart.
#pragma once

#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

class TableSet;

namespace devserver {

class Role;
class Server;

namespace kept {

template <class T>
concept Plain = std::is_arithmetic_v<T> || std::is_enum_v<T>;
// A message record, whose bytes are its layout.
template <class T>
concept Record = std::is_trivially_copyable_v<T> && alignof(T) == 1 && std::is_class_v<T>;
template <class T>
concept OwnStruct = std::is_class_v<T> && !Record<T>;
template <class Row>
concept TableRow = requires(const Row& row) {
    row.id;
};

} // namespace kept

class Archive {
public:
    enum class Mode { Writing, Reading, Checking, Describing };

    // For writing and describing.
    Archive(Server& server, Mode mode) : m_server(server), m_mode(mode) {}
    // For reading and checking.
    Archive(Server& server, Mode mode, std::span<const std::byte> bytes)
        : m_server(server), m_mode(mode), m_input(bytes) {}

    template <class... Fields>
    Archive& operator()(Fields&... fields) {
        (one(fields), ...);
        return *this;
    }

    Server& server() const { return m_server; }
    // Only while reading may a keep function change the world with what it has read.
    bool reading() const { return m_mode == Mode::Reading; }

    const std::vector<std::byte>& bytes() const { return m_output; }
    // Reading or checking ran past the end or met a value that cannot be, and reads nothing more.
    bool failed() const { return m_failed; }
    bool atEnd() const { return m_position == m_input.size(); }

private:
    template <class T>
    void one(T& value) {
        if (m_mode == Mode::Checking) {
            T scratch{};
            m_mode = Mode::Reading;
            one(scratch);
            m_mode = Mode::Checking;
        } else {
            field(value);
        }
    }

    template <kept::Plain T>
    void field(T& value) {
        raw(&value, sizeof value, std::is_enum_v<T> ? 'e' : std::is_floating_point_v<T> ? 'f' : 'i');
    }
    void field(bool& value);

    template <kept::Record T>
    void field(T& value) {
        shape(typeid(T).name());
        raw(&value, sizeof value, 'r');
    }

    void field(std::string& text);

    template <class Rep, class Period>
    void field(std::chrono::duration<Rep, Period>& duration) {
        Rep count = duration.count();
        field(count);
        duration = std::chrono::duration<Rep, Period>(count);
    }

    template <class T>
    void field(std::vector<T>& items) {
        sequence(items, [&](T& item) { field(item); });
    }
    template <class T>
    void field(std::list<T>& items) {
        sequence(items, [&](T& item) { field(item); });
    }
    template <class T>
    void field(std::deque<T>& items) {
        sequence(items, [&](T& item) { field(item); });
    }

    template <class Key, class Value>
    void field(std::map<Key, Value>& entries) {
        associative<std::pair<Key, Value>>(entries, [&](std::pair<Key, Value>& entry) { field(entry); });
    }
    template <class Key>
    void field(std::set<Key>& keys) {
        associative<Key>(keys, [&](Key& key) { field(key); });
    }

    template <class First, class Second>
    void field(std::pair<First, Second>& pair) {
        field(pair.first);
        field(pair.second);
    }

    template <class T>
    void field(std::optional<T>& value) {
        bool held = value.has_value();
        field(held);
        if (m_mode == Mode::Describing) {
            T sample{};
            return field(sample);
        }
        if (!held)
            return value.reset();
        if (!value)
            value.emplace();
        field(*value);
    }

    void field(Role*& role);

    // A table row by its id, which is found again in the tables on reading: null for one that they no longer have.
    template <kept::TableRow Row>
    void field(const Row*& row) {
        std::int32_t id = row ? static_cast<std::int32_t>(row->id) : 0;
        field(id);
        if (reading())
            row = id == 0 ? nullptr : lookUp<Row>(id);
    }

    // A struct of a feature's own, by a member for one that is private to its feature's class.
    template <kept::OwnStruct T>
    void field(T& value) {
        shape("{");
        if constexpr (requires { value.keepFields(*this); })
            value.keepFields(*this);
        else
            keepFields(*this, value);
        shape("}");
    }

    template <class Container, class Each>
    void sequence(Container& items, Each each) {
        std::uint32_t count = static_cast<std::uint32_t>(items.size());
        if (!countOf(count))
            return;
        if (m_mode == Mode::Describing) {
            typename Container::value_type sample{};
            return each(sample), shape("]");
        }
        if (reading()) {
            items.clear();
            for (std::uint32_t i = 0; i < count && !m_failed; ++i)
                each(items.emplace_back());
            return;
        }
        for (auto& item : items)
            each(item);
    }

    // Through copies whose keys are not const.
    template <class Mutable, class Container, class Each>
    void associative(Container& entries, Each each) {
        std::vector<Mutable> copies(entries.begin(), entries.end());
        sequence(copies, each);
        if (reading())
            entries = Container(copies.begin(), copies.end());
    }

    template <class Row, class Tables = TableSet>
    const Row* lookUp(std::int32_t id) const {
        return static_cast<Tables&>(tables()).template findRow<Row>(id);
    }
    TableSet& tables() const;

    bool countOf(std::uint32_t& count);
    void raw(void* data, std::size_t size, char kind);
    void shape(std::string_view text);

    Server& m_server;
    Mode m_mode;
    std::span<const std::byte> m_input;
    std::size_t m_position = 0;
    std::vector<std::byte> m_output;
    bool m_failed = false;
};

} // namespace devserver
