// Small games run through the built player: OBJECT and POLYGON as a script
// author sees them, checked by the pixels of screenshots.

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fennisk/testing/bmp_file.h>
#include <lorquin/pack_writer.h>

#include "game_test.h"

namespace EndToEnd {
namespace {

using Fennisk::Testing::MakeBmp;
using Fennisk::Testing::MakeBmpFrom;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

class ObjectGamesTest : public GameTest {};

TEST_F(ObjectGamesTest, ObjectDrawsCellsWithTheColourKeyAndScalesAboutTheCentre) {
    // Two 32 x 32 cells: cell 0 red with a pure green (colour key) square in
    // its middle, cell 1 blue.
    folder.Write("image/cells.bmp", MakeBmpFrom(64, 32, [](int x, int y) -> std::uint32_t {
                     if (x >= 32) return kBlue;
                     return x >= 12 && x < 20 && y >= 12 && y < 20 ? 0x00FF00 : kRed;
                 }));
    WriteScript("LIB Pirrelt.dll\n"
                "POLYGON back\nback\n color 96\nend\n"
                "OBJECT keyed\nkeyed cells.bmp 32 32\nkeyed\n pos 100 100\nend\n"
                "OBJECT scaled\nscaled cells.bmp 32 32\nscaled\n image 1\n pos 300 100\n scall 2 2\nend\n"
                "OBJECT whole\nwhole cells.bmp\nwhole\n pos 100 300\nend\n");
    const RunResult result = Run(3, {2});
    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    const std::uint32_t back = Grey(96);
    ExpectPixels(2, {
                        // Cell 0 at (100, 100); its keyed middle shows the background.
                        {101, 101, kRed},
                        {130, 130, kRed},
                        {116, 116, back},
                        {133, 116, back},
                        // Cell 1 doubled about its centre (316, 116): 284..348.
                        {286, 86, kBlue},
                        {345, 145, kBlue},
                        {316, 116, kBlue},
                        {281, 116, back},
                        {316, 151, back},
                        // Without a cell size the whole picture is one cell.
                        {101, 301, kRed},
                        {162, 330, kBlue},
                        {166, 316, back},
                    });
}

TEST_F(ObjectGamesTest, PolygonFadesInOverItsFramesWithItsGreyLevel) {
    WriteScript(
        "LIB Pirrelt.dll\n"
        "POLYGON fade\nfade\n size 200 100\n pos 50 50\n alpha 0\n color 200\n alpha_add 255 10\nend\n");
    const RunResult result = Run(20, {1, 5, 10, 11, 20});
    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    // One update per frame before it is drawn: frame k shows alpha
    // 255 * k / 10 (truncated) of grey 200 over black.
    struct Step {
        int frame;
        int alpha;
    };
    for (const Step& step : {Step{1, 25}, Step{5, 127}, Step{10, 255}, Step{11, 255}, Step{20, 255}}) {
        const std::uint32_t level = Grey(200 * step.alpha / 255);
        ExpectPixels(step.frame, {{51, 51, level},
                                  {248, 148, level},
                                  {150, 100, level},
                                  {49, 100, 0},
                                  {251, 100, 0},
                                  {150, 151, 0}});
    }
}

TEST_F(ObjectGamesTest, ObjectsAreDrawnInPriorityOrder) {
    folder.Write("image/red.bmp", MakeBmp(100, 100, kRed));
    folder.Write("image/blue.bmp", MakeBmp(100, 100, kBlue));
    // The full-screen background comes first but has the lowest priority;
    // red has the highest, so it covers blue although blue came later.
    WriteScript("LIB Pirrelt.dll\n"
                "POLYGON back\nback\n color 64\n priority -1\nend\n"
                "OBJECT red\nred red.bmp\nred\n pos 100 100\n priority 1\nend\n"
                "OBJECT blue\nblue blue.bmp\nblue\n pos 150 150\nend\n");
    const RunResult result = Run(2, {2});
    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    ExpectPixels(2, {{120, 120, kRed},
                     {170, 170, kRed},
                     {198, 198, kRed},
                     {230, 230, kBlue},
                     {210, 160, kBlue},
                     {50, 50, Grey(64)},
                     {300, 300, Grey(64)}});
}

TEST_F(ObjectGamesTest, ImagesComeFromThePackArchiveAfterPackfile) {
    // The same name in the folder (blue) and in the archive (red).
    folder.Write("image/pic.bmp", MakeBmp(40, 40, kBlue));
    folder.Write("packed/pic.bmp", MakeBmp(40, 40, kRed));
    ASSERT_TRUE(Lorquin::WritePackFile((folder.Path() + "/data.vyn").c_str(),
                                       (folder.Path() + "/packed").c_str(), 0));
    WriteScript("LIB Pirrelt.dll\n"
                "OBJECT before\nbefore pic.bmp\n"
                // The first word after PACKFILE names nothing; the archives follow.
                "PACKFILE archives data.vyn\n"
                "OBJECT after\nafter pic.bmp\nafter\n pos 200 0\nend\n");
    const RunResult result = Run(2, {2});
    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    ExpectPixels(2, {{20, 20, kBlue}, {220, 20, kRed}, {100, 20, 0}});
}

// Archives hold no descriptor between lookups: a game may add any number of
// them and still draw from the last and write its screenshot, with few
// descriptors allowed.
TEST_F(ObjectGamesTest, ManyArchivesUnderALowDescriptorLimitStillServeAndScreenshotsAreWritten) {
    folder.Write("filler/note.txt", "filler");
    ASSERT_TRUE(Lorquin::WritePackFile((folder.Path() + "/a000.vyn").c_str(),
                                       (folder.Path() + "/filler").c_str(), 0));
    // 300 copies: distinct files, so none of them is taken for another.
    for (int i = 1; i < 300; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "/a%03d.vyn", i);
        std::filesystem::copy_file(folder.Path() + "/a000.vyn", folder.Path() + name);
    }
    folder.Write("packed/pic.bmp", MakeBmp(40, 40, kRed));
    ASSERT_TRUE(
        Lorquin::WritePackFile((folder.Path() + "/z.vyn").c_str(), (folder.Path() + "/packed").c_str(), 0));
    WriteScript("LIB Pirrelt.dll\nPACKAUTO\nOBJECT pic\npic pic.bmp\npic\n pos 100 100\nend\n");

    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    struct rlimit low = saved;
    low.rlim_cur = 256;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    const RunResult result = Run(2, {2});
    setrlimit(RLIMIT_NOFILE, &saved);

    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    EXPECT_EQ(result.error_output, "");
    ExpectPixels(2, {{120, 120, kRed}, {50, 50, 0}});
}

TEST_F(ObjectGamesTest, WaitHoldsWhileObjectsMoveAndResumesOnAClick) {
    folder.Write("image/red.bmp", MakeBmp(20, 20, kRed));
    // An invisible button in the bottom right corner resumes the script;
    // what follows "wait" shows a white square.
    WriteScript("LIB Pirrelt.dll\n"
                "OBJECT mover\nmover red.bmp\nmover\n pos_add 300 0 30\nend\n"
                "BUTTON go\ngo\n size 100 100\n pos 500 350\n alpha 0\n link *after\nend\n"
                "wait\n"
                "*after\n"
                "POLYGON shown\nshown\n size 50 50\n pos 50 300\nend\n");
    // The cursor crosses the button while the red square still moves (no
    // resume: something is busy), leaves it, and comes back with a click
    // after the move ended.
    const RunResult result = Run(45, {20, 35, 45},
                                 "10 mouse move 550 400\n"
                                 "12 mouse move 10 10\n"
                                 "40 mouse move 550 400\n"
                                 "40 mouse down left\n"
                                 "41 mouse up left\n");
    ASSERT_EQ(result.exit_status, 0) << result.error_output;
    // Frame 20: two thirds of the way (x 200); nothing after the wait yet.
    ExpectPixels(20, {{210, 10, kRed}, {5, 5, 0}, {75, 325, 0}, {550, 400, 0}});
    // Frame 35: the move is over, still waiting.
    ExpectPixels(35, {{310, 10, kRed}, {210, 10, 0}, {75, 325, 0}});
    // Frame 45: the script went on.
    ExpectPixels(45, {{310, 10, kRed}, {75, 325, 0xFFFFFF}, {550, 400, 0}});
}

}  // namespace
}  // namespace EndToEnd
