#include <lorquin/pack_read.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pack_read_fixture.h"
#include "without_hanging.h"

namespace {

using namespace pack_read_test;

TEST_F(PackReadTest, WrittenArchiveReadsBackWithExactSizes) {
    Pack("a.vyn", {{"a.png", "12345"}, {"b.png", "abcdefgh"}, {"sub/c.png", "c"}}, Lorquin::kPackSubfolders);
    ASSERT_TRUE(Add("a.vyn"));

    struct Case {
        const char* name;
        bool found;
        std::string data;
    };
    for (const Case& c : {Case{"a.png", true, std::string("12345\0\0\0", 8)}, Case{"b.png", true, "abcdefgh"},
                          Case{"sub\\c.png", true, std::string("c\0\0\0", 4)}, Case{"c.png", false, ""},
                          Case{"A.PNG", false, ""}, Case{"", false, ""}}) {
        SCOPED_TRACE(c.name);
        const Lookup lookup = Find(c.name);
        EXPECT_EQ(lookup.found, c.found);
        EXPECT_EQ(lookup.data, c.data);
    }
    EXPECT_EQ(messages.Messages(),
              (std::vector<ShownMessage>{
                  {"c.png", kEntryNotFound}, {"A.PNG", kEntryNotFound}, {"", kEntryNotFound}}));
}

TEST_F(PackReadTest, SharedBufferIsReusedAndTheSizeTellsWhereTheEntryEnds) {
    Pack("a.vyn", {{"big.bin", std::string(100, 'B')}, {"small.bin", std::string(40, 's')}});
    ASSERT_TRUE(Add("a.vyn"));

    std::size_t big_size = 0;
    const char* big = vynPackRead::GetFileFromPack("big.bin", &big_size);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big_size, 100u);

    std::size_t small_size = 0;
    const char* small = vynPackRead::GetFileFromPack("small.bin", &small_size);
    EXPECT_EQ(small, big);
    EXPECT_EQ(small_size, 40u);
    EXPECT_EQ(std::string(small, 100), std::string(40, 's') + std::string(60, 'B'));
}

TEST_F(PackReadTest, CallersBufferGrowsOnlyWhenTooSmall) {
    Pack("a.vyn", {{"four.bin", "4444"}, {"eight.bin", "88888888"}});
    ASSERT_TRUE(Add("a.vyn"));

    char* buffer = nullptr;
    std::size_t size = 0;
    ASSERT_EQ(vynPackRead::GetFileFromPack("eight.bin", buffer, &size), buffer);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(buffer, size), "88888888");
    char* const first = buffer;
    ASSERT_EQ(vynPackRead::GetFileFromPack("four.bin", buffer, &size), first);
    EXPECT_EQ(std::string(buffer, size), "4444");
    // A lookup that finds nothing leaves the buffer alone.
    EXPECT_EQ(vynPackRead::GetFileFromPack("none.bin", buffer, &size), nullptr);
    EXPECT_EQ(buffer, first);
    std::free(buffer);
}

TEST_F(PackReadTest, FirstArchiveAddedWins) {
    Pack("first.vyn", {{"bg.png", "one!"}});
    Pack("second.vyn", {{"bg.png", "two!"}, {"only2.png", "2222"}});
    ASSERT_TRUE(Add("first.vyn"));
    ASSERT_TRUE(Add("second.vyn"));

    EXPECT_EQ(Find("bg.png").data, "one!");
    EXPECT_EQ(Find("only2.png").data, "2222");
}

TEST_F(PackReadTest, NamesFillingTheWholeFieldAreFound) {
    const std::string name32 = std::string(28, 'n') + ".png";
    Pack("a.vyn", {{name32, "full"}});
    ASSERT_TRUE(Add("a.vyn"));

    EXPECT_EQ(Find(name32.c_str()).data, "full");
    // One byte more is a different name, even though the field holds its first 32.
    EXPECT_FALSE(Find((name32 + "x").c_str()).found);
    EXPECT_FALSE(Find(name32.substr(0, 31).c_str()).found);
}

TEST_F(PackReadTest, MissingArchiveIsReportedAndEarlierOnesStayUsable) {
    Pack("a.vyn", {{"a.png", "aaaa"}});
    ASSERT_TRUE(Add("a.vyn"));
    const std::string missing = scratch.PathOf("missing.vyn");

    EXPECT_FALSE(vynPackRead::AdditionPackRead(missing.c_str()));
    EXPECT_EQ(messages.Messages(), (std::vector<ShownMessage>{{missing, kPackNotFound}}));
    EXPECT_EQ(Find("a.png").data, "aaaa");
}

TEST_F(PackReadTest, ArchivePathsAreScriptPaths) {
    scratch.MakeFolder("Packs");
    Pack("Packs/Data.vyn", {{"a.png", "aaaa"}});
    // Backslashes and a case that differs from the file system's.
    const std::string path = scratch.Path() + "\\packs\\DATA.VYN";
    ASSERT_TRUE(vynPackRead::AdditionPackRead(path.c_str()));
    EXPECT_EQ(Find("a.png").data, "aaaa");
}

TEST_F(PackReadTest, NothingIsFoundWithoutArchivesOrAfterClearing) {
    EXPECT_FALSE(Find("a.png").found);
    Pack("a.vyn", {{"a.png", "aaaa"}});
    ASSERT_TRUE(Add("a.vyn"));
    ASSERT_TRUE(Find("a.png").found);
    vynPackRead::ClearPackRead();
    EXPECT_FALSE(Find("a.png").found);
    EXPECT_EQ(messages.Messages(),
              (std::vector<ShownMessage>{{"a.png", kEntryNotFound}, {"a.png", kEntryNotFound}}));
}

// Scripts add their archives again scene after scene; a second copy could
// never answer a lookup first, so adding one again changes nothing.
TEST_F(PackReadTest, AnArchiveAddedAgainIsNotOpenedAgain) {
    Pack("first.vyn", {{"bg.png", "one!"}});
    Pack("second.vyn", {{"bg.png", "two!"}, {"only2.png", "2222"}});
    ASSERT_TRUE(Add("first.vyn"));
    ASSERT_TRUE(Add("second.vyn"));
    const int descriptors = OpenDescriptors();
    const std::string other_spelling = scratch.Path() + "\\FIRST.VYN";
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(Add("second.vyn"));
        ASSERT_TRUE(vynPackRead::AdditionPackRead(other_spelling.c_str()));
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(Find("bg.png").data, "one!");
    EXPECT_EQ(Find("only2.png").data, "2222");
    EXPECT_TRUE(messages.Messages().empty());
}

// A script may add any number of archives. None of them keeps a descriptor
// between lookups, so with only a few descriptors to spare every archive
// still answers, and the player can still open its own files.
TEST_F(PackReadTest, AddedArchivesHoldNoDescriptor) {
    constexpr int kArchives = 300;
    for (int i = 0; i < kArchives; ++i) {
        // Entry e7.png of archive many/7.vyn holds "E007".
        char archive[32], entry[32], data[8];
        std::snprintf(archive, sizeof archive, "many/%d.vyn", i);
        std::snprintf(entry, sizeof entry, "e%d.png", i);
        std::snprintf(data, sizeof data, "E%03d", i);
        scratch.Write(archive, Header(1) + Entry(entry, 80, 4) + data);
    }
    const int descriptors = OpenDescriptors();
    {
        const ResourceLimit limit(RLIMIT_NOFILE, static_cast<rlim_t>(descriptors + 4));
        for (int i = 0; i < kArchives; ++i) ASSERT_TRUE(Add("many/" + std::to_string(i) + ".vyn")) << i;
        EXPECT_EQ(Find("e0.png").data, "E000");
        EXPECT_EQ(Find("e150.png").data, "E150");
        EXPECT_EQ(Find("e299.png").data, "E299");
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_TRUE(messages.Messages().empty());
}

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total_pages = 0;
    std::size_t resident_pages = 0;
    statm >> total_pages >> resident_pages;
    return resident_pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The shared buffer stays for the next lookup while it is small; one that a
// huge entry needed is given back once its data is used.
TEST_F(PackReadTest, OnlyASmallSharedBufferIsKeptAfterUse) {
    Pack("small.vyn", {{"big.bin", std::string(100, 'B')}, {"small.bin", std::string(40, 's')}});
    ASSERT_TRUE(Add("small.vyn"));
    const char* big = vynPackRead::GetFileFromPack("big.bin");
    vynPackRead::ReleaseLargeBuffer();
    const char* small = vynPackRead::GetFileFromPack("small.bin");
    EXPECT_EQ(small, big);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(std::string(small, 100), std::string(40, 's') + std::string(60, 'B'));

#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "freed memory stays in the sanitizer's quarantine";
#endif
    // 64 MiB of data in a sparse archive, so that nothing that large is written.
    constexpr std::uint32_t kHuge = 64u << 20;
    const std::string path = scratch.Write("huge.vyn", Header(1) + Entry("huge.bin", 80, kHuge));
    std::filesystem::resize_file(path, 80 + std::uintmax_t{kHuge});
    ASSERT_TRUE(Add("huge.vyn"));
    const std::size_t before = ResidentBytes();
    std::size_t size = 0;
    ASSERT_NE(vynPackRead::GetFileFromPack("huge.bin", &size), nullptr);
    EXPECT_EQ(size, kHuge);
    EXPECT_GE(ResidentBytes(), before + kHuge / 2);
    vynPackRead::ReleaseLargeBuffer();
    EXPECT_LT(ResidentBytes(), before + (4u << 20));
}

// What an archive claims is checked before it costs anything: a count no
// archive reaches refuses the archive when it is added (reading a directory
// of 2^31 entries took seconds at every lookup), and an entry larger than
// the caller accepts is refused before a byte of it is read.
TEST_F(PackReadTest, ClaimsBeyondWhatIsAcceptedAreRefusedUnread) {
    scratch.Write("huge-count.vyn", Header(0x7FFFFFFF) + Entry("x.png", 80, 4) + "xxxx");
    EXPECT_FALSE(Add("huge-count.vyn"));
    EXPECT_FALSE(Find("x.png").found);

    Pack("big.vyn", {{"big.png", std::string(100, 'B')}, {"small.png", "ssss"}});
    ASSERT_TRUE(Add("big.vyn"));
    char* buffer = nullptr;
    std::size_t size = 0;
    EXPECT_EQ(vynPackRead::GetFileFromPack("big.png", buffer, &size, 64), nullptr);
    EXPECT_EQ(buffer, nullptr);  // nothing was sized for it
    ASSERT_NE(vynPackRead::GetFileFromPack("small.png", buffer, &size, 64), nullptr);
    EXPECT_EQ(std::string(buffer, size), "ssss");
    std::free(buffer);

    EXPECT_EQ(
        messages.Messages(),
        (std::vector<ShownMessage>{
            {scratch.PathOf("huge-count.vyn"), "the archive claims more entries than any archive holds"},
            {"x.png", kEntryNotFound},
            {"big.png", "an archive entry of 100 bytes, more than the 64 bytes it may have here"}}));
}

// A damaged archive hands out nothing it does not hold, and a lookup it fails
// says what is damaged, naming the archive's file, once however often the
// name is asked for; a name it simply lacks is "not found".
TEST_F(PackReadTest, DamagedArchivesHandOutNothingAndSayWhatIsDamaged) {
    const std::string good_entry = Entry("x.png", 80, 4);
    const std::string damaged = "the archive is damaged: ";
    struct Case {
        const char* what;
        std::string archive;
        const char* name;
        bool found;
        std::string caption;  // of the one message shown; none when found
    };
    const std::vector<Case> cases = {
        {"header without its entries", Header(1), "x.png", false, damaged + "its directory is missing"},
        {"entry cut short", Header(1) + good_entry.substr(0, 20), "x.png", false,
         damaged + "its directory is missing"},
        {"count larger than the file holds", Header(1000) + good_entry + "xxxx", "x.png", true, ""},
        {"count larger than the file holds, a name not there", Header(1000) + good_entry + "xxxx", "y.png",
         false, damaged + "its directory is cut short: it holds 1 of 1000 entries"},
        {"count that is negative", Header(0xFFFFFFFF) + good_entry + "xxxx", "x.png", false, kEntryNotFound},
        {"data past the end", Header(1) + Entry("x.png", 80, 8) + "xxxx", "x.png", false,
         damaged + "the entry x.png is cut short: the file holds 4 of its 8 bytes"},
        {"offset past the end", Header(1) + Entry("x.png", 0xFFFFFFF0, 4) + "xxxx", "x.png", false,
         damaged + "the entry x.png lies past its end"},
        {"entry starting at the end", Header(1) + Entry("x.png", 80, 3), "x.png", false,
         damaged + "the entry x.png lies past its end"},
        {"huge size", Header(1) + Entry("x.png", 80, 0xFFFFFFFC) + "xxxx", "x.png", false,
         damaged + "the entry x.png is cut short: the file holds 4 of its 4294967292 bytes"},
        {"bad entry, then a good one",
         Header(2) + Entry("x.png", 120, 0x7FFFFFFF) + Entry("x.png", 120, 4) + "xxxx", "x.png", true, ""},
        {"bad entry, a name not there",
         Header(2) + Entry("x.png", 120, 0x7FFFFFFF) + Entry("x.png", 120, 4) + "xxxx", "y.png", false,
         kEntryNotFound},
        {"sound archive", Header(1) + good_entry + "xxxx", "x.png", true, ""},
        {"sound archive, a name not there", Header(1) + good_entry + "xxxx", "y.png", false, kEntryNotFound},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vynPackRead::ClearPackRead();
        messages.Clear();
        const std::string name = "corrupt" + std::to_string(index++) + ".vyn";
        const std::string path = scratch.Write(name, c.archive);
        ASSERT_TRUE(Add(name));

        for (int lookup = 0; lookup < 3; ++lookup) {
            // A buffer with bytes of an earlier read must not come back as data.
            char* buffer = static_cast<char*>(std::malloc(16));
            std::memset(buffer, 'S', 16);
            std::size_t size = 12345;
            const char* data = vynPackRead::GetFileFromPack(c.name, buffer, &size);
            if (c.found) {
                ASSERT_NE(data, nullptr);
                EXPECT_EQ(std::string(data, size), "xxxx");
            } else {
                EXPECT_EQ(data, nullptr);
                EXPECT_EQ(size, 12345u);
            }
            std::free(buffer);
        }
        if (c.found) {
            EXPECT_TRUE(messages.Messages().empty());
        } else {
            EXPECT_EQ(messages.Messages(),
                      (std::vector<ShownMessage>{{c.caption == kEntryNotFound ? c.name : path, c.caption}}));
        }
    }
}

// An archive copied without the fill bytes behind its last file still holds
// every byte of that file; cut any deeper and the archive is damaged.
TEST_F(PackReadTest, ArchiveCutInsideTheLastFillBytesHandsOutWhatIsThere) {
    // "first" fills its 8 bytes; "last.png" is a 5-byte file in 8 bytes.
    const std::string whole = Header(2) + Entry("first", 120, 8) + Entry("last.png", 128, 8) + "firstAAA" +
                              "PNG!!" + std::string(3, '\0');
    ASSERT_EQ(whole.size(), 136u);
    struct Case {
        std::size_t cut;  // bytes missing at the end
        bool found;
        std::string data;
        std::string damage;  // what the lookup says when nothing is found
    };
    const std::vector<Case> cases = {
        {0, true, std::string("PNG!!") + std::string(3, '\0'), ""},
        {1, true, std::string("PNG!!") + std::string(2, '\0'), ""},
        {2, true, std::string("PNG!!") + std::string(1, '\0'), ""},
        {3, true, "PNG!!", ""},
        {4, false, "",
         "the archive is damaged: the entry last.png is cut short: the file holds 4 of its 8 bytes"},
        {7, false, "",
         "the archive is damaged: the entry last.png is cut short: the file holds 1 of its 8 bytes"},
        {8, false, "", "the archive is damaged: the entry last.png lies past its end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cut " + std::to_string(c.cut));
        vynPackRead::ClearPackRead();
        messages.Clear();
        const std::string name = "cut" + std::to_string(c.cut) + ".vyn";
        scratch.Write(name, whole.substr(0, whole.size() - c.cut));
        ASSERT_TRUE(Add(name));

        const Lookup last = Find("last.png");
        EXPECT_EQ(last.found, c.found);
        EXPECT_EQ(last.data, c.data);
        EXPECT_EQ(Find("first").data, "firstAAA");
        if (c.found) {
            EXPECT_TRUE(messages.Messages().empty());
        } else {
            EXPECT_EQ(messages.Messages(), (std::vector<ShownMessage>{{scratch.PathOf(name), c.damage}}));
        }
    }
}

// An entry that starts at the archive's end has nothing of its file there,
// even when its size is below 4.
TEST_F(PackReadTest, EntryStartingAtTheEndIsMissing) {
    scratch.Write("end.vyn", Header(1) + Entry("x.png", 80, 3));
    ASSERT_TRUE(Add("end.vyn"));
    EXPECT_FALSE(Find("x.png").found);
}

// A named pipe called like an archive is refused for what it is, and the
// player does not wait for someone to write into it.
TEST_F(PackReadTest, NamedPipeInPlaceOfAnArchiveIsRefused) {
    Pack("good.vyn", {{"x.png", "good"}});
    ASSERT_TRUE(lorquin_test::MakeFifo(scratch.PathOf("pipe.vyn")));
    const std::optional<std::string> seen = lorquin_test::RunWithoutHanging([&] {
        const bool added = Add("pipe.vyn");
        const bool good_added = Add("good.vyn");
        std::string result =
            std::string(added ? "added" : "refused") + (good_added ? " good" : "") + " " + Find("x.png").data;
        for (const ShownMessage& message : messages.Messages())
            result.append("\n").append(message.caption.value_or("")).append(": ").append(message.text);
        return result;
    });
    ASSERT_TRUE(seen.has_value()) << "adding a named pipe blocked";
    EXPECT_EQ(*seen, "refused good good\nthe archive cannot be opened: a named pipe, not a file: " +
                         scratch.PathOf("pipe.vyn"));
}

TEST_F(PackReadTest, CorruptArchiveDoesNotHideALaterOne) {
    scratch.Write("bad.vyn", Header(3) + Entry("x.png", 200, 4));
    Pack("good.vyn", {{"x.png", "good"}});
    ASSERT_TRUE(Add("bad.vyn"));
    ASSERT_TRUE(Add("good.vyn"));

    EXPECT_EQ(Find("x.png").data, "good");
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
