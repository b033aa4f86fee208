// The sorted ids of a table's rows. It is what the readers of all tables have in common, compiled once.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

class RowIndex {
public:
    void add(int id);
    void clear();

    /// True while the ids were added in strictly ascending order, as they are in most files.
    bool isSorted() const { return m_sorted; }
    /// Sorts the ids and keeps only the first of equal ones. Returns the place at which each had been added.
    std::vector<std::size_t> sort();

    /// The place of `id` among the sorted ids.
    std::optional<std::size_t> find(int id) const;

private:
    std::vector<int> m_ids;
    bool m_sorted = true;
};
