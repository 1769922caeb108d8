#include <lorquin/os/encoding.h>
#include <lorquin/os/file_listing.h>
#include <lorquin/os/file_descriptor.h>
#include <lorquin/os/input_file.h>
#include <lorquin/os/message.h>
#include <lorquin/os/path.h>
#include <lorquin/os/stream_reading.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <lorquin/testing/message_recorder.h>
#include <lorquin/testing/scratch_folder.h>

#include "without_hanging.h"

namespace {

using Lorquin::Testing::MessageRecorder;
using Lorquin::Testing::ScratchFolder;

TEST(EncodingTest, Cp932ToUtf8ConvertsCharacterByCharacter) {
    struct Case {
        const char* name;
        std::string cp932;
        std::string utf8;
    };
    const Case cases[] = {
        {"ASCII", "abc\n", "abc\n"},
        {"kanji", "\x8c\xa9\x82\xc2\x82\xa9\x82\xe8", "見つかり"},
        {"half-width katakana", "\xb1\xb2", "ｱｲ"},
        {"the scripts' font face", "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e", "ＭＳ ゴシック"},
        {"trail byte 0x5C stays inside its character", "\x83\x5c\x5c", "ソ\\"},
        {"stray lead byte at the end is dropped", "ab\x82", "ab"},
        {"lead byte before ASCII drops only itself",
         "\x82"
         "A\x82\xa0",
         "Aあ"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lorquin::Cp932ToUtf8(c.cp932), c.utf8);
    }
}

TEST(EncodingTest, Utf8ToCp932DropsWhatHasNoForm) {
    EXPECT_EQ(Lorquin::Utf8ToCp932("ソ\\a"), "\x83\x5c\\a");
    EXPECT_EQ(Lorquin::Utf8ToCp932("a😀b"), "ab");         // no CP932 form
    EXPECT_EQ(Lorquin::Utf8ToCp932("a\xe3\x81z"), "az");  // broken sequence
    EXPECT_EQ(Lorquin::Utf8ToCp932(Lorquin::Cp932ToUtf8("\x96\xa2\x92\xe8\x8b\x60")),
              "\x96\xa2\x92\xe8\x8b\x60");
}

TEST(EncodingTest, ReadableFormsShowEveryByte) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string from_cp932;
        std::string from_utf8;
    };
    const Case cases[] = {
        {"ASCII with line ends and tabs", "a\tb\nc", "a\tb\nc", "a\tb\nc"},
        {"kanji", "\x8c\xa9", "見", "\\x8c\\xa9"},
        {"lead byte at the end", "ab\x82", "ab\\x82", "ab\\x82"},
        {"lead byte before ASCII",
         "\x82"
         "A",
         "\\x82"
         "A",
         "\\x82"
         "A"},
        {"bytes that start nothing", "\x80\xa0\xfd\xff", "\\x80\\xa0\\xfd\\xff", "\\x80\\xa0\\xfd\\xff"},
        {"terminal controls", std::string("\x1b[2J\x07\r\x7f\0", 8), "\\x1b[2J\\x07\\x0d\\x7f\\x00",
         "\\x1b[2J\\x07\\x0d\\x7f\\x00"},
        {"backslash kept", "scr\\b.txt", "scr\\b.txt", "scr\\b.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lorquin::Cp932ToReadableUtf8(c.bytes), c.from_cp932);
        EXPECT_EQ(Lorquin::ReadableUtf8(c.bytes), c.from_utf8);
    }
    // A name from a script, as messages show it; a missing one shows as nothing.
    EXPECT_EQ(Lorquin::Cp932ForMessage("\x8c\xa9\x1b"), "見\\x1b");
    EXPECT_EQ(Lorquin::Cp932ForMessage(nullptr), "");
    // Well-formed UTF-8 of every length stays; what only looks like it does not.
    EXPECT_EQ(Lorquin::ReadableUtf8("é見😀"), "é見😀");
    EXPECT_EQ(Lorquin::ReadableUtf8("\xc0\xaf|\xed\xa0\x80|\xf4\x90\x80\x80|\xe8\xa6"),
              "\\xc0\\xaf|\\xed\\xa0\\x80|\\xf4\\x90\\x80\\x80|\\xe8\\xa6");
}

// A name with bytes that are no Shift-JIS character (a binary file name, a
// damaged archive entry) reaches stderr and the dialog as valid UTF-8.
TEST(MessageTest, BytesThatAreNoCharacterAreShownEscaped) {
    MessageRecorder recorder;
    testing::internal::CaptureStderr();
    Lorquin::ShowMessage("\x82\xa0\x82\xff\x1b.png", "\x83\x5c");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ソ: あ\\x82\\xff\\x1b.png\n");
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, "あ\\x82\\xff\\x1b.png");
}

TEST(MessageTest, GoesToThePresenterAsUtf8) {
    MessageRecorder recorder;
    Lorquin::ShowMessage("\x82\xa0!", "\x83\x5c");
    Lorquin::ShowMessage("plain", nullptr);
    Lorquin::ShowMessage(nullptr, nullptr);
    ASSERT_EQ(recorder.Messages().size(), 3u);
    EXPECT_EQ(recorder.Messages()[0].text, "あ!");
    EXPECT_EQ(recorder.Messages()[0].caption, std::optional<std::string>("ソ"));
    EXPECT_EQ(recorder.Messages()[1].text, "plain");
    EXPECT_EQ(recorder.Messages()[1].caption, std::nullopt);
    EXPECT_EQ(recorder.Messages()[2].text, "");
}

TEST(MessageTest, AlwaysWritesToStderr) {
    MessageRecorder recorder;
    testing::internal::CaptureStderr();
    Lorquin::ShowMessage("label\n\x82\xb1\x82\xcc", "\x83\x5c");
    Lorquin::ShowMessage("no caption", nullptr);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("ソ"), std::string::npos);
    EXPECT_NE(written.find("label\nこの"), std::string::npos);
    EXPECT_NE(written.find("no caption\n"), std::string::npos);
    Lorquin::SetMessagePresenter(nullptr);
    testing::internal::CaptureStderr();
    Lorquin::ShowMessage("headless", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "headless\n");
}

// Lines that only explain (what was refused and why) reach stderr alone,
// never the dialog, with a name from the game made readable like a message.
TEST(MessageTest, StderrLinesSkipTheDialogAndShowEveryByte) {
    MessageRecorder recorder;
    testing::internal::CaptureStderr();
    Lorquin::TellOnStderr("text: font height %d is outside %d to %d", 200, 1, 127);
    Lorquin::TellOnStderrAbout("image\\\x82\xa0\xff.png", "not loaded: %s", "no drawing device");
    Lorquin::TellOnStderrAbout(nullptr, "%s", "\x1b[2J");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "text: font height 200 is outside 1 to 127\n"
                                                      "image\\あ\\xff.png: not loaded: no drawing device\n"
                                                      "\\x1b[2J\n");
    EXPECT_TRUE(recorder.Messages().empty());
}

TEST(FileListingTest, SortsByUpperCasedNameAndFiltersBySuffix) {
    ScratchFolder folder;
    for (const char* name : {"b.txt", "A.TXT", "c.Txt", "a.vyn", "_x.txt", "Z.txt", "txt"})
        folder.Write(name, "x");
    folder.MakeFolder("sub.txt");

    std::vector<std::string> names;
    std::vector<bool> directories;
    for (const Lorquin::DirectoryEntry& entry : Lorquin::ListFolder(folder.Path(), ".txt")) {
        names.push_back(entry.name);
        directories.push_back(entry.is_directory);
    }
    // '_' (0x5F) sorts after every capital letter, which is what every
    // letter is compared as.
    EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "b.txt", "c.Txt", "sub.txt", "Z.txt", "_x.txt"}));
    EXPECT_EQ(directories, (std::vector<bool>{false, false, false, true, false, false}));

    EXPECT_EQ(Lorquin::ListFolder(folder.Path()).size(), 8u);
    EXPECT_TRUE(Lorquin::ListFolder(folder.Path() + "/none").empty());
}

// The six characters between 'Z' and 'a' sort after every letter, and a
// letter's case never matters; digits and '!' still come before letters.
TEST(FileListingTest, PunctuationBetweenTheCasesSortsAfterLetters) {
    ScratchFolder folder;
    for (const char* name : {"main.txt", "_init.txt", "[a].txt", "`q.txt", "^up.txt", "]z.txt", "Zed.txt",
                             "b\\c.txt", "9.txt", "!x.txt", "zz.txt"}) {
        folder.Write(name, "x");
    }
    std::vector<std::string> names;
    for (const auto& entry : Lorquin::ListFolder(folder.Path(), ".txt")) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"!x.txt", "9.txt", "b\\c.txt", "main.txt", "Zed.txt", "zz.txt",
                                               "[a].txt", "]z.txt", "^up.txt", "_init.txt", "`q.txt"}));
}

TEST(FileListingTest, NamesDifferingOnlyInCaseHaveAFixedOrder) {
    ScratchFolder folder;
    folder.Write("data.vyn", "1");
    folder.Write("DATA.vyn", "2");
    folder.Write("Data.vyn", "3");
    std::vector<std::string> names;
    for (const auto& entry : Lorquin::ListFolder(folder.Path(), ".VYN")) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"DATA.vyn", "Data.vyn", "data.vyn"}));
}

TEST(ScriptPathTest, ResolvesSeparatorsEncodingAndCase) {
    ScratchFolder folder;
    folder.Write("Image/Back.PNG", "png");
    folder.Write("ソ/a.txt", "sjis");
    folder.Write("exact/file", "e");
    const std::string root = folder.Path();
    struct Case {
        const char* name;
        std::string script_path;
        std::string expected;
    };
    const Case cases[] = {
        {"as written", root + "/exact/file", root + "/exact/file"},
        {"backslashes", root + "\\exact\\file", root + "/exact/file"},
        {"case of each component", root + "\\image\\back.png", root + "/Image/Back.PNG"},
        {"trail byte 0x5C is not a separator", root + "\\\x83\x5c\\A.TXT", root + "/ソ/a.txt"},
        {"missing file keeps the found folders", root + "\\IMAGE\\none.png", root + "/Image/none.png"},
        {"missing folder keeps the rest as written", root + "\\nope\\Back.png", root + "/nope/Back.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lorquin::ResolveScriptPath(c.script_path), c.expected);
    }
    EXPECT_EQ(Lorquin::ResolveScriptPath(""), "");
}

TEST(InputFileTest, ReadsSeeksAndRefusesFolders) {
    ScratchFolder folder;
    const std::string path = folder.Write("f.bin", std::string("0123456789", 10));
    Lorquin::InputFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.Size(), 10u);
    ASSERT_TRUE(file.Seek(6));
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_FALSE(file.Seek(11));

    Lorquin::InputFile folder_file;
    EXPECT_FALSE(folder_file.Open(folder.Path()));
    EXPECT_FALSE(folder_file.Open(folder.Path() + "/missing"));
    EXPECT_EQ(Lorquin::ReadWholeFile(path), std::optional<std::string>("0123456789"));
    EXPECT_EQ(Lorquin::ReadWholeFile(folder.Path()), std::nullopt);
}

// A named pipe without a writer is refused at once instead of waiting for
// one, like any other thing that is not a file.
TEST(InputFileTest, NamedPipeIsRefusedWithoutWaiting) {
    ScratchFolder folder;
    const std::string fifo = folder.Path() + "/pipe.txt";
    ASSERT_TRUE(lorquin_test::MakeFifo(fifo));
    const std::optional<std::string> seen = lorquin_test::RunWithoutHanging([&] {
        Lorquin::InputFile file;
        const bool opened = file.Open(fifo);
        const bool read_whole = Lorquin::ReadWholeFile(fifo).has_value();
        return std::string(opened ? "opened" : "refused") + " " + (read_whole ? "read" : "unread");
    });
    ASSERT_TRUE(seen.has_value()) << "opening a named pipe blocked";
    EXPECT_EQ(*seen, "refused unread");
}

// A refused open says why, in words a message can show: what the path is
// instead of a file, or the system's reason.
TEST(InputFileTest, RefusalSaysWhy) {
    ScratchFolder folder;
    const std::string fifo = folder.Path() + "/pipe.txt";
    ASSERT_TRUE(lorquin_test::MakeFifo(fifo));
    const std::string unreadable = folder.Write("locked.txt", "x");
    ASSERT_EQ(::chmod(unreadable.c_str(), 0), 0);
    const bool privileged = ::geteuid() == 0;  // reads whatever the mode says
    struct Case {
        std::string path;
        bool opens;
        bool missing;
        std::string failure;
    };
    const Case cases[] = {
        {folder.Write("ok.txt", "x"), true, false, ""},
        {folder.Path() + "/none.txt", false, true, "No such file or directory"},
        {folder.Path() + "/ok.txt/below", false, true, "Not a directory"},
        {folder.Path(), false, false, "a folder, not a file"},
        {fifo, false, false, "a named pipe, not a file"},
        {"/dev/null", false, false, "a device, not a file"},
        {unreadable, privileged, false, privileged ? "" : "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Lorquin::InputFile file;
        EXPECT_EQ(file.Open(c.path), c.opens);
        EXPECT_EQ(file.Missing(), c.missing);
        EXPECT_EQ(file.OpenFailure(), c.failure);
        EXPECT_EQ(file.Identity().has_value(), c.opens);
    }
}

// What the path names now, as the system tells it.
std::optional<Lorquin::FileIdentity> IdentityAt(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return Lorquin::FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                                 static_cast<std::uint64_t>(status.st_ino)};
}

// The identity of an open file is the file read, not what its path names later.
TEST(InputFileTest, IdentityIsTheFileOpened) {
    ScratchFolder folder;
    const std::string path = folder.Write("a.vyn", "first");
    Lorquin::InputFile file;
    ASSERT_TRUE(file.Open(path));
    const std::optional<Lorquin::FileIdentity> opened = file.Identity();
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened, IdentityAt(path));
    ASSERT_EQ(std::rename(folder.Write("b.vyn", "second").c_str(), path.c_str()), 0);
    EXPECT_EQ(file.Identity(), opened);
    EXPECT_NE(IdentityAt(path), opened);
}

// A file opened without waiting still reads all of it afterwards.
TEST(InputFileTest, LargeFileReadsWhole) {
    ScratchFolder folder;
    std::string contents(1 << 20, '\0');
    for (std::size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>(i * 7);
    const std::string path = folder.Write("big.bin", contents);
    EXPECT_EQ(Lorquin::ReadWholeFile(path), std::optional<std::string>(contents));
}

// A stream is read to its end, refused one byte past the limit, or given
// up when the stop question says so, also while a pipe stays open with
// nothing to read (the question is asked while the reader waits).
TEST(StreamReadingTest, ReadsToTheEndWithinTheLimitUntilAskedToStop) {
    struct Case {
        const char* what;
        std::string written;
        bool writer_stays;
        std::uint64_t limit;
        Lorquin::StreamEnd end;
        std::string taken;
    };
    const Case cases[] = {
        {"a pipe written and closed", "abc", false, 10, Lorquin::StreamEnd::Reached, "abc"},
        {"exactly the limit", "abcd", false, 4, Lorquin::StreamEnd::Reached, "abcd"},
        {"one byte past the limit", "abcde", false, 4, Lorquin::StreamEnd::TooLong, ""},
        {"a pipe that stays open", "ab", true, 10, Lorquin::StreamEnd::Stopped, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const Lorquin::FileDescriptor reader(ends[0]);
        Lorquin::FileDescriptor writer(ends[1]);
        ASSERT_EQ(::write(writer.Get(), c.written.data(), c.written.size()),
                  static_cast<ssize_t>(c.written.size()));
        if (!c.writer_stays) writer.Reset();
        std::string taken;
        int asked_with_nothing_to_read = 0;
        int error = 0;
        // Once everything written was taken, a reader of a pipe that stays
        // open can only wait: the first question then says go on, so it
        // waits, and the one it asks while waiting says stop.
        const Lorquin::StreamEnd end = Lorquin::ReadToEndWithin(
            reader.Get(), c.limit,
            [&] {
                if (c.writer_stays && taken.size() == c.written.size()) ++asked_with_nothing_to_read;
                return asked_with_nothing_to_read == 2;
            },
            [&taken](std::string_view piece) { taken += piece; }, error);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(asked_with_nothing_to_read, c.end == Lorquin::StreamEnd::Stopped ? 2 : 0);
        EXPECT_EQ(error, 0);
    }
}

// A kernel file that reads only in whole entries, and holds far more than
// the limit, is refused as too long, not failed on a read of an odd size.
TEST(StreamReadingTest, AKernelFileOfWholeEntriesIsRefusedPastTheLimit) {
    const Lorquin::FileDescriptor pagemap(::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(pagemap.Valid());
    std::uint64_t taken = 0;
    int error = 0;
    const Lorquin::StreamEnd end = Lorquin::ReadToEndWithin(
        pagemap.Get(), 100 * 1024 + 3, {}, [&taken](std::string_view piece) { taken += piece.size(); },
        error);
    EXPECT_EQ(end, Lorquin::StreamEnd::TooLong);
    EXPECT_EQ(error, 0);
    EXPECT_LE(taken, 100u * 1024 + 3);
}

}  // namespace
