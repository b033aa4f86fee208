// Builds a record from the fields of a line. The record's own members drive it: braces around a flat list of
// values initialise an aggregate's bases, nested structs and arrays in order, and each value takes its member's type.
#pragma once

#include "util/NumberScan.h"

#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

/// Hands out the fields of a line in turn. From the first number that does not scan, it gives zeros and empty texts.
class FieldCursor {
public:
    explicit FieldCursor(const char* const* fields) : m_next(fields) {}

    template <class T>
    requires std::same_as<T, int> || std::is_enum_v<T>
    operator T() { return static_cast<T>(nextInt()); }

    template <std::same_as<float> T>
    operator T() {
        return nextNumber<float>(scanFloat);
    }

    template <std::same_as<std::string> T>
    operator T() {
        return m_next ? *m_next++ : "";
    }

private:
    static constexpr int kSafeDigits = 9; // So many always fit an int.

    // Nearly every field is a few bare digits, and reading those here saves much of a table's load time.
    int nextInt() {
        if (m_next) {
            const char* field = *m_next;
            int number = 0;
            int length = 0;
            for (; length < kSafeDigits && field[length] >= '0' && field[length] <= '9'; ++length) {
                number = number * 10 + (field[length] - '0');
            }
            if (length > 0 && field[length] == '\0') {
                ++m_next;
                return number;
            }
        }
        return nextNumber<int>(scanInt);
    }

    template <class Number, class Scan>
    Number nextNumber(Scan scan) {
        if (m_next) {
            if (const auto number = scan(*m_next++)) {
                return *number;
            }
            m_next = nullptr;
        }
        return 0;
    }

    const char* const* m_next;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-braces"

/// `fields` holds a field for each of `Column`, which must be exactly as many as the record has.
template <class Record, std::size_t... Column>
Record parseRecord(const char* const* fields, std::index_sequence<Column...> /*columns*/) {
    FieldCursor cursor(fields);
    static_assert(
        !requires {
            Record{(void(Column), cursor)..., cursor};
        },
        "TableList.h gives too few columns");
    return Record{(void(Column), cursor)...};
}

#pragma GCC diagnostic pop
