#pragma once
// Whole files as bytes, with the operating system's reason when that fails.

#include <cstddef>
#include <string>
#include <string_view>

namespace vlk {

// Reads the file's bytes as they are into content. False, with the operating system's reason
// ("No such file or directory"), when it cannot be opened or read.
bool ReadWholeFile(const std::string& fileName, std::string& content, std::string& reason);
// The same for a file of at most limit bytes; a larger one (or a device without end) answers
// false with the reason "File too large", content unchanged.
bool ReadWholeFile(const std::string& fileName, std::size_t limit, std::string& content, std::string& reason);

// Creates or overwrites the file with exactly these bytes. A short write, a full disk or a
// failing close answers false with the reason; it is never reported as success.
bool WriteWholeFile(const std::string& fileName, std::string_view content, std::string& reason);

}  // namespace vlk
