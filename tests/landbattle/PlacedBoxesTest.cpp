#include "landbattle/PlacedBoxes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <new>
#include <random>
#include <vector>

namespace {

thread_local long allocations = 0;

} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using engine::Rect;

// The rise by its definition: over the highest box met, again and again, comparing with every box.
float liftOver(const std::vector<Rect>& placed, Rect box) {
    const float start = box.y;
    for (bool met = true; met;) {
        met = false;
        float top = box.y;
        for (const Rect& other : placed) {
            if (box.overlaps(other)) {
                top = std::max(top, other.maxY());
                met = true;
            }
        }
        box.y = top;
    }
    return box.y - start;
}

TEST(PlacedBoxesTest, ABoxRisesOnlyOverWhatItMeetsWithSomeArea) {
    PlacedBoxes placed;
    placed.reset(0, 960, 0);
    placed.add({100, 100, 80, 20});
    placed.add({100, 120, 80, 20});
    placed.add({100, 150, 80, 20}); // a gap of 10 above the second
    const struct {
        Rect box;
        float lift;
    } cases[] = {
        {{180, 100, 50, 20}, 0}, // beside, edge to edge
        {{100, 80, 80, 20}, 0},  // under, edge to edge
        {{179, 110, 50, 5}, 30}, // by one pixel of its edge, into the gap
        {{150, 95, 60, 20}, 75}, // up the whole stack: the gap is too short for it
        {{150, 95, 60, 10}, 45}, // into the gap
        {{30, 100, 71, 20}, 70}, // by one pixel of its edge
        {{140, 100, 0, 20}, 0},  // no width meets nothing
        {{std::nanf(""), 100, 20, 20}, 0},
    };
    for (const auto& [box, lift] : cases) {
        SCOPED_TRACE(testing::Message() << box.x << ", " << box.y << ", " << box.width << " x " << box.height);
        EXPECT_EQ(placed.liftClear(box), lift);
    }
}

// Crowds stacked as the names are, lowest first, with bars that lie where they are and numbers asked about after:
// every rise is the one that the definition gives, to the last bit, whatever the widths, edges and gaps.
TEST(PlacedBoxesTest, EveryRiseInACrowdIsTheLeastThatClearsItsBox) {
    std::mt19937 random(35);
    const auto between = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    PlacedBoxes placed;
    for (int crowd = 0; crowd < 60; ++crowd) {
        SCOPED_TRACE(crowd);
        const float left = between(-200, 0);
        const float right = between(500, 1200);
        const auto names = static_cast<std::size_t>(between(1, 400));
        // Whole pixels and halves make edges that meet exactly; the rest fall anywhere.
        const auto snap = [&](float value) { return crowd % 3 == 0 ? value : std::round(value * 2) / 2; };
        std::vector<Rect> boxes;
        for (std::size_t name = 0; name < names; ++name)
            boxes.push_back({snap(between(left, right - 40)), snap(between(0, 200)), snap(between(24, 130)),
                             crowd % 2 ? 22.0f : snap(between(10, 30))});
        std::ranges::sort(boxes, {}, &Rect::y);
        std::vector<Rect> done;
        placed.reset(left, right, 0);
        for (int bar = 0; bar < crowd % 5; ++bar) {
            const Rect box{snap(between(left, right - 60)), snap(between(0, 200)), 60, 8};
            placed.add(box);
            done.push_back(box);
        }
        placed.add({left, 10, std::numeric_limits<float>::infinity(), 10});
        for (Rect box : boxes) {
            const float lift = placed.liftClear(box);
            ASSERT_EQ(lift, liftOver(done, box)) << box.x << ", " << box.y << ", " << box.width;
            box.y += lift;
            placed.add(box);
            done.push_back(box);
        }
        for (int number = 0; number < 20; ++number) {
            const Rect box{snap(between(left, right - 30)), snap(between(0, 800)), snap(between(10, 60)), 18};
            ASSERT_EQ(placed.liftClear(box), liftOver(done, box)) << box.x << ", " << box.y << ", " << box.width;
        }
    }
}

// A crowd that walks across the window, frame after frame, into cells and strips that it has not been in before:
// once it has been stacked a few times, stacking it takes no memory.
TEST(PlacedBoxesTest, AWalkingCrowdIsStackedWithoutAllocating) {
    std::mt19937 random(7);
    constexpr int kCrowd = 200;
    std::vector<Rect> crowd;
    crowd.reserve(kCrowd);
    for (int name = 0; name < kCrowd; ++name)
        crowd.push_back({std::uniform_real_distribution(0.0f, 900.0f)(random),
                         std::uniform_real_distribution(0.0f, 190.0f)(random), 96, 29});
    std::ranges::sort(crowd, {}, &Rect::y);
    PlacedBoxes placed;
    long allocated = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const long before = allocations;
        placed.reset(0, 960 + 7 * 60, 0);
        for (const Rect& name : crowd) {
            Rect box = name.translated({7.0f * static_cast<float>(frame), 0});
            box.y += placed.liftClear(box);
            placed.add(box);
        }
        if (frame >= 3)
            allocated += allocations - before;
    }
    EXPECT_EQ(allocated, 0);
}

} // namespace
