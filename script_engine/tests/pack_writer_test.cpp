/*
 * Tests for WritePackFile, which packs the files of a folder into one archive: a 40-byte header
 * whose bytes 36 to 39 hold the entry count, then one 40-byte entry per file (a 32-byte name
 * field, then two 32-bit numbers, the file's offset and its size), then each file's bytes padded
 * with zeros to a multiple of 4. With kPackDataOnly only the padded blocks are written. The
 * fixture gives each test a scratch folder and records the messages shown, and EntryNames reads
 * the names back from the written bytes.
 */
#include <lorquin/pack_writer.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <lorquin/testing/message_recorder.h>
#include <lorquin/testing/scratch_folder.h>

#include "pack_bytes.h"

namespace {

using Lorquin::Testing::MessageRecorder;
using Lorquin::Testing::ReadBytes;
using Lorquin::Testing::ScratchFolder;
using Lorquin::Testing::ShownMessage;
using sources_test::Entry;
using sources_test::Header;
using sources_test::Le32;

// The entry names of an archive's directory, in order.
std::vector<std::string> EntryNames(const std::string& archive) {
    // A file shorter than the 40-byte header yields no names rather than reading past its end.
    std::vector<std::string> names;
    if (archive.size() < 40) return names;
    // Little-endian count; the top byte is widened to 32 bits before its shift so it never lands
    // in the sign bit of an int.
    const std::uint32_t count = static_cast<std::uint8_t>(archive[36]) |
                                static_cast<std::uint8_t>(archive[37]) << 8 |
                                static_cast<std::uint8_t>(archive[38]) << 16 |
                                static_cast<std::uint32_t>(static_cast<std::uint8_t>(archive[39])) << 24;
    // The second bound stops at the last complete entry, so a count larger than the file holds
    // cannot read past it.
    for (std::uint32_t i = 0; i < count && 40 + 40 * (i + 1) <= archive.size(); ++i) {
        const std::string field = archive.substr(40 + 40 * i, 32);
        // A name that fills all 32 bytes has no terminator; find then returns npos and the whole
        // field is kept.
        names.push_back(field.substr(0, field.find('\0')));
    }
    return names;
}

class PackWriterTest : public ::testing::Test {
protected:
    // Declared before folder and out, which are built from it in declaration order.
    ScratchFolder scratch;
    MessageRecorder messages;
    const std::string folder = scratch.PathOf("data");
    const std::string out = scratch.PathOf("out.vyn");
};

TEST_F(PackWriterTest, SmallFolderGivesByteExactArchive) {
    scratch.Write("data/b.png", "BBBBBBBB");
    scratch.Write("data/a.png", "AAAAA");

    ASSERT_TRUE(Lorquin::WritePackFile(out.c_str(), folder.c_str(), 0));

    // Data starts at 40 + 2 * 40 = 120; a.png's five bytes are padded to 8, so b.png starts at
    // 128. Entries come in name order, not in the order the files were written.
    const std::string expected = Header(2) + Entry("a.png", 120, 8) + Entry("b.png", 128, 8) +
                                 std::string("AAAAA\0\0\0", 8) + "BBBBBBBB";
    EXPECT_EQ(ReadBytes(out), expected);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(PackWriterTest, DataOnlyFlagWritesTheBlocksAlone) {
    scratch.Write("data/a.png", "AAAAA");
    scratch.Write("data/b.png", "BBBBBBBB");

    ASSERT_TRUE(Lorquin::WritePackFile(out.c_str(), folder.c_str(), Lorquin::kPackDataOnly));
    EXPECT_EQ(ReadBytes(out), std::string("AAAAA\0\0\0BBBBBBBB", 16));
}

// Eleven bytes pad to 12 and one byte to 4; the empty file adds nothing, and the padding after
// a.bin must be zeros, not bytes left over from it.
TEST_F(PackWriterTest, PaddingIsZeroEvenBehindALongerEarlierFile) {
    scratch.Write("data/a.bin", std::string(11, '\xFF'));
    scratch.Write("data/b.bin", "b");
    scratch.Write("data/c.bin", "");

    ASSERT_TRUE(Lorquin::WritePackFile(out.c_str(), folder.c_str(), Lorquin::kPackDataOnly));
    EXPECT_EQ(ReadBytes(out), std::string(11, '\xFF') + std::string(1, '\0') + std::string("b\0\0\0", 4));
}

TEST_F(PackWriterTest, SubfoldersOnlyWithTheirFlagAndWhereTheyAreMet) {
    scratch.Write("data/a.png", "a");
    scratch.Write("data/sub/c.png", "c");
    scratch.Write("data/sub/deeper/d.png", "d");
    scratch.Write("data/z.png", "z");

    struct Case {
        int flags;
        std::vector<std::string> names;
    };
    for (const Case& c :
         {Case{0, {"a.png", "z.png"}},
          Case{Lorquin::kPackSubfolders, {"a.png", "sub\\c.png", "sub\\deeper\\d.png", "z.png"}}}) {
        SCOPED_TRACE(c.flags);
        ASSERT_TRUE(Lorquin::WritePackFile(out.c_str(), folder.c_str(), c.flags));
        const std::string archive = ReadBytes(out);
        EXPECT_EQ(EntryNames(archive), c.names);
        // Header and entries take 40 bytes each, and each one-byte file pads to 4.
        EXPECT_EQ(archive.size(), 40 * (c.names.size() + 1) + 4 * c.names.size());
    }
}

TEST_F(PackWriterTest, NamesLongerThanTheFieldAreReportedAndLeftOut) {
    const std::string name32 = std::string(28, 'n') + ".png";
    // 33 characters, one more than the name field holds; name32 exactly fills it.
    const std::string name33 = std::string(29, 'm') + ".png";
    scratch.Write("data/" + name32, "1234");
    scratch.Write("data/" + name33, "5678");

    ASSERT_TRUE(Lorquin::WritePackFile(out.c_str(), folder.c_str(), 0));

    const std::string archive = ReadBytes(out);
    // Only name32 is packed, its data at 40 + 40 = 80, and the too-long name is reported once.
    EXPECT_EQ(archive, Header(1) + name32 + Le32(80) + Le32(4) + "1234");
    EXPECT_EQ(messages.Messages(),
              (std::vector<ShownMessage>{
                  {name33, "\u30d5\u30a1\u30a4\u30eb\u540d\u304c\u9577\u3059\u304e\u308b\u70ba\u3001"
                           "\u8ffd\u52a0\u3057\u307e\u305b\u3093\u3067\u3057\u305f\u3002"}}));
}

TEST_F(PackWriterTest, NothingToPackCreatesNoFile) {
    scratch.MakeFolder("data");
    scratch.MakeFolder("data/only-a-folder");
    // A folder holding only a subfolder (packed without kPackSubfolders) and a folder that does
    // not exist both count as nothing to pack.
    for (const std::string& source : {folder, scratch.PathOf("missing")}) {
        SCOPED_TRACE(source);
        EXPECT_FALSE(Lorquin::WritePackFile(out.c_str(), source.c_str(), 0));
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST_F(PackWriterTest, OutputThatCannotBeCreatedIsAFailure) {
    scratch.Write("data/a.png", "a");
    const std::string nowhere = scratch.PathOf("no-such-folder/out.vyn");
    EXPECT_FALSE(Lorquin::WritePackFile(nowhere.c_str(), folder.c_str(), 0));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(PackWriterTest, WriteFailureIsReportedAndADeviceIsLeftAlone) {
    // Every write to /dev/full fails; after the failure the device must not be removed, as a
    // partial archive would be.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    scratch.Write("data/a.png", std::string(70000, 'a'));
    EXPECT_FALSE(Lorquin::WritePackFile("/dev/full", folder.c_str(), 0));
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

// Caps the size of files this process may write, and lifts the cap again.
class FileSizeCap {
public:
    // Ignoring SIGXFSZ makes a write past the cap fail with an error instead of the signal ending
    // the process; the destructor restores the old limit and handler.
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previous_handler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit capped = previous_;
        capped.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    ~FileSizeCap() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previous_handler_);
    }
    bool active() const { return active_; }

private:
    rlimit previous_{};
    sighandler_t previous_handler_ = nullptr;
    bool active_ = false;
};

TEST_F(PackWriterTest, WriteFailureRemovesThePartialArchive) {
    scratch.Write("data/a.png", std::string(100000, 'a'));
    bool written = true;
    {
        FileSizeCap cap(4096);
        // A skip returns from the test; the cap's destructor still lifts the limit.
        if (!cap.active()) GTEST_SKIP() << "the file size cannot be capped here";
        // 100000 bytes cannot fit under a 4096-byte cap, so the write must fail and the partial
        // archive be removed.
        written = Lorquin::WritePackFile(out.c_str(), folder.c_str(), 0);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(PackWriterTest, OutputInsideThePackedFolderNeverPacksItself) {
    scratch.Write("data/a.png", "a");
    const std::string inside = scratch.PathOf("data/all.vyn");

    ASSERT_TRUE(Lorquin::WritePackFile(inside.c_str(), folder.c_str(), 0));
    const std::string first = ReadBytes(inside);
    // The second run finds the first archive in the folder.
    ASSERT_TRUE(Lorquin::WritePackFile(inside.c_str(), folder.c_str(), 0));

    EXPECT_EQ(ReadBytes(inside), first);
    EXPECT_EQ(EntryNames(first), (std::vector<std::string>{"a.png"}));
}

TEST_F(PackWriterTest, ScriptStylePathsWithBackslashesAreAccepted) {
    scratch.Write("data/sub/a.png", "abcd");
    const std::string source = folder + "\\sub";
    const std::string target = scratch.PathOf("data\\sub.vyn");

    ASSERT_TRUE(Lorquin::WritePackFile(target.c_str(), source.c_str(), 0));
    // Backslashes in both paths are read as folder separators, so the archive lands at
    // data/sub.vyn with a.png at offset 80.
    EXPECT_EQ(ReadBytes(scratch.PathOf("data/sub.vyn")), Header(1) + Entry("a.png", 80, 4) + "abcd");
}

TEST_F(PackWriterTest, EntryNamesAreShiftJis) {
    scratch.Write("data/\u540d\u524d.png", "abcd");  // 名前.png on disk, in UTF-8

    ASSERT_TRUE(Lorquin::WritePackFile(out.c_str(), folder.c_str(), 0));
    // The expected bytes are the name in Shift_JIS, not in the UTF-8 used on disk.
    EXPECT_EQ(EntryNames(ReadBytes(out)), (std::vector<std::string>{"\x96\xBC\x91\x4F.png"}));
}

}  // namespace
