// Boxes that have found their places in the window, kept in the cells of a grid so that a box looking for room is
// compared only with those near it, and in narrow upright strips as the stretches that they cover without a gap, so
// that a box rises past a whole stack at once: stacking a crowd's names costs about as much per name however large
// the crowd, and however tall its stacks.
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
    // Narrow enough that a name spans several strips from side to side.
    static constexpr float kStripWidth = 8;
    static constexpr int kMostStrips = 4096;

    // A stretch of a strip, from the bottom of one box to the top of another, that boxes spanning the whole strip
    // cover without a gap: a box that reaches into the strip and into the stretch meets one of them, so a rise
    // through a stack passes it in one step.
    struct Run {
        float bottom;
        float top;
    };

    // Where a strip's runs lie among m_runs, from the bottom up and apart; a strip that outgrows its place moves to
    // the end with room to spare, so that a frame like the last takes no more memory.
    struct Strip {
        std::uint32_t begin;
        std::uint32_t size;
        std::uint32_t capacity;
    };
    // Of a strip that a rising box reaches into, the runs that it has not yet passed.
    struct Rising {
        const Run* next;
        const Run* end;
    };
    // One of the boxes in a cell, which are chained through m_entries.
    struct Entry {
        std::uint32_t box;
        std::int32_t next;
    };
    static constexpr std::int32_t kNoEntry = -1;
    // Strips further along a wide box are left to the grid.
    static constexpr std::size_t kMostStripsAsked = 64;

    int columnOf(float x) const;
    int rowOf(float y) const;
    std::size_t cellAt(int row, int column) const;
    float stripLeft(int strip) const;
    int firstStripNear(float x) const;
    // The highest top among the boxes that `box` overlaps, or none.
    bool highestMet(const engine::Rect& box, float& top) const;
    void addRun(Strip& strip, Run run);
    void insertRun(Strip& strip, std::uint32_t at, Run run);

    std::vector<engine::Rect> m_boxes;
    std::vector<std::int32_t> m_cells; // the first entry of each, row after row of m_columns cells; grows upwards
    std::vector<Entry> m_entries;
    std::vector<Strip> m_strips; // from the left
    std::vector<Run> m_runs;
    float m_left = 0;
    float m_bottom = 0;
    int m_columns = 1;
    int m_rowsInUse = 0;
    int m_stripCount = 0;
};
