/*
 * Checks the track sub-commands that ScreenObject and TrackedItem understand. Five tracks (pos,
 * scall, alpha, color and image) each take a set word and _start, _alloc, _add and _wait forms.
 * Queued keys advance one step per Update, and Update keeps returning true while any track still
 * moves or waits. LookOf takes a snapshot of an object's visible state so each case can be
 * compared field by field with ExpectLook.
 */
#include "tracks/tracked.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_test_support.h"
#include "objects/polygon_object.h"
#include "objects/screen_object.h"
#include "tracks/tracked_item.h"

namespace Pirrelt {
namespace {

using pirrelt_test::RunBlock;

// One snapshot of a tracked object: position, scale, alpha, the colour as GetColor returns it, and
// image number.
struct Look {
    float x, y;
    float scale_x, scale_y;
    int alpha;
    std::uint32_t color;
    int image;
};

Look LookOf(ObjectBase& object) {
    const Vector2 pos = object.GetPos();
    const Vector2 scale = object.GetScale();
    return {pos.x, pos.y, scale.x, scale.y, object.GetAlpha(), object.GetColor(), object.GetImage()};
}

void ExpectLook(const Look& actual, const Look& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.scale_x, expected.scale_x);
    EXPECT_FLOAT_EQ(actual.scale_y, expected.scale_y);
    EXPECT_EQ(actual.alpha, expected.alpha);
    EXPECT_EQ(actual.color, expected.color);
    EXPECT_EQ(actual.image, expected.image);
}

// The look of a freshly made ScreenObject, used as the baseline in the cases.
constexpr Look kStart{0, 0, 1, 1, 255, 0xFFFFFF, 0};

TEST(TrackedTest, SubCommandsSetQueueAndCutTheirValues) {
    struct Case {
        const char* block;
        int updates;
        Look expected;
    };
    // The _add words take a target and a frame count. For example, "pos_add 100 20 60" after 30 of
    // 60 updates is halfway at 50, 10, and after 61 updates it rests on the target. alpha 300
    // reads back as 44. A color of 128 goes to 0x40 per channel after 15 of 30 frames.
    const Case cases[] = {
        {"", 0, kStart},
        {"pos 10 20", 0, {10, 20, 1, 1, 255, 0xFFFFFF, 0}},
        {"pos_start 10 20", 0, {10, 20, 1, 1, 255, 0xFFFFFF, 0}},
        {"POS_ADD 100 20 60", 30, {50, 10, 1, 1, 255, 0xFFFFFF, 0}},
        {"Pos_Add 100 20 60", 61, {100, 20, 1, 1, 255, 0xFFFFFF, 0}},
        {"scall 2 0.5", 0, {0, 0, 2, 0.5f, 255, 0xFFFFFF, 0}},
        {"scall_start 3 3\nscall_add 1 5 2", 1, {0, 0, 2, 4, 255, 0xFFFFFF, 0}},
        {"alpha 128", 0, {0, 0, 1, 1, 128, 0xFFFFFF, 0}},
        {"alpha 300", 0, {0, 0, 1, 1, 44, 0xFFFFFF, 0}},
        {"alpha_add 0 3", 1, {0, 0, 1, 1, 169, 0xFFFFFF, 0}},
        // 70000 frames are cut to 4464: one step is 255/4464 of the way.
        {"alpha_add 0 70000", 1, {0, 0, 1, 1, 254, 0xFFFFFF, 0}},
        {"color 128", 0, {0, 0, 1, 1, 255, 0x808080, 0}},
        {"color_start 128\ncolor_add 0 30", 15, {0, 0, 1, 1, 255, 0x404040, 0}},
        {"image 3", 0, {0, 0, 1, 1, 255, 0xFFFFFF, 3}},
        {"image_add 10 4", 2, {0, 0, 1, 1, 255, 0xFFFFFF, 5}},
        // A missing word reads as 0: the key below has 0 frames.
        {"image_add 9", 1, {0, 0, 1, 1, 255, 0xFFFFFF, 9}},
        {"pos 5 5\npos", 0, kStart},
        {"pos 5 5\npos 7", 0, {7, 0, 1, 1, 255, 0xFFFFFF, 0}},
        {"alpha", 0, {0, 0, 1, 1, 0, 0xFFFFFF, 0}},
        // The "_alloc" words reserve nothing and read no argument.
        {"pos_alloc 9 9\nscall_alloc 9\nalpha_alloc 1\ncolor_alloc 1\nimage_alloc 5", 3, kStart},
        // Variables are read through ATOI / ATOF.
        {"pos %1 %2\nimage %3", 0, {7, -3, 1, 1, 255, 0xFFFFFF, 12}},
        // A wait holds the key that follows in the same track.
        {"pos_wait 10\npos_add 100 0 10", 10, kStart},
        {"pos_wait 10\npos_add 100 0 10", 15, {50, 0, 1, 1, 255, 0xFFFFFF, 0}},
    };
    // Variables 1 to 3 hold the values that the "pos %1 %2\nimage %3" case expects to see.
    Lorquin::Testing::PublishedTables tables;
    tables.Integer(1) = 7;
    tables.Integer(2) = -3;
    tables.Integer(3) = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        ScreenObject object;
        const std::vector<bool> handled = RunBlock(object, c.block);
        // Every line of every block must be claimed by the object.
        EXPECT_EQ(handled, std::vector<bool>(handled.size(), true));
        for (int i = 0; i < c.updates; ++i) object.Update();
        ExpectLook(LookOf(object), c.expected);
    }
}

TEST(TrackedTest, EveryTrackWordIsTakenAndOtherWordsAreLeft) {
    const char* const tracks[] = {"pos", "scall", "alpha", "color", "image"};
    const char* const suffixes[] = {"", "_start", "_alloc", "_add", "_wait"};
    int taken = 0;
    for (const char* track : tracks) {
        for (const char* suffix : suffixes) {
            const std::string word = std::string(track) + suffix;
            SCOPED_TRACE(word);
            TrackedItem item;
            EXPECT_EQ(RunBlock(item, word), std::vector<bool>{true});
            ++taken;
        }
    }
    // Five tracks times five suffixes makes 25 words, each taken by a bare TrackedItem. The near
    // misses and other objects' words below are refused.
    EXPECT_EQ(taken, 25);
    for (const char* word : {"move", "pos_", "position", "alpha_stop", "size", "load", "end"}) {
        SCOPED_TRACE(word);
        TrackedItem item;
        EXPECT_EQ(RunBlock(item, word), std::vector<bool>{false});
    }
}

TEST(TrackedTest, BaseSubCommandsComeBeforeTheTrackWords) {
    pirrelt_test::FakeHost host;
    // "load" belongs to the picture of an OBJECT, "size" to the rectangle of
    // a POLYGON; neither is a track word.
    ScreenObject object;
    // ScreenObject claims load but refuses size. PolygonObject claims size and refuses load, and
    // its size word sets GetSize.
    EXPECT_EQ(RunBlock(object, "load\nsize 1 2"), (std::vector<bool>{true, false}));
    PolygonObject polygon;
    EXPECT_EQ(RunBlock(polygon, "size 100 50\nload x.png"), (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(polygon.GetSize().x, 100.0f);
}

TEST(TrackedTest, ObjectStaysBusyWhileAnyTrackMovesOrWaits) {
    struct Case {
        const char* block;
        int busy_updates;
    };
    const Case cases[] = {
        {"", 0},
        {"pos 3 3\nalpha 9", 0},
        {"pos_add 10 10 4", 5},
        {"image_add 3 0", 1},
        {"alpha_wait 3", 3},
        {"color_wait 2\ncolor_add 0 2", 5},
        // The longest track decides.
        {"pos_add 1 1 2\nscall_add 2 2 6\nimage_add 4 1", 7},
        // A wait on an idle track, then nothing.
        {"image_wait 1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        ScreenObject object;
        RunBlock(object, c.block);
        std::vector<bool> busy;
        // A case expects busy_updates true results followed by two false ones. A pos_add over 4
        // frames is busy for 5 updates, and one over 0 frames for 1. The scall_add over 6 frames
        // outlasts the others and gives 7.
        for (int i = 0; i < c.busy_updates + 2; ++i) busy.push_back(object.Update());
        std::vector<bool> expected(static_cast<std::size_t>(c.busy_updates), true);
        expected.resize(expected.size() + 2, false);
        EXPECT_EQ(busy, expected);
    }
}

TEST(TrackedTest, AllTracksStepOnEveryUpdate) {
    // A busy pos track must not keep the later tracks from stepping.
    ScreenObject object;
    RunBlock(object, "pos_add 100 0 10\nimage_add 8 4");
    for (int i = 0; i < 2; ++i) object.Update();
    // After 2 of 10 frames x is 20, and image_add over 4 frames has already reached 4, halfway to
    // 8, so both tracks stepped on each update.
    EXPECT_FLOAT_EQ(object.GetPos().x, 20.0f);
    EXPECT_EQ(object.GetImage(), 4);
}

}  // namespace
}  // namespace Pirrelt
