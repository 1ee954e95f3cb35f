#pragma once
// Where the library sends a text that the original showed in a dialog. By default each message
// is written on standard error, one line per message, so that a user can see what went wrong
// (a damaged language file, for one); a host may send them elsewhere instead. The most recent
// messages are kept as well, a bounded number of them, so that tests can read what was sent.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vlk {

// How many of the most recent messages are kept.
inline constexpr std::size_t KeptMessageCount = 100;

void ShowMessageText(const std::string& Text);
// The last KeptMessageCount messages sent, oldest first.
const std::vector<std::string>& ShownMessages();
void ClearShownMessages();
// Hands every later message to handler in place of standard error; an empty function puts
// standard error back.
void SetMessageHandler(std::function<void(const std::string&)> Handler);

}  // namespace vlk
