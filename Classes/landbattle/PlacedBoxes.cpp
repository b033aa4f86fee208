#include "landbattle/PlacedBoxes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>

void PlacedBoxes::reset(float left, float right, float bottom) {
    m_boxes.clear();
    std::fill_n(m_cells.begin(), std::min(std::ssize(m_cells), std::ptrdiff_t{m_rowsInUse} * m_columns), kNoEntry);
    m_entries.clear();
    m_runs.clear();
    m_left = left;
    m_bottom = bottom;
    const float columns = std::floor((right - left) / kCellWidth) + 1;
    m_columns = std::isfinite(columns) ? static_cast<int>(std::clamp(columns, 1.0f, float{kMostColumns})) : 1;
    m_rowsInUse = 0;
    const float strips = std::ceil((right - left) / kStripWidth);
    m_stripCount = std::isfinite(strips) ? static_cast<int>(std::clamp(strips, 0.0f, float{kMostStrips})) : 0;
    m_strips.assign(m_stripCount, {});
}

int PlacedBoxes::columnOf(float x) const {
    return static_cast<int>(std::clamp(std::floor((x - m_left) / kCellWidth), 0.0f, float(m_columns - 1)));
}

int PlacedBoxes::rowOf(float y) const {
    return static_cast<int>(std::clamp(std::floor((y - m_bottom) / kCellHeight), 0.0f, float{kMostRows - 1}));
}

std::size_t PlacedBoxes::cellAt(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) + static_cast<std::size_t>(column);
}

// Whether a box spans a strip and whether one reaches into it are both judged by these edges, so that every box of
// a run meets every box that reaches into its strip.
float PlacedBoxes::stripLeft(int strip) const {
    return m_left + static_cast<float>(strip) * kStripWidth;
}

// A strip at or just left of the first that meets x, so that a scan from it to the right misses none.
int PlacedBoxes::firstStripNear(float x) const {
    return static_cast<int>(std::clamp(std::floor((x - m_left) / kStripWidth) - 1, 0.0f, float{kMostStrips}));
}

namespace {

bool isFinite(const engine::Rect& box) {
    return std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(box.width) && std::isfinite(box.height);
}

// A box with no area, once its edges are added up, meets nothing.
bool hasArea(const engine::Rect& box) {
    return box.overlaps(box);
}

} // namespace

void PlacedBoxes::insertRun(Strip& strip, std::uint32_t at, Run run) {
    if (strip.size == strip.capacity) {
        const std::uint32_t capacity = std::max(strip.capacity * 2, std::uint32_t{4});
        if (strip.begin + strip.capacity == m_runs.size()) {
            m_runs.resize(strip.begin + capacity);
        } else {
            const auto begin = static_cast<std::uint32_t>(m_runs.size());
            m_runs.resize(begin + capacity);
            std::copy_n(m_runs.begin() + strip.begin, strip.size, m_runs.begin() + begin);
            strip.begin = begin;
        }
        strip.capacity = capacity;
    }
    const auto runs = m_runs.begin() + strip.begin;
    std::copy_backward(runs + at, runs + strip.size, runs + strip.size + 1);
    runs[at] = run;
    ++strip.size;
}

void PlacedBoxes::addRun(Strip& strip, Run run) {
    const std::span runs(m_runs.data() + strip.begin, strip.size);
    // Most boxes are put on top of what is there.
    if (runs.empty() || runs.back().top < run.bottom)
        return insertRun(strip, strip.size, run);
    const auto first = std::ranges::lower_bound(runs, run.bottom, {}, &Run::top);
    if (first == runs.end() || first->bottom > run.top)
        return insertRun(strip, static_cast<std::uint32_t>(first - runs.begin()), run);
    first->bottom = std::min(first->bottom, run.bottom);
    first->top = std::max(first->top, run.top);
    auto joined = first + 1;
    for (; joined != runs.end() && joined->bottom <= first->top; ++joined)
        first->top = std::max(first->top, joined->top);
    std::copy(joined, runs.end(), first + 1);
    strip.size -= static_cast<std::uint32_t>(joined - (first + 1));
}

void PlacedBoxes::add(const engine::Rect& box) {
    if (!isFinite(box) || box.isEmpty() || !hasArea(box))
        return;
    const auto index = static_cast<std::uint32_t>(m_boxes.size());
    m_boxes.push_back(box);
    const int top = rowOf(box.maxY());
    if (top >= m_rowsInUse) {
        // Cells of rows that come back into use were emptied by reset.
        const std::size_t cells = cellAt(top, m_columns - 1) + 1;
        if (m_cells.size() < cells)
            m_cells.resize(cells, kNoEntry);
        m_rowsInUse = top + 1;
    }
    for (int row = rowOf(box.minY()); row <= top; ++row) {
        for (int column = columnOf(box.minX()); column <= columnOf(box.maxX()); ++column) {
            std::int32_t& first = m_cells[cellAt(row, column)];
            m_entries.push_back({index, first});
            first = static_cast<std::int32_t>(m_entries.size() - 1);
        }
    }
    for (int strip = firstStripNear(box.minX()); strip < m_stripCount && stripLeft(strip + 1) <= box.maxX(); ++strip) {
        if (stripLeft(strip) >= box.minX())
            addRun(m_strips[strip], {box.minY(), box.maxY()});
    }
}

bool PlacedBoxes::highestMet(const engine::Rect& box, float& top) const {
    bool met = false;
    const int lastRow = std::min(rowOf(box.maxY()), m_rowsInUse - 1);
    for (int row = rowOf(box.minY()); row <= lastRow; ++row) {
        for (int column = columnOf(box.minX()); column <= columnOf(box.maxX()); ++column) {
            for (std::int32_t entry = m_cells[cellAt(row, column)]; entry != kNoEntry; entry = m_entries[entry].next) {
                const engine::Rect& other = m_boxes[m_entries[entry].box];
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
    if (!isFinite(box) || !hasArea(box))
        return 0;
    // The strips that the box reaches into, each with the first of its runs that is not below the box.
    std::array<Rising, kMostStripsAsked> strips;
    std::size_t asked = 0;
    for (int strip = firstStripNear(box.minX());
         strip < m_stripCount && stripLeft(strip) < box.maxX() && asked < strips.size(); ++strip) {
        if (stripLeft(strip + 1) > box.minX()) {
            const std::span runs(m_runs.data() + m_strips[strip].begin, m_strips[strip].size);
            strips[asked++] = {std::to_address(std::ranges::upper_bound(runs, box.minY(), {}, &Run::top)),
                               std::to_address(runs.end())};
        }
    }
    // Every box met still meets the box anywhere below its top, so jumping over the highest of them skips no room;
    // and so does every run met, whose boxes leave no gap. The runs are passed first, as they pass more at once.
    const float start = box.y;
    for (float top = box.y;;) {
        bool rose = false;
        for (Rising& strip : std::span(strips).first(asked)) {
            while (strip.next != strip.end && strip.next->top <= box.y)
                ++strip.next;
            if (strip.next != strip.end && strip.next->bottom < box.maxY()) {
                box.y = top = strip.next->top;
                rose = true;
            }
        }
        if (!rose && !highestMet(box, top))
            break;
        box.y = top;
    }
    return box.y - start;
}
