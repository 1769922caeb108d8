// What the pack reader says when an archive cannot be used: one message
// naming the archive or the entry, with the reason.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pack_read_fixture.h"

namespace {

using namespace pack_read_test;

namespace fs = std::filesystem;

TEST_F(PackReadTest, AnArchiveThatCannotBeUsedIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        std::string caption;
        bool no_descriptor_left = false;
    };
    const std::string archive = Header(1) + Entry("x.png", 80, 4) + "xxxx";
    const std::vector<Case> cases = {
        {"missing", [](const std::string&) {}, kPackNotFound},
        {"a folder", [](const std::string& path) { fs::create_directory(path); },
         "the archive cannot be opened: a folder, not a file"},
        {"no descriptor left", [&](const std::string& path) { std::ofstream(path) << archive; },
         "the archive cannot be opened: Too many open files", true},
        {"no permission",
         [&](const std::string& path) {
             std::ofstream(path) << archive;
             fs::permissions(path, fs::perms::none);
         },
         "the archive cannot be opened: Permission denied"},
        {"empty", [](const std::string& path) { std::ofstream{path}; },
         "the archive's header cannot be read: the file holds only 0 bytes"},
        {"shorter than its header",
         [](const std::string& path) { std::ofstream(path) << std::string(39, '\0'); },
         "the archive's header cannot be read: the file holds only 39 bytes"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Permissions do not hold the superuser back.
        if (c.caption.ends_with("Permission denied") && geteuid() == 0) continue;
        messages.Clear();
        const std::string name = "refused" + std::to_string(index++) + ".vyn";
        const std::string path = scratch.PathOf(name);
        c.make(path);
        bool added = false;
        if (c.no_descriptor_left) {
            const ResourceLimit limit(RLIMIT_NOFILE, static_cast<rlim_t>(LowestFreeDescriptor()));
            added = Add(name);
        } else {
            added = Add(name);
        }
        EXPECT_FALSE(added);
        EXPECT_EQ(messages.Messages(), (std::vector<ShownMessage>{{path, c.caption}}));
        EXPECT_FALSE(Find("x.png").found);
    }
}

const std::string kChanged = "the archive changed after it was added; its directory is read again";

// An archive changed on disk while the game runs is noticed when it is next
// read from: its directory is read again from the file now there, or the
// archive is left out. Either is said once, not at every lookup.
TEST_F(PackReadTest, AnArchiveChangedOnDiskIsReadAgainOrLeftOutWithOneMessage) {
    const std::string original = Header(1) + Entry("x.png", 80, 4) + "old!";
    const std::string same_layout = Header(1) + Entry("x.png", 80, 4) + "new!";
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> change;
        bool found;
        std::string data;
        std::vector<std::string> captions;
    };
    const std::vector<Case> cases = {
        {"unchanged", [](const std::string&) {}, true, "old!", {}},
        {"rewritten with another layout",
         [&](const std::string& path) {
             scratch.Write(fs::path(path).filename().string(),
                           Header(2) + Entry("pad.png", 120, 4) + Entry("x.png", 124, 4) + "pad!new!");
         },
         true,
         "new!",
         {kChanged}},
        {"same layout and size, written later",
         [&](const std::string& path) {
             const fs::file_time_type written = fs::last_write_time(path);
             scratch.Write(fs::path(path).filename().string(), same_layout);
             fs::last_write_time(path, written + std::chrono::seconds(1));
         },
         true,
         "new!",
         {kChanged}},
        {"another file of the same size and time put in its place",
         [&](const std::string& path) {
             const std::string other = scratch.Write("other.vyn", same_layout);
             fs::last_write_time(other, fs::last_write_time(path));
             fs::rename(other, path);
         },
         true,
         "new!",
         {kChanged}},
        {"cut inside its directory",
         [](const std::string& path) { fs::resize_file(path, 50); },
         false,
         "",
         {kChanged, kEntryNotFound, kEntryNotFound}},
        {"cut inside its header",
         [](const std::string& path) { fs::resize_file(path, 10); },
         false,
         "",
         {"the archive changed after it was added and is left out: the archive's header cannot be read: the "
          "file holds only 10 bytes",
          kEntryNotFound, kEntryNotFound}},
        {"deleted",
         [](const std::string& path) { fs::remove(path); },
         false,
         "",
         {"the archive cannot be opened any more: No such file or directory", kEntryNotFound,
          kEntryNotFound}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vynPackRead::ClearPackRead();
        const std::string name = "changed" + std::to_string(index++) + ".vyn";
        const std::string path = scratch.Write(name, original);
        ASSERT_TRUE(Add(name));
        ASSERT_EQ(Find("x.png").data, "old!");
        messages.Clear();

        c.change(path);
        for (int lookup = 0; lookup < 2; ++lookup) {
            const Lookup found = Find("x.png");
            EXPECT_EQ(found.found, c.found);
            EXPECT_EQ(found.data, c.data);
        }
        std::vector<std::string> captions;
        for (const ShownMessage& message : messages.Messages()) {
            captions.push_back(message.caption.value_or(""));
            EXPECT_EQ(message.text, message.caption == kEntryNotFound ? "x.png" : path);
        }
        EXPECT_EQ(captions, c.captions);
    }
}

// A block for the entry that cannot be had is said, not taken for a missing
// entry.
TEST_F(PackReadTest, AnEntryThatCannotBeHeldInMemoryIsSaid) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator ends the process instead of failing";
#endif
    // 1 GiB of data in a sparse archive; the address space is then capped
    // below what a block for it takes.
    constexpr std::uint32_t kHuge = 1u << 30;
    const std::string path = scratch.Write("huge.vyn", Header(1) + Entry("huge.bin", 80, kHuge));
    fs::resize_file(path, 80 + std::uintmax_t{kHuge});
    ASSERT_TRUE(Add("huge.vyn"));
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t used = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));

    char* buffer = nullptr;
    {
        const ResourceLimit limit(RLIMIT_AS, used + (256u << 20));
        EXPECT_EQ(vynPackRead::GetFileFromPack("huge.bin", buffer), nullptr);
    }
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(
        messages.Messages(),
        (std::vector<ShownMessage>{
            {"huge.bin", "an archive entry of 1073741824 bytes cannot be held: Cannot allocate memory"}}));
}

}  // namespace
