#include "src/frame_recording.h"

#include <gtest/gtest.h>

namespace Fennisk {
namespace {

const QuadVertex kQuad[4] = {{0, 10, 0, 1, 0xFFFFFFFFu, 0, 1},
                             {0, 0, 0, 1, 0xFFFFFFFFu, 0, 0},
                             {10, 0, 0, 1, 0xFFFFFFFFu, 1, 0},
                             {10, 10, 0, 1, 0xFFFFFFFFu, 1, 1}};

FrameRecording Frame(const FanState& state, const QuadVertex* quad, bool clear_first = true) {
    FrameRecording frame;
    if (clear_first) frame.AddClear(0xFF000000u);
    frame.AddFan(state, nullptr, quad, 4);
    return frame;
}

TEST(FrameRecordingTest, EqualFramesHaveTheSamePicture) {
    const FanState state{7, 1, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, true};
    EXPECT_TRUE(Frame(state, kQuad).SamePictureAs(Frame(state, kQuad)));
}

TEST(FrameRecordingTest, AnyDifferenceInDrawsStateOrTextureContentsCounts) {
    const FanState base{7, 1, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, true};
    QuadVertex moved[4];
    std::copy(kQuad, kQuad + 4, moved);
    moved[2].x = 11;
    QuadVertex recoloured[4];
    std::copy(kQuad, kQuad + 4, recoloured);
    recoloured[0].diffuse = 0xFEFFFFFFu;

    FanState other_texture = base;
    other_texture.texture_serial = 8;
    FanState new_contents = base;
    new_contents.texture_version = 2;
    FanState added = base;
    added.destination = BlendFactor::One;
    FanState unfiltered = base;
    unfiltered.sprite = false;

    const FrameRecording previous = Frame(base, kQuad);
    const struct {
        const char* what;
        FrameRecording frame;
    } cases[] = {
        {"a vertex moved", Frame(base, moved)},
        {"a colour changed", Frame(base, recoloured)},
        {"another texture", Frame(other_texture, kQuad)},
        {"the texture re-uploaded", Frame(new_contents, kQuad)},
        {"other blend factors", Frame(added, kQuad)},
        {"outside the sprite bracket", Frame(unfiltered, kQuad)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.frame.SamePictureAs(previous));
    }

    FrameRecording two_clears = Frame(base, kQuad);
    two_clears.AddClear(0xFF000000u);
    EXPECT_FALSE(two_clears.SamePictureAs(previous)) << "a command more";
}

TEST(FrameRecordingTest, AFrameThatDoesNotClearFirstDrawsOverTheOldPicture) {
    const FanState state{};
    EXPECT_FALSE(Frame(state, kQuad, false).SamePictureAs(Frame(state, kQuad, false)));
}

}  // namespace
}  // namespace Fennisk
