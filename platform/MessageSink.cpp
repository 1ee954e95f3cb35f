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

void WriteOnStandardError(const std::string& text)
{
    // One write for the whole line, so that lines of other writers do not cut into it.
    std::string line = "VorqLerkSlopeW: ";
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void ShowMessageText(const std::string& text)
{
    TSink& sink = Sink();
    if (sink.Messages.size() >= KeptMessageCount)
        sink.Messages.erase(sink.Messages.begin(), sink.Messages.end() - (KeptMessageCount - 1));
    sink.Messages.push_back(text);
    if (sink.Handler)
        sink.Handler(text);
    else
        WriteOnStandardError(text);
}

const std::vector<std::string>& ShownMessages() { return Sink().Messages; }

void ClearShownMessages() { Sink().Messages.clear(); }

void SetMessageHandler(std::function<void(const std::string&)> handler)
{
    Sink().Handler = std::move(handler);
}

}  // namespace vlk
