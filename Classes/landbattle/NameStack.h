// Keeps the names over the heads of the land readable. Names that would be drawn into each other are stacked, the
// lower one keeping its place over its head, and a floating number that would start on a name starts above it, so
// that it crosses a name only as it rises.
#pragma once

namespace engine {
class Node;
}

namespace NameStack {

// Once a frame, after the entities have moved. Lifts only, and lets each name down again once it is clear.
void arrange();
// For a label that has just been put into the land: it is raised, if need be, until it meets no name.
void keepClear(engine::Node& label);

} // namespace NameStack
