#pragma once
// Where the library sends a text that the original showed in a dialog. Nobody is shown it:
// the messages are kept (tests read them), and a host may install a handler of its own,
// such as the command-line caller printing them on standard error.

#include <functional>
#include <string>
#include <vector>

void ShowMessageText(const std::string& text);
// The messages sent so far, oldest first.
const std::vector<std::string>& ShownMessages();
void ClearShownMessages();
// Also hands every message to handler; an empty function removes it.
void SetMessageHandler(std::function<void(const std::string&)> handler);
