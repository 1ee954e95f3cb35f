#pragma once
// The Windows build's bridge between the library's UTF-8 texts and the system's UTF-16 ones,
// and the system's error numbers as reasons. Only platform/ includes it.

#include <optional>
#include <string>
#include <string_view>

namespace vlk {

// UTF-16 of a UTF-8 text; none when Text is not UTF-8 (a file name that cannot be meant).
std::optional<std::wstring> WideFromUtf8(std::string_view Text);
// UTF-8 of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view Text);
// The reason for a system error number (GetLastError): the C library's text of the matching
// errno value where there is one, so that both builds give the same reasons, else the
// system's own message.
std::string WindowsErrorReason(unsigned long Code);

}  // namespace vlk
