/*
 * Follows a message from ShowMessageText to where it ends up: the installed handler or, without
 * one, standard error. Either way it is also added to a bounded list that ShownMessages returns.
 * Handler and list belong to the process, so the fixture resets them around each test.
 */
#include "MessageSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlk;

namespace {

class MessageSink : public ::testing::Test {
protected:
    void SetUp() override { ClearShownMessages(); }
    void TearDown() override
    {
        // A handler may refer to locals of the test that set it, like the vector below, so it must
        // not outlive that test.
        SetMessageHandler(nullptr);
        ClearShownMessages();
    }
};

TEST_F(MessageSink, ByDefaultEachMessageIsALineOnStandardError)
{
    ::testing::internal::CaptureStderr();
    ShowMessageText("The language file is damaged.");
    ShowMessageText("Two\nlines");
    // The prefix comes once for each message, not for each line, and the list keeps the text
    // without it.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "VorqLerkSlopeW: The language file is damaged.\nVorqLerkSlopeW: Two\nlines\n");
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"The language file is damaged.", "Two\nlines"}));
}

TEST_F(MessageSink, AHandlerTakesThePlaceOfStandardErrorUntilRemoved)
{
    std::vector<std::string> handled;
    SetMessageHandler([&handled](const std::string& Text) { handled.push_back(Text); });
    ::testing::internal::CaptureStderr();
    ShowMessageText("to the host");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(handled, std::vector<std::string>{"to the host"});

    SetMessageHandler(nullptr);
    ::testing::internal::CaptureStderr();
    ShowMessageText("back on standard error");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "VorqLerkSlopeW: back on standard error\n");
    EXPECT_EQ(handled.size(), 1u);
    EXPECT_EQ(ShownMessages(), (std::vector<std::string>{"to the host", "back on standard error"}));
}

TEST_F(MessageSink, OnlyTheMostRecentMessagesAreKept)
{
    // Does nothing, which keeps the many messages off standard error.
    SetMessageHandler([](const std::string&) {});
    for (std::size_t i = 0; i < KeptMessageCount; ++i) ShowMessageText("m" + std::to_string(i));
    ASSERT_EQ(ShownMessages().size(), KeptMessageCount);
    EXPECT_EQ(ShownMessages().front(), "m0");

    for (std::size_t i = KeptMessageCount; i < 3 * KeptMessageCount + 7; ++i)
        ShowMessageText("m" + std::to_string(i));
    ASSERT_EQ(ShownMessages().size(), KeptMessageCount);
    // In all 3 * KeptMessageCount + 7 messages were sent, numbered from 0. If 100 were kept, 307
    // would be sent, and m207 to m306 would remain.
    EXPECT_EQ(ShownMessages().front(), "m" + std::to_string(2 * KeptMessageCount + 7));
    EXPECT_EQ(ShownMessages().back(), "m" + std::to_string(3 * KeptMessageCount + 6));

    ClearShownMessages();
    EXPECT_TRUE(ShownMessages().empty());
}

}  // namespace
