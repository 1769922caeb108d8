/*
 * Tests Request, through which the libraries ask the host for answers by numeric code. The answers
 * are sizes, the mouse state, the device and the keyboard, together with actions that create and
 * destroy them, begin drawing and toggle full screen. Each test gets a recording device from the
 * device maker, and the global g_Mouse is reset before and after each test because it outlives any
 * one test.
 */
#include "request.h"

#include <gtest/gtest.h>

#include <fennisk/set_request.h>
#include <fennisk/testing/recording_render_device.h>
#include <quenmoor_host/request_answers.h>

namespace Quenmoor {
namespace {

using Fennisk::Testing::RecordingRenderDevice;

class RequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDeviceMaker([this] {
            auto device = std::make_unique<RecordingRenderDevice>();
            // Keeps a raw pointer to the device as it is handed over, so tests can look at what it
            // recorded.
            recording_ = device.get();
            return std::make_unique<Fennisk::vynDevice>(std::move(device), true);
        });
        g_Mouse = MouseState{};
    }
    void TearDown() override {
        // Destroys any device made during the test before the maker, which captures this fixture,
        // is cleared.
        Request(REQUEST_DESTROY);
        SetDeviceMaker(nullptr);
        g_Mouse = MouseState{};
    }

    RecordingRenderDevice* recording_ = nullptr;
};

TEST_F(RequestTest, AnswersAndUnknownCodes) {
    // Codes with no answer, whether negative or large, give null.
    EXPECT_EQ(Request(11), nullptr);
    EXPECT_EQ(Request(-1), nullptr);
    EXPECT_EQ(Request(1000), nullptr);

    auto* width = static_cast<int*>(Request(REQUEST_WIDTH));
    auto* height = static_cast<int*>(Request(REQUEST_HEIGHT));
    ASSERT_NE(width, nullptr);
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(*width, 640);
    EXPECT_EQ(*height, 480);
    EXPECT_EQ(Request(REQUEST_MOUSE), &g_Mouse);

    EXPECT_EQ(Request(REQUEST_DEVICE), nullptr) << "no device before REQUEST_CREATE";
    EXPECT_EQ(Request(REQUEST_INPUT), nullptr);
}

TEST_F(RequestTest, CreateInstallsTheRequestFunctionThenMakesDeviceAndKeyboard) {
    // Clears the installed request function first, so the check at the end proves that
    // REQUEST_CREATE put it there.
    Fennisk::SetRequest(nullptr);
    EXPECT_EQ(Request(REQUEST_CREATE), nullptr);
    ASSERT_NE(recording_, nullptr);
    EXPECT_EQ(Request(REQUEST_DEVICE), recording_);
    EXPECT_NE(Request(REQUEST_INPUT), nullptr);
    // The libraries now reach the program's answers.
    EXPECT_EQ(AskHost<REQUEST_MOUSE>(Fennisk::InstalledRequest()), &g_Mouse);
}

TEST_F(RequestTest, DestroyForgetsBothAndASecondDestroyDoesNothing) {
    Request(REQUEST_CREATE);
    EXPECT_EQ(Request(REQUEST_DESTROY), nullptr);
    EXPECT_EQ(Request(REQUEST_DEVICE), nullptr);
    EXPECT_EQ(Request(REQUEST_INPUT), nullptr);
    // Destroying again with nothing made still returns null and leaves no device behind.
    EXPECT_EQ(Request(REQUEST_DESTROY), nullptr);
    EXPECT_EQ(Request(REQUEST_DEVICE), nullptr);
}

TEST_F(RequestTest, BeginDrawUnbindsStageZeroAndEndsTheOneFrameMouseBits) {
    Request(REQUEST_CREATE);
    auto texture = recording_->CreateTexture(4, 4, Fennisk::TEXTURE_FORMAT_A8R8G8B8);
    recording_->SetTexture(texture.get());
    g_Mouse.left = 3;
    g_Mouse.right = 1;
    g_Mouse.wheel = 6;
    g_Mouse.x = 257;

    // Beginning a frame unbinds the texture at stage 0 and ends the mouse frame. Left 3 becomes 2,
    // right 1 becomes 0, wheel 6 keeps only its Ctrl bit 4, and x is left untouched.
    EXPECT_EQ(Request(REQUEST_BEGIN_DRAW), nullptr);
    EXPECT_EQ(recording_->BoundTexture(), nullptr);
    EXPECT_EQ(g_Mouse.left, 2);
    EXPECT_EQ(g_Mouse.right, 0);
    EXPECT_EQ(g_Mouse.wheel, 4);
    EXPECT_EQ(g_Mouse.x, 257);
}

TEST_F(RequestTest, BeginDrawWithoutDeviceStillEndsTheMouseFrame) {
    g_Mouse.left = 3;
    Request(REQUEST_BEGIN_DRAW);
    EXPECT_EQ(g_Mouse.left, 2);
}

TEST_F(RequestTest, ToggleScreenFlipsTheModeAndResetsTheDevice) {
    Request(REQUEST_CREATE);
    Request(REQUEST_TOGGLE_SCREEN);
    EXPECT_FALSE(g_Device->windowed);
    Request(REQUEST_TOGGLE_SCREEN);
    EXPECT_TRUE(g_Device->windowed);
    // Each toggle resets the device with the new windowed flag: first false, then true.
    EXPECT_EQ(recording_->resets, (std::vector<bool>{false, true}));
}

TEST_F(RequestTest, ToggleScreenWithoutDeviceDoesNothing) {
    // Without a device the toggle returns null and creates no device.
    EXPECT_EQ(Request(REQUEST_TOGGLE_SCREEN), nullptr);
    EXPECT_EQ(Request(REQUEST_DEVICE), nullptr);
}

}  // namespace
}  // namespace Quenmoor
