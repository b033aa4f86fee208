/*
 * Files each placed box under the grid cells it touches, so a query compares a box only with its
 * neighbours. reset() must come first, since it fixes the origin and column count by which add()
 * and liftClear() turn window positions into cells. Cells hold indices into m_boxes, so the two
 * are filled and emptied together.
 */
#include "landbattle/PlacedBoxes.h"

#include <algorithm>
#include <cmath>

void PlacedBoxes::reset(float left, float right, float bottom) {
    m_boxes.clear();
    // Runs before m_columns changes, because the old column count tells which cells were in use.
    for (int cell = 0; cell < m_rowsInUse * m_columns && cell < std::ssize(m_cells); ++cell)
        m_cells[cell].clear();
    m_left = left;
    m_bottom = bottom;
    const float columns = std::floor((right - left) / kCellWidth) + 1;
    m_columns = std::isfinite(columns) ? static_cast<int>(std::clamp(columns, 1.0f, float{kMostColumns})) : 1;
    m_rowsInUse = 0;
}

int PlacedBoxes::columnOf(float x) const {
    return static_cast<int>(std::clamp(std::floor((x - m_left) / kCellWidth), 0.0f, float(m_columns - 1)));
}

int PlacedBoxes::rowOf(float y) const {
    return static_cast<int>(std::clamp(std::floor((y - m_bottom) / kCellHeight), 0.0f, float{kMostRows - 1}));
}

namespace {

bool isFinite(const engine::Rect& box) {
    return std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(box.width) && std::isfinite(box.height);
}

} // namespace

std::size_t PlacedBoxes::cellAt(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column);
}

void PlacedBoxes::add(const engine::Rect& box) {
    if (box.isEmpty() || !isFinite(box))
        return;
    const auto index = static_cast<std::uint32_t>(m_boxes.size());
    m_boxes.push_back(box);
    const int top = rowOf(box.maxY());
    if (top >= m_rowsInUse) {
        // Cells of rows that come back into use were emptied by reset.
        const std::size_t cells = cellAt(top, m_columns - 1) + 1;
        if (m_cells.size() < cells)
            m_cells.resize(cells);
        m_rowsInUse = top + 1;
    }
    for (int row = rowOf(box.minY()); row <= top; ++row) {
        for (int column = columnOf(box.minX()); column <= columnOf(box.maxX()); ++column)
            m_cells[cellAt(row, column)].push_back(index);
    }
}

bool PlacedBoxes::highestMet(const engine::Rect& box, float& top) const {
    bool met = false;
    // Rows from m_rowsInUse up hold nothing and may lie past the end of m_cells. Before the first
    // add() this gives -1 and the loop is skipped.
    const int lastRow = std::min(rowOf(box.maxY()), m_rowsInUse - 1);
    for (int row = rowOf(box.minY()); row <= lastRow; ++row) {
        for (int column = columnOf(box.minX()); column <= columnOf(box.maxX()); ++column) {
            for (const std::uint32_t index : m_cells[cellAt(row, column)]) {
                const engine::Rect& other = m_boxes[index];
                if (box.overlaps(other)) {
                    top = std::max(top, other.maxY());
                    met = true;
                }
            }
        }
    }
    return met;
}

float PlacedBoxes::liftClear(engine::Rect box) const {
    // Every box met still meets the box anywhere below its top, so jumping over the highest of them skips no room.
    if (!isFinite(box))
        return 0;
    const float start = box.y;
    float top = box.y;
    // Each pass may meet boxes that the last did not reach. With boxes at 90 to 110 and 125 to
    // 145, a box 20 high at 100 goes to 110, then to 145, and the lift is 45. The loop ends only
    // if boxes that merely touch do not count as overlapping.
    while (highestMet(box, top))
        box.y = top;
    return box.y - start;
}
