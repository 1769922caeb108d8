// Every small game of the author's guide (docs/examples) plays as the guide
// says, every script it quotes is the one that plays, and every message it
// explains is the one a mistake shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <lorquin/pack_writer.h>
#include <lorquin/testing/message_recorder.h>

#include "end_to_end.h"

namespace EndToEnd {
namespace {

std::string ExamplePath(const std::string& name) { return std::string(GUIDE_EXAMPLES) + "/" + name; }

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// One pixel of a screenshot, as 0xAARRGGBB.
struct Probe {
    int x;
    int y;
    std::uint32_t argb;
};

// Pixels counted inside a rectangle of a screenshot.
struct Area {
    int left, top, right, bottom;  // right and bottom excluded
    std::uint32_t argb;
    bool present;  // at least one such pixel, or none at all
};

struct Shot {
    std::uint32_t frame;
    std::vector<Probe> probes;
    std::vector<Area> areas = {};
};

struct Example {
    const char* name;
    const char* input;  // file of the example, or empty
    std::uint32_t frames;
    std::vector<Shot> shots;
};

// Test names show the example's name, not its bytes.
void PrintTo(const Example& example, std::ostream* out) { *out << example.name; }

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

constexpr std::uint32_t Grey(std::uint32_t level) { return 0xFF000000u | level << 16 | level << 8 | level; }

const Example kExamples[] = {
    {"hello",
     "",
     10,
     {{10, {{10, 10, Grey(64)}, {10, 399, Grey(64)}, {10, 400, Grey(160)}, {639, 479, Grey(160)}}}}},
    {"variables",
     "",
     10,
     {{10,
       {{209, 20, kWhite},
        {210, 20, kBlack},
        {104, 70, kWhite},
        {105, 70, kBlack},
        {9, 120, kWhite},
        {10, 120, kBlack},
        {350, 250, Grey(200)},
        {455, 205, 0xFFFF0000u},
        {470, 205, 0xFF00A000u},
        {515, 205, kBlack}}}}},
    {"loops",
     "",
     10,
     {{10,
       {{50, 39, kWhite},
        {50, 41, kBlack},
        {170, 79, kWhite},
        {170, 81, kBlack},
        {290, 119, kWhite},
        {410, 159, Grey(128)},
        {410, 161, kBlack},
        {530, 199, Grey(128)},
        {530, 201, kBlack},
        {50, 405, Grey(200)},
        {50, 425, kBlack},
        {50, 445, Grey(200)},
        {639, 449, Grey(200)}}}}},
    {"labels",
     "",
     10,
     {{10, {{10, 10, Grey(100)}, {319, 479, Grey(100)}, {320, 0, Grey(220)}, {639, 479, Grey(220)}}}}},
    {"objects",
     "",
     120,
     {// Still waiting at the top.
      {5, {{115, 15, 0xFFFF0000u}, {115, 45, kBlack}}},
      // Falling, not yet at the bottom; the tile's cell 2 is blue, four
      // times as large about its centre.
      {16, {{115, 315, kBlack}, {30, 410, 0xFF0000FFu}, {0, 377, 0xFF0000FFu}, {61, 441, kBlack}}},
      // Waiting at the bottom, then at the end of the slide.
      {40, {{115, 315, 0xFFFF0000u}}},
      {120,
       {{115, 315, kBlack},
        {315, 315, 0xFFFF0000u},
        {300, 300, kBlack},
        {208, 408, kWhite},
        {180, 380, kWhite},
        {241, 441, kBlack},
        {570, 10, Grey(128)}}}}},
    {"buttons",
     "clicks.txt",
     200,
     {{30,
       {{450, 150, Grey(250)}, {150, 115, 0xFFFFFF00u}, {150, 215, 0xFF0000C8u}, {150, 415, 0xFF0000C8u}},
       {{400, 300, 560, 340, 0xFFFFFF00u, true}}},
      {60, {{450, 150, Grey(120)}, {150, 115, 0xFF0000C8u}}, {{400, 300, 560, 340, 0xFFFF0000u, true}}},
      {90, {{450, 150, Grey(30)}, {150, 215, 0xFFFFFF00u}}, {{400, 300, 560, 340, 0xFFFFFF00u, true}}}}},
    {"patterns",
     "",
     120,
     {{1, {{8, 8, 0xFFFF0000u}, {28, 8, 0xFF00A000u}, {48, 8, 0xFF0000FFu}}},
      {120,
       {{8, 8, kWhite},
        {28, 8, 0xFF00A000u},
        {48, 8, 0xFF0000FFu},
        {60, 108, Grey(60)},
        {76, 108, Grey(120)},
        {92, 108, Grey(20)},
        {40, 108, kBlack},
        {108, 108, kBlack}}}}},
    {"text",
     "clicks.txt",
     240,
     {// The first sentence is out, with its wait mark; nothing below it.
      {70,
       {},
       {{20, 20, 200, 50, kWhite, true},
        {20, 200, 300, 230, kWhite, true},
        {20, 230, 300, 260, kWhite, true},
        {20, 260, 620, 480, kWhite, false}}},
      // A click added to it: the second line is longer.
      {150, {}, {{160, 230, 300, 260, kWhite, true}}},
      // ENTER replaced it by one short line.
      {230, {}, {{20, 200, 200, 230, kWhite, true}, {20, 230, 620, 260, kWhite, false}}}}},
    {"text_variables",
     "",
     5,
     {{5,
       {},
       {{0, 0, 200, 30, kWhite, true},
        {0, 100, 20, 130, kWhite, true},
        {20, 100, 640, 130, kWhite, false},
        {0, 200, 70, 230, kWhite, true},
        {0, 300, 640, 340, kWhite, false}}}}},
    {"click_text",
     "clicks.txt",
     30,
     {// The first text, and nothing further right: reading waits for a click.
      {5, {}, {{0, 0, 100, 30, kWhite, true}, {100, 0, 640, 30, kWhite, false}}},
      // The click went on to the longer second text.
      {30, {}, {{100, 0, 640, 30, kWhite, true}}}}},
    // Sorted when the key map is made, the square lies over the box.
    {"priorities", "", 5, {{5, {{150, 150, Grey(250)}, {60, 60, Grey(100)}, {10, 10, kBlack}}}}},
    {"keys", "presses.txt", 60, {{20, {{50, 50, Grey(250)}}}, {50, {{50, 50, Grey(30)}}}}},
    {"archives",
     "",
     10,
     {{10,
       {{100, 100, 0xFF00FFFFu},
        {115, 115, 0xFF00FFFFu},
        {116, 116, kBlack},
        {200, 100, 0xFFFF00FFu},
        {207, 107, 0xFFFF00FFu},
        {208, 108, kBlack}}}}},
    {"scrambled", "", 10, {{10, {{199, 99, Grey(180)}, {200, 50, kBlack}, {50, 100, kBlack}}}}},
    // The 320-wide sheet: three cells a row of its 512-wide texture, so cell
    // 2 is empty and cell 3 blue; the one-column sheet in order.
    {"sheets",
     "",
     5,
     {{5,
       {{80, 20, 0xFFFF0000u},
        {240, 20, 0xFFFFFF00u},
        {400, 20, kBlack},
        {560, 20, 0xFF0000FFu},
        {80, 70, kWhite},
        {240, 70, kBlack},
        {80, 170, 0xFFFF0000u},
        {240, 170, 0xFFFFFF00u},
        {400, 170, 0xFF0000FFu},
        {560, 170, kWhite}}}}},
    // The 2048-wide row is squeezed to 1024: each 256-wide cell shows two
    // cells of the picture. The same cells in two rows of 1024 show in order.
    {"long_sheets",
     "",
     5,
     {{5,
       {{60, 16, 0xFFFF0000u},
        {190, 16, 0xFFFFFF00u},
        {360, 16, kWhite},
        {490, 16, Grey(128)},
        {60, 116, 0xFFFF0000u},
        {190, 116, 0xFFFF0000u},
        {400, 116, 0xFF00FFFFu},
        {60, 166, 0xFF0000FFu}}}}},
    // A picture button lights up with the next cell: LOAD's green on the
    // sheet of two rows, the lit cells on the sheet of pairs.
    {"lit_cells",
     "hover.txt",
     60,
     {{5, {{60, 16, 0xFF0000FFu}, {60, 66, 0xFF00A000u}, {360, 16, 0xFF0000FFu}, {360, 66, 0xFF00A000u}}},
      {15, {{60, 16, 0xFF00A000u}}},
      {35, {{60, 16, 0xFF0000FFu}, {360, 16, 0xFFFFFF00u}, {360, 66, 0xFF00A000u}}},
      {55, {{360, 16, 0xFF0000FFu}, {360, 66, 0xFF00FFFFu}}}}},
    // Two ASCII letters a step, a step every second update.
    {"letters",
     "",
     12,
     {{1, {}, {{0, 0, 640, 60, kWhite, false}}},
      {2, {}, {{0, 0, 40, 40, kWhite, true}, {42, 0, 640, 60, kWhite, false}}},
      {6, {}, {{80, 0, 120, 40, kWhite, true}, {122, 0, 640, 60, kWhite, false}}},
      {12, {}, {{200, 0, 240, 40, kWhite, true}}}}},
    // A held for 10 updates: 5 jumps to *&grow, 10 pixels each.
    {"held_keys",
     "presses.txt",
     30,
     {{4, {{9, 20, kWhite}, {10, 20, kBlack}}}, {25, {{59, 20, kWhite}, {60, 20, kBlack}}}}},
};

const Example& ExampleNamed(std::string_view name) {
    return *std::find_if(std::begin(kExamples), std::end(kExamples),
                         [&](const Example& example) { return example.name == name; });
}

// Plays the example's game in `game` (its own folder, or a copy) and checks
// its screenshots.
void PlayAndCheck(const Example& example, const std::string& game) {
    ScratchFolder scratch;
    std::vector<std::string> arguments = {"--headless", "--fixed-clock", "--frames",
                                          std::to_string(example.frames)};
    if (*example.input) {
        arguments.insert(arguments.end(), {"--input", ExamplePath(example.name) + "/" + example.input});
    }
    for (const Shot& shot : example.shots) {
        arguments.insert(arguments.end(),
                         {"--screenshot", std::to_string(shot.frame) + ":" +
                                              scratch.PathOf(std::to_string(shot.frame) + ".png")});
    }
    arguments.push_back(game);
    RunResult run = RunQuenmoor(arguments);
    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    EXPECT_EQ(run.error_output, "");
    for (const Shot& shot : example.shots) {
        SCOPED_TRACE("frame " + std::to_string(shot.frame));
        std::optional<Picture> picture = LoadPng(scratch.PathOf(std::to_string(shot.frame) + ".png"));
        ASSERT_TRUE(picture);
        for (const Probe& probe : shot.probes) {
            EXPECT_EQ(picture->at(probe.x, probe.y), probe.argb)
                << std::hex << "at " << std::dec << probe.x << ", " << probe.y;
        }
        for (const Area& area : shot.areas) {
            EXPECT_EQ(picture->Has(area.argb, area.left, area.top, area.right, area.bottom), area.present)
                << std::hex << area.argb << std::dec << " in " << area.left << ", " << area.top << " - "
                << area.right << ", " << area.bottom;
        }
    }
}

class GuideExampleTest : public ::testing::TestWithParam<Example> {};

TEST_P(GuideExampleTest, PlaysAsTheGuideSays) { PlayAndCheck(GetParam(), ExamplePath(GetParam().name)); }

INSTANTIATE_TEST_SUITE_P(Examples, GuideExampleTest, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<Example>& param_info) {
                             return std::string(param_info.param.name);
                         });

TEST(GuideExamplesTest, ThePictureButtonEndsTheGame) {
    ScratchFolder scratch;
    RunResult run = RunQuenmoor({"--headless", "--fixed-clock", "--frames", "200", "--input",
                                 ExamplePath("buttons") + "/clicks.txt", "--screenshot",
                                 "150:" + scratch.PathOf("after.png"), ExamplePath("buttons")});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.error_output.find("the game ended after frame 10"), std::string::npos) << run.error_output;
    EXPECT_FALSE(std::filesystem::exists(scratch.PathOf("after.png")));
}

TEST(GuideExamplesTest, EveryMistakeShowsTheMessageTheGuideExplains) {
    // A mistake that ends the game exits 1; the others let it play on.
    struct Mistake {
        const char* name;
        const char* message;
        int exit_status = 0;
        const char* input = "";  // file of the mistake's folder, or empty
    };
    const Mistake mistakes[] = {
        {"unknown_word", "POLYGONS\n定義されていない命令・またはオブジェクトです\n", 1},
        // The block ends at the bad word; the statement after it is read
        // outside the block, where it is no word either.
        {"unknown_block_word",
         "sise\n定義されていない命令・またはオブジェクトです\ncolor\n定義されていない命令"
         "・またはオブジェクトです\n",
         1},
        // The block without its end takes the next object's name as its
        // own statement, then that object's first statement is read alone.
        {"missing_end",
         "lid\n定義されていない命令・またはオブジェクトです\npos\n定義されていない命令"
         "・またはオブジェクトです\n",
         1},
        // Written with each keyword just before its block, the next object's
        // keyword is taken into the block, then its name is read alone.
        {"missing_end_keyword",
         "TEXTBOX\n定義されていない命令・またはオブジェクトです\nlabel\n定義されていない命令"
         "・またはオブジェクトです\n",
         1},
        // The last block takes the script's exit as its own statement.
        {"missing_end_last", "exit\n定義されていない命令・またはオブジェクトです\n", 1},
        // The mark's bytes stick to the first word, or stand alone before a
        // comment's semicolon.
        {"byte_order_mark", "\\xefｻｿLIB\n定義されていない命令・またはオブジェクトです\n", 1},
        {"byte_order_mark_comment", "\\xefｻｿ\n定義されていない命令・またはオブジェクトです\n", 1},
        {"missing_label", "*nowhere\nこのインデックスorファイルは見つかりません\n", 1},
        {"unknown_special_label", "!stop\nこの命令は見つかりません\n", 1},
        // A held binding's label keeps its &: A &*reload looks for &*reload.
        {"held_label", "&*reload\nこのインデックスorファイルは見つかりません\n", 1, "presses.txt"},
        {"unknown_comparison", "=<\n未定義の比較演算子です\n"},
        {"missing_picture", "image\\nothing.png\n"},
        {"picture_format", "この形式は、現段階ではサポートしてません: gif\n"},
        {"missing_archive", "指定されたパックファイルが見つかりません: nothing.vyn\n"},
        {"missing_entry", "このファイルが見つからなかったです: nothing.png\n"},
        {"library_outside",
         "ゲームフォルダとプログラムのフォルダの外のライブラリは読み込めません: ../Pirrelt.dll\n"},
        {"missing_library",
         "LIB Nothing.dll: no such library\nPOLYGON\n定義されていない命令・またはオブジェクトです\n", 1},
    };
    const std::string guide = ReadText(GUIDE);
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.name);
        const std::string folder = ExamplePath(std::string("mistakes/") + mistake.name);
        std::vector<std::string> arguments = {"--headless", "--fixed-clock", "--frames", "3"};
        if (*mistake.input) {
            arguments.insert(arguments.end(), {"--input", folder + "/" + mistake.input});
        }
        arguments.push_back(folder);
        RunResult run = RunQuenmoor(arguments);
        EXPECT_EQ(run.exit_status, mistake.exit_status);
        EXPECT_EQ(run.error_output, mistake.message);
        EXPECT_NE(guide.find("`" + std::string(mistake.name) + "`"), std::string::npos)
            << "the guide does not explain it";
        EXPECT_NE(guide.find("```\n" + std::string(mistake.message) + "```\n"), std::string::npos)
            << "the guide does not show the message as it appears";
    }
}

std::string PackRecipe() { return ExamplePath("pack-folder.sh"); }

// Runs the archive recipe as an author does, with sh.
RunResult RunPackRecipe(const std::vector<std::string>& arguments) {
    std::vector<std::string> recipe_arguments = {PackRecipe()};
    recipe_arguments.insert(recipe_arguments.end(), arguments.begin(), arguments.end());
    Environment shell;
    shell.program = "/bin/sh";
    return RunQuenmoor(recipe_arguments, shell);
}

// The archive of the archives example is what the recipe makes of its
// folder, and a game playing the recipe's output shows what the guide says.
TEST(GuideExamplesTest, TheArchiveRecipePacksAFolderThatPlays) {
    ScratchFolder scratch;
    scratch.Write("game/scr/main.txt", ReadText(ExamplePath("archives/scr/main.txt")));
    const std::string archive = scratch.PathOf("game/pictures.vyn");

    RunResult run = RunPackRecipe({"--subfolders", ExamplePath("archives/pictures"), archive});

    ASSERT_EQ(run.exit_status, 0) << run.error_output;
    EXPECT_EQ(run.error_output, "packed 2 files into " + archive + "\n");
    EXPECT_EQ(Lorquin::Testing::ReadBytes(archive),
              Lorquin::Testing::ReadBytes(ExamplePath("archives/pictures.vyn")));
    PlayAndCheck(ExampleNamed("archives"), scratch.PathOf("game"));
}

// The recipe writes byte for byte what the engine's own writer writes, with
// each of its flags: the same order, names, sizes, padding and omissions.
TEST(GuideExamplesTest, TheArchiveRecipeWritesWhatTheEngineWrites) {
    ScratchFolder scratch;
    scratch.Write("in/b.png", "12345678");
    scratch.Write("in/A.png", "abcde");
    scratch.Write("in/a.png", "x");
    // Listed upper-cased: b before Z, and _ after every letter.
    scratch.Write("in/Z.png", "zz");
    scratch.Write("in/_under.png", "under");
    scratch.Write("in/empty.png", "");
    scratch.Write("in/.hidden", "hidden");
    scratch.Write("in/icons/dot.png", "dot");
    scratch.Write("in/icons/deeper/far.png", "far away");
    scratch.Write("in/\xE7\xB5\xB5.png", "picture");  // 絵.png, two bytes in Shift-JIS
    scratch.Write("in/abcdefghijklmnopqrstuvwxyz12.png", "32 bytes");
    scratch.Write("in/abcdefghijklmnopqrstuvwxyz123.png", "33 bytes: left out");
    const std::string folder = scratch.PathOf("in");

    struct Case {
        std::vector<std::string> options;
        int flags;
    };
    const Case cases[] = {
        {{}, 0},
        {{"--subfolders"}, Lorquin::kPackSubfolders},
        {{"--data-only"}, Lorquin::kPackDataOnly},
        {{"--subfolders", "--data-only"}, Lorquin::kPackSubfolders | Lorquin::kPackDataOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const std::string recipe_output = scratch.PathOf("recipe.vyn");
        const std::string engine_output = scratch.PathOf("engine.vyn");
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {folder, recipe_output});
        RunResult run = RunPackRecipe(arguments);
        {
            Lorquin::Testing::MessageRecorder messages;
            ASSERT_TRUE(Lorquin::WritePackFile(engine_output.c_str(), folder.c_str(), c.flags));
        }

        EXPECT_EQ(run.exit_status, 0) << run.error_output;
        EXPECT_NE(run.error_output.find("left out, its name is longer than 32 bytes: "
                                        "abcdefghijklmnopqrstuvwxyz123.png\n"),
                  std::string::npos)
            << run.error_output;
        const std::string engine_archive = Lorquin::Testing::ReadBytes(engine_output);
        ASSERT_FALSE(engine_archive.empty());
        EXPECT_EQ(Lorquin::Testing::ReadBytes(recipe_output), engine_archive);
    }
}

TEST(GuideExamplesTest, TheArchiveRecipeMakesNothingOfAnEmptyFolder) {
    ScratchFolder scratch;
    const std::string folder = scratch.MakeFolder("in");
    const std::string archive_folder = scratch.MakeFolder("out");
    const std::string archive = archive_folder + "/pictures.vyn";

    RunResult run = RunPackRecipe({folder, archive});

    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.error_output, "pack-folder.sh: nothing to pack in " + folder + "\n");
    EXPECT_FALSE(std::filesystem::exists(archive));
    EXPECT_EQ(std::filesystem::directory_iterator(archive_folder), std::filesystem::directory_iterator())
        << "the recipe left a file behind";
}

// The guide quotes every script of its examples whole; they are plain
// ASCII, which reads the same in UTF-8 and in Shift-JIS.
TEST(GuideExamplesTest, TheGuideQuotesEveryExampleScriptAsItPlays) {
    const std::string guide = ReadText(GUIDE);
    ASSERT_FALSE(guide.empty());
    std::size_t scripts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GUIDE_EXAMPLES)) {
        std::string path = entry.path().string();
        if (entry.path().extension() != ".txt" || entry.path().parent_path().filename() != "scr" ||
            path.find("/mistakes/") != std::string::npos) {
            continue;
        }
        SCOPED_TRACE(path);
        ++scripts;
        std::string script = ReadText(path);
        EXPECT_TRUE(std::all_of(script.begin(), script.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
        EXPECT_NE(guide.find("```\n" + script + "```\n"), std::string::npos)
            << "not quoted whole in the guide";
    }
    EXPECT_GT(scripts, 0u);

    // The scrambled example, unscrambled: its key is the first byte and
    // scrambles every fourth byte of the text.
    std::string scrambled = ReadText(ExamplePath("scrambled/game.vys"));
    ASSERT_GT(scrambled.size(), 4u);
    std::string script = scrambled.substr(4);
    for (std::size_t i = 0; i < script.size(); i += 4) {
        script[i] = static_cast<char>(script[i] ^ scrambled[0]);
    }
    EXPECT_NE(guide.find("```\n" + script + "```\n"), std::string::npos) << script;
}

}  // namespace
}  // namespace EndToEnd
