#include "MessageSink.h"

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

}  // namespace

void ShowMessageText(const std::string& text)
{
    TSink& sink = Sink();
    sink.Messages.push_back(text);
    if (sink.Handler) sink.Handler(text);
}

const std::vector<std::string>& ShownMessages() { return Sink().Messages; }

void ClearShownMessages() { Sink().Messages.clear(); }

void SetMessageHandler(std::function<void(const std::string&)> handler) { Sink().Handler = std::move(handler); }
