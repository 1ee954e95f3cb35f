/*
 * Records each message in one process-wide list, then passes it to the installed handler, or to
 * standard error when there is none.
 */
#include "MessageSink.h"

#include <cstdio>

namespace vlk {

namespace {

struct TSink {
    std::vector<std::string> Messages;
    std::function<void(const std::string&)> Handler;
};

TSink& Sink()
{
    static TSink sink;
    return sink;
}

void WriteOnStandardError(const std::string& Text)
{
    // One write for the whole line, so that lines of other writers do not cut into it.
    std::string line = "VorqLerkSlopeW: ";
    line += Text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void ShowMessageText(const std::string& Text)
{
    TSink& sink = Sink();
    // Makes room before adding: with 100 messages kept, all but the last 99 go, so one is erased
    // and the push brings the count back to 100.
    if (sink.Messages.size() >= KeptMessageCount)
        sink.Messages.erase(sink.Messages.begin(), sink.Messages.end() - (KeptMessageCount - 1));
    sink.Messages.push_back(Text);
    if (sink.Handler)
        sink.Handler(Text);
    else
        WriteOnStandardError(Text);
}

// This is the live list, not a copy: later messages and clearing change it.
const std::vector<std::string>& ShownMessages() { return Sink().Messages; }

void ClearShownMessages() { Sink().Messages.clear(); }

void SetMessageHandler(std::function<void(const std::string&)> Handler)
{
    Sink().Handler = std::move(Handler);
}

}  // namespace vlk
