/*
 * Exercises the request table that answers library queries from a HostState chosen with
 * AnswerRequestsFrom. AnswerRequest gives a pointer for known queries, and nullptr for unknown
 * codes and for commands. REQUEST_CREATE builds the device through host_.device_maker together
 * with the input, and REQUEST_DESTROY drops both. REQUEST_BEGIN_DRAW and REQUEST_TOGGLE_SCREEN act
 * on the served state. With no state served, every answer is nullptr.
 */
#include "host_requests.h"

#include <gtest/gtest.h>

#include <fennisk/set_request.h>
#include <fennisk/testing/recording_render_device.h>
#include <quenmoor_host/request_answers.h>

#include "host_state.h"

namespace Quenmoor {
namespace {

using Fennisk::Testing::RecordingRenderDevice;

class HostRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The maker keeps a raw pointer to the recording device before the wrapper takes
        // ownership, so tests can inspect the calls made on it; recording_ stays null until
        // REQUEST_CREATE runs.
        host_.device_maker = [this] {
            auto device = std::make_unique<RecordingRenderDevice>();
            recording_ = device.get();
            return std::make_unique<Fennisk::vynDevice>(std::move(device), true);
        };
        AnswerRequestsFrom(&host_);
    }
    void TearDown() override {
        // Destroy must run while host_ is still served, since commands reach no state once it is
        // withdrawn; detaching afterwards leaves the next test starting unserved.
        AnswerRequest(REQUEST_DESTROY);
        AnswerRequestsFrom(nullptr);
    }

    HostState host_;
    RecordingRenderDevice* recording_ = nullptr;
};

TEST_F(HostRequestsTest, AnswersAndUnknownCodes) {
    EXPECT_EQ(AnswerRequest(11), nullptr);
    EXPECT_EQ(AnswerRequest(-1), nullptr);
    EXPECT_EQ(AnswerRequest(1000), nullptr);

    auto* width = AskHost<REQUEST_WIDTH>(&AnswerRequest);
    auto* height = AskHost<REQUEST_HEIGHT>(&AnswerRequest);
    ASSERT_NE(width, nullptr);
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(*width, 640);
    EXPECT_EQ(*height, 480);
    EXPECT_EQ(AnswerRequest(REQUEST_MOUSE), &host_.mouse);

    EXPECT_EQ(AnswerRequest(REQUEST_DEVICE), nullptr) << "no device before REQUEST_CREATE";
    EXPECT_EQ(AnswerRequest(REQUEST_INPUT), nullptr);
}

TEST_F(HostRequestsTest, CreateInstallsTheRequestFunctionThenMakesDeviceAndKeyboard) {
    // Clearing the installed request first lets the last check prove that REQUEST_CREATE installed
    // it.
    Fennisk::SetRequest(nullptr);
    EXPECT_EQ(AnswerRequest(REQUEST_CREATE), nullptr);
    ASSERT_NE(recording_, nullptr);
    EXPECT_EQ(AnswerRequest(REQUEST_DEVICE), recording_);
    EXPECT_NE(AnswerRequest(REQUEST_INPUT), nullptr);
    // The libraries now reach the program's answers.
    EXPECT_EQ(AskHost<REQUEST_MOUSE>(Fennisk::InstalledRequest()), &host_.mouse);
}

TEST_F(HostRequestsTest, DestroyForgetsBothAndASecondDestroyDoesNothing) {
    AnswerRequest(REQUEST_CREATE);
    EXPECT_EQ(AnswerRequest(REQUEST_DESTROY), nullptr);
    EXPECT_EQ(AnswerRequest(REQUEST_DEVICE), nullptr);
    EXPECT_EQ(AnswerRequest(REQUEST_INPUT), nullptr);
    EXPECT_EQ(AnswerRequest(REQUEST_DESTROY), nullptr);
    EXPECT_EQ(AnswerRequest(REQUEST_DEVICE), nullptr);
}

TEST_F(HostRequestsTest, BeginDrawUnbindsStageZeroAndEndsTheOneFrameMouseBits) {
    AnswerRequest(REQUEST_CREATE);
    auto texture = recording_->CreateTexture(4, 4, Fennisk::TEXTURE_FORMAT_A8R8G8B8);
    recording_->SetTexture(texture.get());
    host_.mouse.left = 3;
    host_.mouse.right = 1;
    host_.mouse.wheel = 6;
    host_.mouse.x = 257;

    EXPECT_EQ(AnswerRequest(REQUEST_BEGIN_DRAW), nullptr);
    EXPECT_EQ(recording_->BoundTexture(), nullptr);
    // The expected values clear the low bit of left (3 to 2) and right (1 to 0) and the 2 bit of
    // the wheel (6 to 4), while the position x stays as it was.
    EXPECT_EQ(host_.mouse.left, 2);
    EXPECT_EQ(host_.mouse.right, 0);
    EXPECT_EQ(host_.mouse.wheel, 4);
    EXPECT_EQ(host_.mouse.x, 257);
}

TEST_F(HostRequestsTest, BeginDrawWithoutDeviceStillEndsTheMouseFrame) {
    host_.mouse.left = 3;
    AnswerRequest(REQUEST_BEGIN_DRAW);
    EXPECT_EQ(host_.mouse.left, 2);
}

TEST_F(HostRequestsTest, ToggleScreenFlipsTheModeAndResetsTheDevice) {
    AnswerRequest(REQUEST_CREATE);
    AnswerRequest(REQUEST_TOGGLE_SCREEN);
    EXPECT_FALSE(host_.device->windowed);
    AnswerRequest(REQUEST_TOGGLE_SCREEN);
    EXPECT_TRUE(host_.device->windowed);
    // Each toggle resets the device with the new mode, first not windowed (false), then windowed
    // again (true).
    EXPECT_EQ(recording_->resets, (std::vector<bool>{false, true}));
}

TEST_F(HostRequestsTest, ToggleScreenWithoutDeviceDoesNothing) {
    EXPECT_EQ(AnswerRequest(REQUEST_TOGGLE_SCREEN), nullptr);
    EXPECT_EQ(AnswerRequest(REQUEST_DEVICE), nullptr);
}

// Once the program has let go of its state (or before it holds one), the
// libraries still asking get nothing, and commands reach no state.
TEST_F(HostRequestsTest, WithoutAServedStateEveryAnswerIsNullAndCommandsDoNothing) {
    AnswerRequest(REQUEST_CREATE);
    AnswerRequestsFrom(nullptr);
    // The range from REQUEST_DEVICE through REQUEST_TOGGLE_SCREEN takes in the destroy and
    // screen-switch commands as well as the queries.
    for (int code = REQUEST_DEVICE; code <= REQUEST_TOGGLE_SCREEN; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(AnswerRequest(code), nullptr);
    }
    EXPECT_NE(host_.device, nullptr) << "the destroy reached no state";
    EXPECT_NE(host_.input, nullptr);
    EXPECT_TRUE(host_.device->windowed) << "the screen switch reached no state";
    // Serving host_ again lets TearDown's destroy release the device made at the start.
    AnswerRequestsFrom(&host_);
}

}  // namespace
}  // namespace Quenmoor
