// What the records of data/records are made of. A record is a plain struct whose members, in order and with nested
// structs and arrays laid flat, are the columns of its table; the reader and the content build both go by them.
#pragma once

#include "data/TableList.h"

#include <string>
#include <string_view>
#include <vector>

struct Row {
    int id = 0;

    int __id__() const { return id; }
};

/// A row whose id is also the value of an enumeration.
struct EnumRow : Row {
    int __enum__() const { return id; }
};

/// The id of a row of another table, or 0 for none. The content build checks that the row exists.
template <class Record>
using RowId = int;

/// A text column in which "0" stands for none.
using OptionalText = std::string;

inline bool isNone(std::string_view text) {
    return text == "0";
}

/// The numbers of a list column, such as "3;5;8"; empty when it is none.
std::vector<int> numbersOf(std::string_view list, char separator = ';');
