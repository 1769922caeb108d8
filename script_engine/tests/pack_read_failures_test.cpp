// What the pack reader says when an archive cannot be used: one message
// naming the archive or the entry, with the reason.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

// The status of the file at `path`.
struct stat StatusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status;
}

// Writes `bytes` over the file at `path` in place and sets its modification
// time back to the nanosecond, as a careless tool may: only the change time,
// which the system keeps, tells the rewrite. Until the system's clock has
// moved on from the last change, that time would not move either, so the
// rewrite is repeated until it does.
void RewriteKeepingSizeAndTime(const ScratchFolder& scratch, const std::string& path,
                               const std::string& bytes) {
    const struct stat before = StatusOf(path);
    ASSERT_EQ(static_cast<std::uint64_t>(before.st_size), bytes.size());
    for (int attempt = 0; attempt < 1000; ++attempt) {
        scratch.Write(fs::path(path).filename().string(), bytes);
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        const struct stat after = StatusOf(path);
        ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        if (after.st_ctim.tv_sec != before.st_ctim.tv_sec || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec)
            return;
        usleep(1000);
    }
    FAIL() << "the change time did not move";
}

// An archive changed on disk while the game runs is noticed when a lookup
// needs it: when its directory in memory holds the name, and before a lookup
// answers that no archive does. Its directory is then read again from the
// file now there, or the archive is left out until the file reads as valid.
// Whatever happens is said once per change, however often the game looks the
// name up.
TEST_F(PackReadTest, AnArchiveChangedOnDiskIsReadAgainOrLeftOutWithOneMessagePerChange) {
    const std::string original = Header(1) + Entry("x.png", 80, 4) + "old!";
    const std::string same_layout = Header(1) + Entry("x.png", 80, 4) + "new!";
    const std::string with_y = Header(2) + Entry("x.png", 120, 4) + Entry("y.png", 124, 4) + "new!" + "yyyy";
    // One change of the file, then the same name looked up again and again.
    struct Step {
        std::function<void(const std::string& path)> change;
        const char* name;
        bool found;
        std::string data;
        std::vector<std::string> captions;  // of all those lookups
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const auto write = [&](const std::string& bytes) {
        return
            [&, bytes](const std::string& path) { scratch.Write(fs::path(path).filename().string(), bytes); };
    };
    const auto unchanged = [](const std::string&) {};
    const std::string left_out_empty =
        "the archive changed after it was added and is left out: the archive's header cannot be read: the "
        "file holds only 0 bytes";
    const std::string gone = "the archive cannot be opened any more: No such file or directory";
    const std::vector<Case> cases = {
        {"unchanged", {{unchanged, "x.png", true, "old!", {}}}},
        {"unchanged, asked for a name it lacks", {{unchanged, "y.png", false, "", {kEntryNotFound}}}},
        {"rewritten with another layout",
         {{write(Header(2) + Entry("pad.png", 120, 4) + Entry("x.png", 124, 4) + "pad!new!"),
           "x.png",
           true,
           "new!",
           {kChanged}}}},
        {"rewritten to add an entry", {{write(with_y), "y.png", true, "yyyy", {kChanged}}}},
        {"same layout and size, written later",
         {{[&](const std::string& path) {
               const fs::file_time_type written = fs::last_write_time(path);
               scratch.Write(fs::path(path).filename().string(), same_layout);
               fs::last_write_time(path, written + std::chrono::seconds(1));
           },
           "x.png",
           true,
           "new!",
           {kChanged}}}},
        {"rewritten in place keeping size and modification time, its entry elsewhere",
         {{[&](const std::string& path) {
               RewriteKeepingSizeAndTime(scratch, path, Header(1) + Entry("x.png", 82, 2) + "--ab");
           },
           "x.png",
           true,
           "ab",
           {kChanged}}}},
        {"another file of the same size and time put in its place",
         {{[&](const std::string& path) {
               const std::string other = scratch.Write("other.vyn", same_layout);
               fs::last_write_time(other, fs::last_write_time(path));
               fs::rename(other, path);
           },
           "x.png",
           true,
           "new!",
           {kChanged}}}},
        {"emptied, then written whole again (a rewrite that is not atomic)",
         {{write(""), "x.png", false, "", {left_out_empty, kEntryNotFound}},
          {unchanged, "x.png", false, "", {}},
          {write(with_y), "x.png", true, "new!", {kChanged}},
          {unchanged, "y.png", true, "yyyy", {}}}},
        {"emptied, then given an entry it lacked",
         {{write(""), "y.png", false, "", {left_out_empty, kEntryNotFound}},
          {write(with_y), "y.png", true, "yyyy", {kChanged}}}},
        {"cut inside its directory",
         {{[](const std::string& path) { fs::resize_file(path, 50); },
           "x.png",
           false,
           "",
           {kChanged, "the archive is damaged: its directory is missing"}},
          {write(original), "x.png", true, "old!", {kChanged}}}},
        {"cut inside its header",
         {{[](const std::string& path) { fs::resize_file(path, 10); },
           "x.png",
           false,
           "",
           {"the archive changed after it was added and is left out: the archive's header cannot be read: "
            "the "
            "file holds only 10 bytes",
            kEntryNotFound}}}},
        {"deleted, then put back",
         {{[](const std::string& path) { fs::remove(path); }, "x.png", false, "", {gone, kEntryNotFound}},
          {write(same_layout), "x.png", true, "new!", {kChanged}}}},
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
        int step_index = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE("step " + std::to_string(step_index++));
            step.change(path);
            for (int lookup = 0; lookup < 5; ++lookup) {
                const Lookup found = Find(step.name);
                EXPECT_EQ(found.found, step.found);
                EXPECT_EQ(found.data, step.data);
            }
            std::vector<std::string> captions;
            for (const ShownMessage& message : messages.Messages()) {
                captions.push_back(message.caption.value_or(""));
                EXPECT_EQ(message.text, message.caption == kEntryNotFound ? step.name : path);
            }
            EXPECT_EQ(captions, step.captions);
            messages.Clear();
        }
    }
}

// A file deleted while the game runs may leave its inode number to a new
// file made under another name; the new archive is then not the one added
// before, whatever its device and inode say. (Renaming the added file and
// rewriting it in place gives the new name the same device and inode for
// certain.)
TEST_F(PackReadTest, AnArchiveUnderANewNameIsAddedEvenWithTheInodeOfOneThatWentAway) {
    const std::string first = scratch.Write("first.vyn", Header(1) + Entry("x.png", 80, 4) + "old!");
    ASSERT_TRUE(Add("first.vyn"));
    ASSERT_EQ(Find("x.png").data, "old!");
    const ino_t inode = StatusOf(first).st_ino;
    const std::string second = scratch.PathOf("second.vyn");
    fs::rename(first, second);
    scratch.Write("second.vyn", Header(2) + Entry("x.png", 120, 4) + Entry("y.png", 124, 4) + "new!yyyy");
    ASSERT_EQ(StatusOf(second).st_ino, inode);
    messages.Clear();

    EXPECT_TRUE(Add("second.vyn"));
    for (int lookup = 0; lookup < 5; ++lookup) {
        EXPECT_EQ(Find("x.png").data, "new!");
        EXPECT_EQ(Find("y.png").data, "yyyy");
    }
    EXPECT_EQ(messages.Messages(),
              (std::vector<ShownMessage>{
                  {first, "the archive cannot be opened any more: No such file or directory"}}));
}

// The first archive that holds a name wins as the archives are now: an entry
// written into an earlier archive during play is taken from there, not from
// a later archive that held it all along.
TEST_F(PackReadTest, AnEntryAddedToAnEarlierArchiveWinsOverALaterOne) {
    scratch.Write("a.vyn", Header(1) + Entry("other.png", 80, 4) + "oooo");
    scratch.Write("b.vyn", Header(1) + Entry("bg.png", 80, 4) + "late");
    ASSERT_TRUE(Add("a.vyn"));
    ASSERT_TRUE(Add("b.vyn"));
    ASSERT_EQ(Find("bg.png").data, "late");
    scratch.Write("a.vyn", Header(2) + Entry("other.png", 120, 4) + Entry("bg.png", 124, 4) + "oooofrst");
    EXPECT_EQ(Find("bg.png").data, "frst");
    EXPECT_EQ(messages.Messages(), (std::vector<ShownMessage>{{scratch.PathOf("a.vyn"), kChanged}}));
}

// Adding the same archive again and again, or a missing one, says nothing new
// until the archives change.
TEST_F(PackReadTest, AnArchiveAddedAgainAndAgainIsToldOncePerChange) {
    scratch.Write("a.vyn", Header(1) + Entry("x.png", 80, 4) + "aaaa");
    for (int scene = 0; scene < 5; ++scene) {
        EXPECT_TRUE(Add("a.vyn"));
        EXPECT_FALSE(Add("missing.vyn"));
        EXPECT_FALSE(Find("y.png").found);
    }
    EXPECT_EQ(messages.Messages(), (std::vector<ShownMessage>{{scratch.PathOf("missing.vyn"), kPackNotFound},
                                                              {"y.png", kEntryNotFound}}));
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
