#pragma once
// The Access kind of database, read-only. When it opens, every user table of the .mdb file is
// copied into an in-memory SQLite database, so that ordinary SQL with named parameters runs
// on it; a statement that would change anything is refused. Numbers are copied as stored, text
// as UTF-8, and text compares without regard to ASCII case, as Access compares it.

#include "DatabaseEngine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vlk {

// The message of a refused change.
std::string AccessReadOnlyMessage(const std::string& FileName);

std::unique_ptr<TDatabaseEngine> MakeAccessEngine();

// Copies kept between connections. A connection that closes leaves its copy in a process-wide
// store, and the next one to open the same file name takes it instead of reading the file
// again, but only when the file still holds exactly the bytes the copy was made from: each
// open reads the file whole and compares, so no time stamp is trusted. One copy is kept, of a
// file of at most AccessSnapshotFileLimit bytes. Without the store (before start-up, and in
// tests that make none) every open reads the file.
inline constexpr std::size_t AccessSnapshotFileLimit = std::size_t{64} * 1024 * 1024;
void InitializeAccessSnapshots();
// Frees the kept copy and the store; a connection still open keeps its own copy.
void FinalizeAccessSnapshots();
// How many opens took a kept copy since the store was made.
std::uint64_t AccessSnapshotsReused();

}  // namespace vlk
