// Boxes that have found their places in the window, kept in the cells of a grid so that a box looking for room is
// compared only with those near it: stacking a crowd's names costs about as much per name however large the crowd.
#pragma once

#include "engine/core/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class PlacedBoxes {
public:
    // Forgets every box and keeps the memory. Every box added or asked about afterwards lies across
    // [left, right], and no lower than `bottom`.
    void reset(float left, float right, float bottom);
    void add(const engine::Rect& box);
    // How far `box` has to rise to meet none of the boxes with some area: the least such lift, 0 if it meets none.
    float liftClear(engine::Rect box) const;

private:
    // About the size of a name, so that a box spans a few cells and a cell holds a few boxes.
    static constexpr float kCellWidth = 64;
    static constexpr float kCellHeight = 32;
    // Boxes beyond share the outer cells, which stay right if slower; so a stray place costs no memory.
    static constexpr int kMostColumns = 512;
    static constexpr int kMostRows = 512;

    int columnOf(float x) const;
    int rowOf(float y) const;
    std::size_t cellAt(int row, int column) const;
    // The highest top among the boxes that `box` overlaps, or none.
    bool highestMet(const engine::Rect& box, float& top) const;

    std::vector<engine::Rect> m_boxes;
    std::vector<std::vector<std::uint32_t>> m_cells; // row after row, each of m_columns cells; grows upwards
    float m_left = 0;
    float m_bottom = 0;
    int m_columns = 1;
    int m_rowsInUse = 0;
};
