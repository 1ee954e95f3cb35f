#pragma once
// Whole files as bytes, with the operating system's reason when that fails.

#include <cstddef>
#include <string>
#include <string_view>

namespace vlk {

// Reads the file's bytes as they are into content. False, with the operating system's reason
// ("No such file or directory"), when it cannot be opened or read.
bool ReadWholeFile(const std::string& FileName, std::string& Content, std::string& Reason);
// The same for a file of at most Limit bytes; a larger one (or a device without end) answers
// false with the reason "File too large", Content unchanged.
bool ReadWholeFile(const std::string& FileName, std::size_t Limit, std::string& Content, std::string& Reason);

// Creates or overwrites the file with exactly these bytes. A short write, a full disk or a
// failing close answers false with the reason; it is never reported as success.
bool WriteWholeFile(const std::string& FileName, std::string_view Content, std::string& Reason);

}  // namespace vlk
