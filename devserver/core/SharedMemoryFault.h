// SQLite keeps the index of the world's journal in a shared memory file that it maps into memory. When the system
// stops taking writes to it (a file made immutable, say), a write into a page of it is a bus error, raised in the
// middle of whatever SQLite was doing, on the step or on the journal's copying thread. Nothing can go on soundly from
// there: the thread stopped inside SQLite, with its locks taken and its structures half changed, and jumping out
// would leave them so. What can be done is to say what happened and end. That loses nothing that a player was
// answered, since an answer goes out only once its change is committed, and SQLite takes back at the next start the
// one transaction that was not.
#pragma once

#include <filesystem>

namespace devserver {

// From now on, a bus error in a mapping of that world's shared memory file ends the process with a line on the
// standard error stream that says so; any other bus error ends it as before. False when the file is not there, as for
// a world that is not kept. For a program to call once, as it owns the signal: the last world given is the one told of.
bool sayWhenSharedMemoryFails(const std::filesystem::path& worldFile);

} // namespace devserver
