/*
 * Checks how a FrameRecording of clears and textured fans decides whether two frames give the same
 * picture and, if not, which pixel rectangle changed. Frame and Quads build recordings the way a
 * renderer would, with a clear first and then four-vertex fans, and each test compares a new
 * recording against an earlier one. Any change in vertices, fan state or clears must break
 * sameness. ChangedAreaSince must bound the old and new places of what changed, or return no value
 * when nothing can bound it.
 */
#include "src/frame_recording.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

namespace Fennisk {
namespace {

// A 10 x 10 quad as a fan that starts at the bottom-left corner and goes round to the
// bottom-right. Every corner has the same diffuse, and the last two values run 0 to 1 with the
// corners.
const QuadVertex kQuad[4] = {{0, 10, 0, 1, 0xFFFFFFFFu, 0, 1},
                             {0, 0, 0, 1, 0xFFFFFFFFu, 0, 0},
                             {10, 0, 0, 1, 0xFFFFFFFFu, 1, 0},
                             {10, 10, 0, 1, 0xFFFFFFFFu, 1, 1}};

// One frame holding a single fan of `quad` with no texture object. The clear goes in first unless
// clear_first is false.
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
    // Only the top byte of one corner's colour differs, which is still enough.
    recoloured[0].diffuse = 0xFEFFFFFFu;

    FanState other_texture = base;
    other_texture.texture_serial = 8;
    FanState new_contents = base;
    // The texture serial is the same but the version is new, so an equal handle does not mean an
    // equal picture once the contents were uploaded again.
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

    // The draws are identical with one more clear after them, so the command count alone has to
    // tell the frames apart.
    FrameRecording two_clears = Frame(base, kQuad);
    two_clears.AddClear(0xFF000000u);
    EXPECT_FALSE(two_clears.SamePictureAs(previous)) << "a command more";
}

TEST(FrameRecordingTest, AFrameThatDoesNotClearFirstDrawsOverTheOldPicture) {
    const FanState state{};
    // Without a clear, a frame draws over whatever was there before, so even two identical
    // recordings are not the same picture.
    EXPECT_FALSE(Frame(state, kQuad, false).SamePictureAs(Frame(state, kQuad, false)));
}

// A frame of 10 x 10 quads at the given top-left corners, behind one clear.
FrameRecording Quads(std::initializer_list<std::pair<float, float>> corners,
                     std::uint32_t clear = 0xFF000000u) {
    FrameRecording frame;
    frame.AddClear(clear);
    for (const auto& [x, y] : corners) {
        const QuadVertex quad[4] = {{x, y + 10, 0, 1, 0xFFFFFFFFu, 0, 1},
                                    {x, y, 0, 1, 0xFFFFFFFFu, 0, 0},
                                    {x + 10, y, 0, 1, 0xFFFFFFFFu, 1, 0},
                                    {x + 10, y + 10, 0, 1, 0xFFFFFFFFu, 1, 1}};
        frame.AddFan(FanState{}, nullptr, quad, 4);
    }
    return frame;
}

TEST(FrameRecordingTest, TheChangedAreaHoldsTheOldAndNewPlacesOfWhatChangedAndNothingElse) {
    const FrameRecording previous = Quads({{0, 0}, {100, 100}, {200, 200}});
    // Worked example: at 100 the middle quad covers 99..111 on each axis, and at 105 it covers
    // 104..116 across, so the change is the union 99, 99, 116, 111. At y 100.5 it covers
    // 99.5..111.5, which rounds outward to 99..112. An inserted or removed quad reports only
    // itself, not the quads after it whose list positions shifted.
    const struct {
        const char* what;
        FrameRecording frame;
        PixelRect changed;  // a quad covers its extent and one pixel more all round
    } cases[] = {
        {"nothing changed", Quads({{0, 0}, {100, 100}, {200, 200}}), PixelRect{}},
        {"the middle quad moved", Quads({{0, 0}, {105, 100}, {200, 200}}), PixelRect{99, 99, 116, 111}},
        {"moved by part of a pixel", Quads({{0, 0}, {100, 100.5f}, {200, 200}}), PixelRect{99, 99, 111, 112}},
        {"two quads moved: the rectangle round both", Quads({{1, 0}, {100, 100}, {201, 200}}),
         PixelRect{-1, -1, 212, 211}},
        {"a quad added in the middle", Quads({{0, 0}, {100, 100}, {50, 50}, {200, 200}}),
         PixelRect{49, 49, 61, 61}},
        {"the last quad gone", Quads({{0, 0}, {100, 100}}), PixelRect{199, 199, 211, 211}},
        {"the first quad gone", Quads({{100, 100}, {200, 200}}), PixelRect{-1, -1, 11, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<PixelRect> changed = c.frame.ChangedAreaSince(previous);
        // Every case here can be bounded, so a value must come back, even the default rectangle
        // when nothing changed.
        ASSERT_TRUE(changed.has_value());
        EXPECT_EQ(*changed, c.changed);
    }
}

TEST(FrameRecordingTest, AChangeThatCannotBeBoundedMeansTheWholePicture) {
    const FrameRecording previous = Quads({{0, 0}, {100, 100}});
    FrameRecording cleared_twice = Quads({{0, 0}, {100, 100}});
    cleared_twice.AddClear(0xFF000000u);
    FrameRecording unbounded = Quads({{0, 0}});
    const QuadVertex far[4] = {{0, 0, 0, 1, 0xFFFFFFFFu, 0, 0},
                               {std::numeric_limits<float>::infinity(), 0, 0, 1, 0xFFFFFFFFu, 0, 0},
                               {0, 5, 0, 1, 0xFFFFFFFFu, 0, 0},
                               {0, 0, 0, 1, 0xFFFFFFFFu, 0, 0}};
    unbounded.AddFan(FanState{}, nullptr, far, 4);
    const struct {
        const char* what;
        FrameRecording frame;
    } cases[] = {
        {"another clear colour", Quads({{0, 0}, {100, 100}}, 0xFF0000FFu)},
        {"a second clear", cleared_twice},
        {"a fan without finite bounds", unbounded},
        {"no clear first", Frame(FanState{}, kQuad, false)},
    };
    // None of these can be bounded. A new clear colour or an extra clear touches every pixel, an
    // infinite coordinate has no extent, and a frame without a clear builds on a picture it cannot
    // know.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.frame.ChangedAreaSince(previous).has_value());
    }
}

}  // namespace
}  // namespace Fennisk
