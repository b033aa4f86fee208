/*
 * Collects ids in the order they are added and finds them by binary search. After unsorted adds,
 * `sort` must run before `find`, and the caller must rearrange its rows by the places returned.
 */
#include "data/RowIndex.h"

#include <algorithm>
#include <utility>

void RowIndex::add(int id) {
    // An equal id also counts as unsorted, so that duplicates reach `sort`.
    m_sorted = m_sorted && (m_ids.empty() || m_ids.back() < id);
    m_ids.push_back(id);
}

void RowIndex::clear() {
    *this = {};
}

std::vector<std::size_t> RowIndex::sort() {
    std::vector<std::pair<int, std::size_t>> entries;
    entries.reserve(m_ids.size());
    for (const int id : m_ids) {
        entries.emplace_back(id, entries.size());
    }
    // The place breaks ties, so the first added of equal ids wins: 5, 3, 5 gives ids 3, 5 and
    // places 1, 0.
    std::ranges::sort(entries);

    clear();
    std::vector<std::size_t> places;
    for (const auto& [id, place] : entries) {
        if (m_ids.empty() || m_ids.back() != id) {
            m_ids.push_back(id);
            places.push_back(place);
        }
    }
    return places;
}

std::optional<std::size_t> RowIndex::find(int id) const {
    const auto found = std::ranges::lower_bound(m_ids, id);
    if (found == m_ids.end() || *found != id) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - m_ids.begin());
}
