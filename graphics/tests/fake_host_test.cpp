/*
 * Pins down FakeHost's behaviour: each object code returns its own field, commands are logged in
 * order, and the one shared request function follows the last host to ask for it. AskHost reads
 * the answers as typed values, and it also answers null through a null request function.
 */
#include <fennisk/testing/fake_host.h>

#include <gtest/gtest.h>

#include <fennisk/testing/recording_render_device.h>
#include <quenmoor_host/request_answers.h>

namespace Fennisk::Testing {
namespace {

// The fake host stands in for the player in every test that draws; a wrong
// answer there would let the code under test pass against the wrong object.
TEST(FakeHostTest, AnswersEachCodeWithItsOwnField) {
    RecordingRenderDevice device;
    FakeHost host;
    host.render_device = &device;
    // Any distinct non-null pointer serves to tell the window answer apart; the host's own address
    // is used.
    host.window = &host;
    host.width = 320;
    RequestProc request = host.RequestFunction();

    EXPECT_EQ(AskHost<REQUEST_DEVICE>(request), &device);
    EXPECT_EQ(AskHost<REQUEST_INPUT>(request), nullptr);
    EXPECT_EQ(AskHost<REQUEST_WINDOW>(request), &host);
    EXPECT_EQ(*AskHost<REQUEST_WIDTH>(request), 320);
    // Height was left at its default of 480.
    EXPECT_EQ(*AskHost<REQUEST_HEIGHT>(request), 480);
    EXPECT_EQ(AskHost<REQUEST_MOUSE>(request), &host.mouse);
    EXPECT_EQ(request(11), nullptr);
    EXPECT_EQ(request(-1), nullptr);
    EXPECT_TRUE(host.commands.empty()) << "questions are not commands";
}

TEST(FakeHostTest, RecordsTheCommandsInOrder) {
    FakeHost host;
    RequestProc request = host.RequestFunction();
    for (int code :
         {REQUEST_CREATE, REQUEST_BEGIN_DRAW, REQUEST_TOGGLE_SCREEN, REQUEST_BEGIN_DRAW, REQUEST_DESTROY}) {
        EXPECT_EQ(request(code), nullptr);
    }
    EXPECT_EQ(host.commands,
              (std::vector<RequestCode>{REQUEST_CREATE, REQUEST_BEGIN_DRAW, REQUEST_TOGGLE_SCREEN,
                                        REQUEST_BEGIN_DRAW, REQUEST_DESTROY}));
    EXPECT_EQ(host.CommandCount(REQUEST_BEGIN_DRAW), 2);
    EXPECT_EQ(host.CommandCount(REQUEST_TOGGLE_SCREEN), 1);
}

TEST(FakeHostTest, TheRequestFunctionServesTheLastHostThatAskedAndNoneOnceItIsGone) {
    FakeHost first;
    first.width = 1;
    RequestProc request = first.RequestFunction();
    {
        FakeHost second;
        second.width = 2;
        // Asking again returns the same function; only the served host changes, so request now
        // reads second's width.
        EXPECT_EQ(second.RequestFunction(), request);
        EXPECT_EQ(*AskHost<REQUEST_WIDTH>(request), 2);
    }
    EXPECT_EQ(AskHost<REQUEST_WIDTH>(request), nullptr) << "a destroyed host leaves no dangling answers";
    // After second is gone, first must ask again to be served.
    EXPECT_EQ(first.RequestFunction(), request);
    EXPECT_EQ(*AskHost<REQUEST_WIDTH>(request), 1);

    // A copy answers like its original but is not served until it asks.
    FakeHost copy = first;
    copy.width = 3;
    EXPECT_EQ(*AskHost<REQUEST_WIDTH>(request), 1);
}

TEST(FakeHostTest, NoRequestFunctionMeansNoAnswer) {
    EXPECT_EQ(AskHost<REQUEST_DEVICE>(nullptr), nullptr);
    EXPECT_EQ(AskHost<REQUEST_MOUSE>(nullptr), nullptr);
}

}  // namespace
}  // namespace Fennisk::Testing
