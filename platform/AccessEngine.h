#pragma once
// The Access kind of database, read-only. When it opens, every user table of the .mdb file is
// copied into an in-memory SQLite database, so that ordinary SQL with named parameters runs
// on it; a statement that would change anything is refused. Numbers are copied as stored, text
// as UTF-8, and text compares without regard to ASCII case, as Access compares it.

#include "DatabaseEngine.h"

#include <memory>
#include <string>

namespace vlk {

// The message of a refused change.
std::string AccessReadOnlyMessage(const std::string& FileName);

std::unique_ptr<TDatabaseEngine> MakeAccessEngine();

}  // namespace vlk
