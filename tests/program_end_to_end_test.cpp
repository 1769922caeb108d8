// The player as a user runs it: exit statuses, messages and pictures of
// small games run headless with a fixed clock.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <utility>

#include <lorquin/testing/file_size_limit.h>

#include "end_to_end.h"

namespace EndToEnd {
namespace {

// A headless run with the fixed clock of the game in `folder`.
std::vector<std::string> HeadlessIn(const std::string& folder, std::vector<std::string> more) {
    std::vector<std::string> arguments = {"--headless", "--fixed-clock"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    arguments.push_back(folder);
    return arguments;
}

std::vector<std::string> Headless(const std::string& game, std::vector<std::string> more) {
    return HeadlessIn(GamePath(game), std::move(more));
}

void ExpectBlack(const std::string& path) {
    std::optional<Picture> picture = LoadPng(path);
    ASSERT_TRUE(picture) << path << " was not written";
    ASSERT_EQ(picture->width, 640);
    ASSERT_EQ(picture->height, 480);
    std::size_t wrong = 0;
    for (std::uint32_t pixel : picture->argb) {
        wrong += pixel != 0xFF000000u;
    }
    EXPECT_EQ(wrong, 0u) << "pixels that are not opaque black; top left " << std::hex << picture->at(0, 0);
}

TEST(ProgramEndToEndTest, ScriptsThatKeepTheWindowRunTheRequestedFramesInBlack) {
    // The end of the script, and "exit", stop reading but keep the window
    // until it is closed or the frames run out.
    for (const char* game : {"empty", "exit"}) {
        SCOPED_TRACE(game);
        ScratchFolder scratch;
        RunResult run =
            RunQuenmoor(Headless(game, {"--frames", "4", "--screenshot", "1:" + scratch.PathOf("first.png"),
                                        "--screenshot", "4:" + scratch.PathOf("last.png")}));
        EXPECT_EQ(run.exit_status, 0) << run.error_output;
        EXPECT_EQ(run.error_output, "");
        ExpectBlack(scratch.PathOf("first.png"));
        ExpectBlack(scratch.PathOf("last.png"));
    }
}

TEST(ProgramEndToEndTest, EndingScriptsEndAtTheFirstFrame) {
    // "!end", and a script whose jumps and conditions lead there across two
    // files; a screenshot of frame 2 shows that nothing ran after frame 1.
    for (const char* game : {"end", "flow"}) {
        SCOPED_TRACE(game);
        ScratchFolder scratch;
        RunResult run = RunQuenmoor(
            Headless(game, {"--frames", "100", "--screenshot", "2:" + scratch.PathOf("shot.png")}));
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_NE(run.error_output.find("the game ended after frame 1"), std::string::npos)
            << run.error_output;
        EXPECT_EQ(run.error_output.find("\xe3\x81"), std::string::npos)
            << "no script message: " << run.error_output;
        EXPECT_FALSE(std::filesystem::exists(scratch.PathOf("shot.png")));

        RunResult plain = RunQuenmoor(Headless(game, {"--frames", "100"}));
        EXPECT_EQ(plain.exit_status, 0) << plain.error_output;
        EXPECT_EQ(plain.error_output, "");
    }
}

// A game that ends on a mistake exits 1 after its message, so a headless
// run can serve as a check; one that ends as its author meant exits 0.
TEST(ProgramEndToEndTest, AGameEndingOnAMistakeExitsOneAfterItsMessage) {
    ScratchFolder dangling;
    std::filesystem::create_directories(dangling.PathOf("scr"));
    std::filesystem::create_symlink("gone.txt", dangling.PathOf("scr/main.txt"));
    ScratchFolder fifo;
    ASSERT_EQ(mkfifo(fifo.PathOf("game.vys").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int exit_status;
        const char* message;
    };
    const Case cases[] = {
        {"an undefined word", Headless("unknown_word", {"--frames", "100"}), 1,
         "frobnicate\n定義されていない命令・またはオブジェクトです"},
        {"a missing label", Headless("missing_label", {"--frames", "100"}), 1, "*nowhere"},
        {"an unknown '!' label", Headless("unknown_special_label", {"--frames", "100"}), 1, "!nowhere"},
        {"a dangling link as the only script", HeadlessIn(dangling.Path(), {"--frames", "100"}), 1,
         "no script file could be read"},
        {"a FIFO as the only script", HeadlessIn(fifo.Path(), {"--frames", "100"}), 1,
         "no script file could be read"},
        {"jump !end", Headless("end", {"--frames", "100"}), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult run = RunQuenmoor(c.arguments);
        EXPECT_EQ(run.exit_status, c.exit_status) << run.error_output;
        EXPECT_NE(run.error_output.find(c.message), std::string::npos) << run.error_output;
    }
}

TEST(ProgramEndToEndTest, ClosingTheWindowEndsTheGame) {
    ScratchFolder scratch;
    RunResult run =
        RunQuenmoor(Headless("exit", {"--frames", "100000", "--input", InputPath("close_at_3.txt"),
                                      "--screenshot", "2:" + scratch.PathOf("before.png")}));
    EXPECT_EQ(run.exit_status, 0) << run.error_output;
    EXPECT_EQ(run.error_output, "");
    ExpectBlack(scratch.PathOf("before.png"));
}

TEST(ProgramEndToEndTest, ACloseNumberedOneEndsTheGameBeforeFrameOneIsDrawn) {
    // Events numbered 1 are delivered before frame 1's step, as every
    // number N before frame N's: there is no picture of frame 1.
    ScratchFolder scratch;
    RunResult run = RunQuenmoor(Headless("exit", {"--frames", "100", "--input", InputPath("close_at_1.txt"),
                                                  "--screenshot", "1:" + scratch.PathOf("first.png")}));
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.error_output.find("frame 1 presented nothing"), std::string::npos) << run.error_output;
    EXPECT_FALSE(std::filesystem::exists(scratch.PathOf("first.png")));
}

TEST(ProgramEndToEndTest, RefusedRuns) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int exit_status;
        const char* message;
    };
    const Case cases[] = {
        {"no script", Headless("no_script", {"--frames", "3"}), 1, "no script in the game folder"},
        {"no game folder", Headless("does_not_exist", {"--frames", "3"}), 1, "cannot open the game folder"},
        {"malformed option", Headless("exit", {"--frames", "three"}), 2,
         "--frames needs a whole number of frames, 0 or more (got \"three\")"},
        {"unknown option", Headless("exit", {"--fullscreen"}), 2, "unknown option \"--fullscreen\""},
        {"screenshot after the last frame", Headless("exit", {"--frames", "3", "--screenshot", "4:x.png"}), 2,
         "asks for a frame after the last one"},
        {"malformed input line", Headless("exit", {"--input", InputPath("bad_line.txt")}), 2,
         "bad_line.txt:2: expected \"N mouse move X Y\""},
        {"missing input file", Headless("exit", {"--input", InputPath("missing.txt")}), 2,
         "cannot read the input file"},
        {"input file that is a folder", Headless("exit", {"--input", GamePath("exit")}), 2,
         "cannot read the input file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult run = RunQuenmoor(c.arguments);
        EXPECT_EQ(run.exit_status, c.exit_status) << run.error_output;
        EXPECT_NE(run.error_output.find(c.message), std::string::npos) << run.error_output;
    }
}

// A script folder that is there but cannot be listed is no missing folder:
// the refusal says why it could not be listed.
TEST(ProgramEndToEndTest, AScriptFolderThatCannotBeListedIsNamedWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(ScratchFolder&)> make;
        const char* message;
    };
    std::vector<Case> cases = {
        {"a file named scr", [](ScratchFolder& game) { game.Write("scr", "x"); },
         ": its folder \"scr\" cannot be listed: Not a directory"},
        {"a link to itself named scr",
         [](ScratchFolder& game) { std::filesystem::create_symlink("scr", game.PathOf("scr")); },
         ": its folder \"scr\" cannot be listed: Too many levels of symbolic links"},
    };
    // Privileged runs list any folder whatever its mode says.
    if (::geteuid() != 0) {
        cases.push_back({"a folder without read permission",
                         [](ScratchFolder& game) {
                             game.Write("scr/main.txt", "jump !end\n");
                             ASSERT_EQ(::chmod(game.PathOf("scr").c_str(), 0300), 0);
                         },
                         ": its folder \"scr\" cannot be listed: Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder game;
        c.make(game);
        RunResult run = RunQuenmoor(HeadlessIn(game.Path(), {"--frames", "3"}));
        ::chmod(game.PathOf("scr").c_str(), 0700);
        EXPECT_EQ(run.exit_status, 1) << run.error_output;
        EXPECT_NE(run.error_output.find(std::string("no script in the game folder ") +
                                        std::filesystem::canonical(game.Path()).string() + c.message),
                  std::string::npos)
            << run.error_output;
    }
}

TEST(ProgramEndToEndTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"/nonexistent-folder/shot.png",
         "cannot write /nonexistent-folder/shot.png: No such file or directory"},
        {"/dev/full", "cannot write /dev/full: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RunResult run =
            RunQuenmoor(Headless("exit", {"--frames", "2", "--screenshot", std::string("1:") + c.file}));
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_NE(run.error_output.find(c.message), std::string::npos) << run.error_output;
    }
}

// A screenshot named by a symbolic link is written where the link points,
// a file not made yet included; a link that leads nowhere fails the run
// with the reason. Neither keeps the run from ending.
TEST(ProgramEndToEndTest, AScreenshotThroughALinkIsWrittenWhereItPoints) {
    using namespace std::chrono_literals;
    struct Case {
        const char* points_to;
        int exit_status;
        const char* message;
    };
    const Case cases[] = {
        {"pictures/first.png", 0, ""},
        {"missing/first.png", 1, ": No such file or directory\n"},
        {"shot.png", 1, ": Too many levels of symbolic links\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points_to);
        ScratchFolder scratch;
        scratch.MakeFolder("pictures");
        const std::string link = scratch.PathOf("shot.png");
        ASSERT_EQ(::symlink(c.points_to, link.c_str()), 0);
        BackgroundRun run(Headless("exit", {"--frames", "2", "--screenshot", "1:" + link}));
        ASSERT_TRUE(run.started());
        std::optional<RunResult> ended = run.StopWithin(0, 60s);
        ASSERT_TRUE(ended) << "still running after 60 s";
        EXPECT_EQ(ended->exit_status, c.exit_status) << ended->error_output;
        EXPECT_EQ(ended->error_output,
                  c.exit_status == 0 ? std::string() : "quenmoor: cannot write " + link + c.message);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        if (c.exit_status == 0) ExpectBlack(scratch.PathOf(c.points_to));
    }
}

// A screenshot into a FIFO is written when a reader reads it; a FIFO that
// no one reads, or a reader that takes nothing, never keeps a signal from
// ending the run.
TEST(ProgramEndToEndTest, AScreenshotIntoAFifoIsReadOrEndedByASignal) {
    using namespace std::chrono_literals;
    {
        ScratchFolder scratch;
        const std::string fifo = scratch.PathOf("shot.png");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::string received;
        std::thread reader([&] {
            std::ifstream stream(fifo, std::ios::binary);
            received.assign(std::istreambuf_iterator<char>(stream), {});
        });
        RunResult run = RunQuenmoor(Headless("exit", {"--frames", "2", "--screenshot", "1:" + fifo}));
        // A reader still waiting for a writer (the run never wrote) ends too.
        ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
        reader.join();
        EXPECT_EQ(run.exit_status, 0) << run.error_output;
        scratch.Write("received.png", received);
        ExpectBlack(scratch.PathOf("received.png"));
    }
    for (bool reader_there : {false, true}) {
        SCOPED_TRACE(reader_there ? "a reader that takes nothing" : "no reader");
        ScratchFolder scratch;
        const std::string fifo = scratch.PathOf("shot.png");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const int reader = reader_there ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        if (reader >= 0) {
            // The smallest pipe, which the demo's first picture (about 10 KB)
            // fills.
            ASSERT_GT(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);
        }
        BackgroundRun run(HeadlessIn(DemoGamePath(), {"--frames", "3", "--screenshot", "1:" + fifo}));
        ASSERT_TRUE(run.started());
        if (reader >= 0) {
            EXPECT_TRUE(run.WaitForOpenFile(fifo, 30s)) << "the player never opened the FIFO";
        }
        // Three frames end at once: a run still there after this waits.
        std::this_thread::sleep_for(2s);
        std::optional<RunResult> ended = run.StopWithin(SIGTERM, 10s);
        if (reader >= 0) ::close(reader);
        ASSERT_TRUE(ended) << "still writing 10 s after the signal";
        EXPECT_EQ(ended->exit_status, 143) << ended->error_output;
        EXPECT_EQ(ended->error_output, "");
    }
}

// A screenshot that cannot be written whole (a full disk; here a file size
// limit, which fails the same writes) leaves the picture that was there
// before as it was, and nothing beside it.
TEST(ProgramEndToEndTest, AScreenshotThatFailsLeavesThePictureThatWasThere) {
    constexpr rlim_t kLimit = 1000;
    ScratchFolder scratch;
    const std::string shot = scratch.PathOf("shot.png");
    const std::vector<std::string> arguments =
        Headless("exit", {"--frames", "2", "--screenshot", "1:" + shot});
    RunResult first = RunQuenmoor(arguments);
    ASSERT_EQ(first.exit_status, 0) << first.error_output;
    const std::string before = Lorquin::Testing::ReadBytes(shot);
    ASSERT_GT(before.size(), kLimit);

    // Inherited by the run: the limit, and SIGXFSZ ignored so that a write
    // past it fails instead of ending the program.
    RunResult cut;
    {
        Lorquin::Testing::FileSizeLimit limit(kLimit);
        ASSERT_TRUE(limit.Holds());
        cut = RunQuenmoor(arguments);
    }

    EXPECT_EQ(cut.exit_status, 1) << cut.error_output;
    EXPECT_NE(cut.error_output.find("quenmoor: cannot write " + shot + ": File too large\n"),
              std::string::npos)
        << cut.error_output;
    EXPECT_TRUE(Lorquin::Testing::ReadBytes(shot) == before) << "the picture that was there was changed";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"shot.png"});
}

TEST(ProgramEndToEndTest, NoGraphicsContextIsAClearFailure) {
    struct Case {
        const char* name;
        Environment environment;
        const char* message;
    };
    const Case cases[] = {
        {"no display",
         {{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {}},
         "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); use --headless"},
        {"no usable video driver",
         {{"DISPLAY", "WAYLAND_DISPLAY"}, {{"SDL_VIDEODRIVER", "no-such-driver"}}},
         "cannot start SDL video"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult run = RunQuenmoor({"--frames", "3", GamePath("exit")}, c.environment);
        EXPECT_EQ(run.exit_status, 1) << run.error_output;
        EXPECT_NE(run.error_output.find(c.message), std::string::npos) << run.error_output;
    }
}

// A script may loop forever without a frame; the player still ends on a
// signal, through its normal shut-down, with 128 + the signal's number, and
// leaves no process behind.
TEST(ProgramEndToEndTest, ASignalEndsAScriptThatLoopsForever) {
    using namespace std::chrono_literals;
    struct Loop {
        const char* name;
        const char* game;
        std::vector<std::string> input;
    };
    const Loop loops[] = {
        {"a loop from the start", "loop_at_start", {}},
        {"a loop counting to the largest number", "loop_for", {}},
        {"a loop entered later through a key", "loop_later", {"--input", InputPath("f2_at_2.txt")}},
    };
    for (const Loop& loop : loops) {
        for (auto [signal_number, exit_status] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
            SCOPED_TRACE(std::string(loop.name) + ", signal " + std::to_string(signal_number));
            std::vector<std::string> options = loop.input;
            options.insert(options.end(), {"--frames", "10"});
            BackgroundRun run(Headless(loop.game, options));
            ASSERT_TRUE(run.started());
            // Ten frames take far less: a run still busy after this loops.
            ASSERT_TRUE(run.WaitForCpuTime(700ms, 60s)) << "the script never looped";
            std::optional<RunResult> ended = run.StopWithin(signal_number, 10s);
            ASSERT_TRUE(ended) << "still running 10 s after the signal";
            EXPECT_EQ(ended->exit_status, exit_status) << ended->error_output;
            EXPECT_EQ(ended->error_output, "");
            EXPECT_FALSE(run.AnyProcessLeft());
        }
    }
}

// A frame of a hundred thousand full-picture rectangles keeps a software
// renderer busy for half a minute and more; a signal sent while it is drawn
// ends the run at once, its picture unshown.
TEST(ProgramEndToEndTest, ASignalEndsAFrameOfVeryManyLargeObjects) {
    using namespace std::chrono_literals;
    ScratchFolder game;
    game.Write("scr/main.txt", "LIB Pirrelt.dll\nPOLYGON a[100000]\n");
    BackgroundRun run(HeadlessIn(game.Path(), {"--frames", "3"}));
    ASSERT_TRUE(run.started());
    // Making the objects takes a fraction of this; the rest is drawing.
    ASSERT_TRUE(run.WaitForCpuTime(3s, 60s)) << "the run ended before its first frame was drawn";
    std::optional<RunResult> ended = run.StopWithin(SIGTERM, 10s);
    ASSERT_TRUE(ended) << "still drawing 10 s after the signal";
    EXPECT_EQ(ended->exit_status, 143) << ended->error_output;
    EXPECT_EQ(ended->error_output, "");
    EXPECT_FALSE(run.AnyProcessLeft());
}

// A script larger than a game may hold, alone or with the files before it,
// is refused whole before it is read, with one message naming the file that
// passes the limit; the run fails. (Sparse files and links to one file: no
// real gigabytes.)
TEST(ProgramEndToEndTest, AScriptPastTheLimitIsRefusedWithOneMessage) {
    const std::string caption = "the game's script would pass 1024 MB with this file, the most it may hold: ";
    struct Case {
        const char* what;
        std::function<void(ScratchFolder&)> make;
        std::string named;
    };
    const Case cases[] = {
        {"a sparse file of exactly 2 GiB",
         [](ScratchFolder& game) {
             game.Write("scr/big.txt", "");
             std::filesystem::resize_file(game.PathOf("scr/big.txt"), std::uintmax_t{1} << 31);
         },
         "scr\\big.txt"},
        {"twenty links to one sparse file of 60 MB",
         [](ScratchFolder& game) {
             game.Write("one.txt", "");
             std::filesystem::resize_file(game.PathOf("one.txt"), std::uintmax_t{60} << 20);
             for (int i = 10; i < 30; ++i) {
                 std::filesystem::create_hard_link(game.PathOf("one.txt"),
                                                   game.PathOf("scr/" + std::to_string(i) + ".txt"));
             }
         },
         "scr\\27.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder game;
        game.MakeFolder("scr");
        c.make(game);
        RunResult run = RunQuenmoor(HeadlessIn(game.Path(), {"--frames", "5"}));
        EXPECT_EQ(run.exit_status, 1) << run.error_output;
        EXPECT_EQ(run.error_output, caption + c.named + "\n");
    }
}

// An input pipe that stays open without a byte (a FIFO whose writer never
// writes, a shell's "<(sleep 30)") or a FIFO that no writer ever opens keeps
// the player waiting before the game starts; a signal that arrives while it
// waits still ends it.
TEST(ProgramEndToEndTest, ASignalEndsTheWaitForAnInputPipe) {
    using namespace std::chrono_literals;
    for (bool writer_there : {true, false}) {
        for (auto [signal_number, exit_status] :
             {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}, std::pair{SIGHUP, 129}}) {
            SCOPED_TRACE(std::string(writer_there ? "a writer that never writes" : "no writer") +
                         ", signal " + std::to_string(signal_number));
            ScratchFolder folder;
            const std::string fifo = folder.PathOf("events");
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
            // Held open for reading and writing, so the player's open finds a
            // writer and its read finds nothing, for as long as the test wants.
            const int writer = writer_there ? ::open(fifo.c_str(), O_RDWR | O_CLOEXEC) : -1;
            ASSERT_EQ(writer >= 0, writer_there);
            BackgroundRun run(Headless("exit", {"--frames", "5", "--input", fifo}));
            ASSERT_TRUE(run.started());
            const bool opened = run.WaitForOpenFile(fifo, 30s);
            std::optional<RunResult> ended = run.StopWithin(signal_number, 10s);
            if (writer >= 0) ::close(writer);
            ASSERT_TRUE(opened) << "the player never opened the input pipe";
            ASSERT_TRUE(ended) << "still waiting for the pipe 10 s after the signal";
            EXPECT_EQ(ended->exit_status, exit_status) << ended->error_output;
            EXPECT_EQ(ended->error_output, "");
        }
    }
}

// A FIFO whose writer comes only after the player opened it is read once the
// writer is there, not taken as empty before.
TEST(ProgramEndToEndTest, AnInputPipeWhoseWriterComesLateIsReplayed) {
    using namespace std::chrono_literals;
    ScratchFolder folder;
    const std::string fifo = folder.PathOf("events");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    BackgroundRun run(Headless("loop_at_start", {"--frames", "10", "--input", fifo}));
    ASSERT_TRUE(run.started());
    std::thread writer([&fifo] {
        std::this_thread::sleep_for(500ms);
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        const std::string events = "1 close\n";
        [[maybe_unused]] ssize_t written = ::write(fd, events.data(), events.size());
        ::close(fd);
    });
    std::optional<RunResult> ended = run.StopWithin(0, 30s);
    writer.join();
    ASSERT_TRUE(ended) << "still running after 30 s: the replayed close was not read";
    EXPECT_EQ(ended->exit_status, 0) << ended->error_output;
    EXPECT_EQ(ended->error_output, "");
}

TEST(ProgramEndToEndTest, AReplayedCloseEndsAScriptThatLoopsForever) {
    using namespace std::chrono_literals;
    BackgroundRun run(Headless("loop_at_start", {"--frames", "10", "--input", InputPath("close_at_1.txt")}));
    ASSERT_TRUE(run.started());
    std::optional<RunResult> ended = run.StopWithin(0, 30s);
    ASSERT_TRUE(ended) << "still running after 30 s";
    EXPECT_EQ(ended->exit_status, 0) << ended->error_output;
    EXPECT_EQ(ended->error_output, "");
}

// Two windowed starts of one game (on the offscreen driver): the second one
// hands over to the first and ends; the first ends cleanly on SIGTERM.
TEST(ProgramEndToEndTest, ASecondStartOfTheSameGameEndsAtOnce) {
    ScratchFolder runtime;
    Environment environment{{"DISPLAY", "WAYLAND_DISPLAY"},
                            {{"SDL_VIDEODRIVER", "offscreen"}, {"XDG_RUNTIME_DIR", runtime.PathOf("")}}};
    BackgroundRun first({GamePath("exit")}, environment);
    ASSERT_TRUE(first.started());
    auto has_socket = [&] {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(runtime.PathOf("quenmoor"), ignored)) {
            if (entry.path().extension() == ".sock") {
                return true;
            }
        }
        return false;
    };
    for (int wait = 0; wait < 600 && !has_socket(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(has_socket()) << "the first run never took its lock";

    RunResult second = RunQuenmoor({GamePath("exit")}, environment);
    EXPECT_EQ(second.exit_status, 0) << second.error_output;
    EXPECT_NE(second.error_output.find("is already running; its window was brought to the front"),
              std::string::npos)
        << second.error_output;

    RunResult other_game = RunQuenmoor({"--frames", "2", GamePath("empty")}, environment);
    EXPECT_EQ(other_game.exit_status, 0) << other_game.error_output;
    EXPECT_EQ(other_game.error_output, "");

    RunResult ended = first.stop(SIGTERM);
    EXPECT_EQ(ended.exit_status, 128 + SIGTERM) << ended.error_output;
    EXPECT_EQ(ended.error_output, "");
}

}  // namespace
}  // namespace EndToEnd
