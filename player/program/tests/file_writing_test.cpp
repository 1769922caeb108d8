/*
 * Tests WriteWholeFile against real files in scratch folders. It covers whole content written new
 * or over an old file, the modes of new and replaced files, and links followed to their target
 * while the link itself stays. It also checks that each failure reports "cannot write PATH:
 * reason" and leaves the folder as it was, and that a size limit that cuts the write leaves the
 * old file whole. Further cases write to FIFOs whose reader takes everything, leaves early, or
 * never reads, the last ended by a termination signal. Names lists the folder so a leftover
 * temporary file shows, and Rescue frees a write that blocks and tells whether it had to.
 */
#include "platform/file_writing.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <lorquin/testing/file_size_limit.h>
#include <lorquin/testing/scratch_folder.h>

#include "platform/termination_signals.h"

namespace Quenmoor {
namespace {

using namespace std::chrono_literals;

class FileWritingTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return folder_ + "/" + name; }
    // A missing file reads as an empty string, since the failed stream yields no characters.
    static std::string Read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // The names in the scratch folder: a temporary file left behind shows.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        // Sorted, so comparisons with the expected lists do not depend on directory order.
        std::sort(names.begin(), names.end());
        return names;
    }

    Lorquin::Testing::ScratchFolder scratch_;
    // A reference into scratch_, which is declared first and so constructed first. Swapping the
    // two declarations would bind it to a folder not yet made.
    const std::string& folder_ = scratch_.Path();
};

// Runs `action` after `delay` unless the test is done first: a write that
// would block or loop for ever is freed by it, and the test can tell that it
// needed that.
class Rescue {
public:
    Rescue(std::chrono::milliseconds delay, std::function<void()> action)
        : thread_([this, delay, action = std::move(action)] {
              std::unique_lock<std::mutex> lock(mutex_);
              // The predicate form returns false only when the delay ran out with done_ still
              // false. Only then is the rescue marked as needed and the action run.
              if (!done_changed_.wait_for(lock, delay, [this] { return done_; })) {
                  needed_ = true;
                  // Unlocked before the action, so Done can take the mutex and set done_ while the
                  // action is still freeing the stuck write.
                  lock.unlock();
                  action();
              }
          }) {}
    // Destruction joins the thread, so an action that captures the test's locals by reference
    // never outlives them.
    ~Rescue() { Done(); }
    Rescue(const Rescue&) = delete;
    Rescue& operator=(const Rescue&) = delete;

    // True when the action had to run.
    bool Done() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        done_changed_.notify_all();
        // A second call finds the thread already joined and returns the same answer.
        if (thread_.joinable()) thread_.join();
        return needed_;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_changed_;
    bool done_ = false;
    bool needed_ = false;
    std::thread thread_;
};

// Reads the FIFO `path` to its end (waiting for its writer), as a reader
// that takes everything does.
std::string ReadFifo(const std::string& path) {
    // Opening a FIFO for reading waits for a writer, and reading ends once the last writer closes
    // it.
    std::ifstream fifo(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(fifo), {}};
}

TEST_F(FileWritingTest, WritesTheWholeContentNewOrOverwritten) {
    const std::string content(100000, 'x');
    std::string error;
    ASSERT_TRUE(WriteWholeFile(path("new"), content.data(), content.size(), error)) << error;
    EXPECT_EQ(Read(path("new")), content);

    // The old content is longer than 'short', so a leftover tail would show if the file were not
    // fully replaced.
    std::ofstream(path("old")) << "an older and longer content";
    ASSERT_TRUE(WriteWholeFile(path("old"), "short", 5, error)) << error;
    EXPECT_EQ(Read(path("old")), "short");
    // Exactly these two names: no temporary file was left beside them.
    EXPECT_EQ(Names(), (std::vector<std::string>{"new", "old"}));
}

// A new file is made as any program makes one; a file written over keeps
// who may read it.
TEST_F(FileWritingTest, PermissionsAreThoseOfANewFileOrKept) {
    // With umask 022, a file made with the usual 0666 ends as 0666 & ~022 = 0644, which is the
    // mode checked below.
    const mode_t umask_before = ::umask(022);
    std::string error;
    EXPECT_TRUE(WriteWholeFile(path("new"), "x", 1, error)) << error;
    std::ofstream(path("private")) << "old";
    // 0600 is stricter than the umask would give, so finding it afterwards shows the old mode was
    // carried over, not made new.
    ASSERT_EQ(::chmod(path("private").c_str(), 0600), 0);
    EXPECT_TRUE(WriteWholeFile(path("private"), "x", 1, error)) << error;
    ::umask(umask_before);

    struct stat status {};
    ASSERT_EQ(::stat(path("new").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    ASSERT_EQ(::stat(path("private").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(FileWritingTest, ALinkIsWrittenWhereItPointsAndStaysALink) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link name, where it points
        const char* there_before;                                // content of "target"; null: none
    };
    // '@' stands for the scratch folder's path, which makes the second case an absolute link.
    // 'sub/../target' passes through the real folder 'sub' made for each case.
    const Case cases[] = {
        {"a link to a file not made yet", {{"shot.png", "target"}}, nullptr},
        {"a link by its absolute path", {{"shot.png", "@/target"}}, nullptr},
        {"a chain of two links", {{"shot.png", "middle"}, {"middle", "target"}}, nullptr},
        {"a link through a folder", {{"shot.png", "sub/../target"}}, nullptr},
        {"a link to an existing file", {{"shot.png", "target"}}, "an older picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so one case's links never meet the next case.
        Lorquin::Testing::ScratchFolder scratch;
        const std::string folder = scratch.Path();
        scratch.MakeFolder("sub");
        for (auto [name, points_to] : c.links) {
            // '@/target' becomes FOLDER/target.
            if (points_to[0] == '@') points_to = folder + points_to.substr(1);
            ASSERT_EQ(::symlink(points_to.c_str(), (folder + "/" + name).c_str()), 0);
        }
        if (c.there_before) scratch.Write("target", c.there_before);
        const std::string shot = folder + "/shot.png";
        const std::string content(70000, 'p');
        std::string error;
        // Written in place of the link, if nothing else frees the writer.
        Rescue rescue(5s, [&shot] { ::unlink(shot.c_str()); });
        const bool written = WriteWholeFile(shot, content.data(), content.size(), error);
        // Done returns true only when the 5 s timeout fired, so false shows the write ended on its
        // own.
        EXPECT_FALSE(rescue.Done()) << "the write did not end by itself";
        EXPECT_TRUE(written) << error;
        // Compared with EXPECT_TRUE so that a mismatch does not print 70000 bytes twice.
        EXPECT_TRUE(Read(folder + "/target") == content) << "the picture is not where the link points";
        EXPECT_TRUE(std::filesystem::is_symlink(shot));
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // The folder holds 'sub', 'target' and each link, and nothing more. For the chain of two
        // links that is 2 + 2 = 4 names.
        EXPECT_EQ(names.size(), c.links.size() + 2) << "a temporary file was left";
    }
}

TEST_F(FileWritingTest, WhatCannotBeWrittenIsAFailureWithItsReason) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> links;
        const char* reason;
    };
    ::mkdir(path("folder").c_str(), 0755);
    // Each reason is the system's error text, appended after "cannot write PATH: ".
    const Case cases[] = {
        {"a folder that is not there", {}, "No such file or directory"},
        {"a link into a folder that is not there",
         {{"shot.png", "missing/target"}},
         "No such file or directory"},
        {"a link to itself", {{"shot.png", "shot.png"}}, "Too many levels of symbolic links"},
        {"two links to each other",
         {{"shot.png", "other"}, {"other", "shot.png"}},
         "Too many levels of symbolic links"},
        {"a folder", {{"shot.png", "folder"}}, "Is a directory"},
        {"a link to a folder with a slash", {{"shot.png", "folder/"}}, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, points_to] : c.links) {
            ASSERT_EQ(::symlink(points_to, path(name).c_str()), 0);
        }
        // With no links, the target is inside a folder that does not exist.
        const std::string shot = c.links.empty() ? path("missing/shot.png") : path("shot.png");
        std::string error;
        Rescue rescue(5s, [&shot] { ::unlink(shot.c_str()); });
        const bool written = WriteWholeFile(shot, "x", 1, error);
        EXPECT_FALSE(rescue.Done()) << "the write did not end by itself";
        EXPECT_FALSE(written);
        EXPECT_EQ(error, "cannot write " + shot + ": " + c.reason);
        // The links are removed before the check, so a failed write must have left nothing else
        // and the next case starts clean.
        for (const auto& [name, points_to] : c.links) ::unlink(path(name).c_str());
        EXPECT_EQ(Names(), std::vector<std::string>{"folder"});
    }
}

// Replacing needs only the folder's permission; a file its owner made
// read-only still stays as it is.
TEST_F(FileWritingTest, AFileWithoutWritePermissionStays) {
    // The superuser is not held back by mode bits, so the refusal cannot be observed as root.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
    std::ofstream(path("kept")) << "read only";
    ASSERT_EQ(::chmod(path("kept").c_str(), 0444), 0);
    std::string error;
    EXPECT_FALSE(WriteWholeFile(path("kept"), "x", 1, error));
    EXPECT_EQ(error, "cannot write " + path("kept") + ": Permission denied");
    // The old content and the single name show that nothing replaced the file and no temporary
    // file was left.
    EXPECT_EQ(Read(path("kept")), "read only");
    EXPECT_EQ(Names(), std::vector<std::string>{"kept"});
}

TEST_F(FileWritingTest, AFullDeviceIsAFailureAndTheDeviceStays) {
    const std::string content(4096, 'x');
    std::string error;
    // /dev/full opens like a file but fails every write with ENOSPC. The check afterwards shows
    // the device node was neither removed nor replaced.
    EXPECT_FALSE(WriteWholeFile("/dev/full", content.data(), content.size(), error));
    EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

// A file size limit stops the write part-way, as a full disk does: what was
// there before stays whole, and nothing new is left.
TEST_F(FileWritingTest, ACutWriteLeavesWhatWasThere) {
    const std::string content(5000, 'x');
    std::string new_error;
    std::string old_error;
    bool new_written = true;
    bool old_written = true;
    {
        // The 1000-byte limit lies below the 5000 bytes written, so both writes stop part-way; the
        // block scopes the limit.
        Lorquin::Testing::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.Holds());
        new_written = WriteWholeFile(path("new"), content.data(), content.size(), new_error);
        // The 12 bytes of "there before" fit under the limit.
        std::ofstream(path("old")) << "there before";
        old_written = WriteWholeFile(path("old"), content.data(), content.size(), old_error);
    }

    EXPECT_FALSE(new_written);
    EXPECT_EQ(new_error, "cannot write " + path("new") + ": File too large");
    EXPECT_FALSE(old_written);
    EXPECT_EQ(old_error, "cannot write " + path("old") + ": File too large");
    EXPECT_EQ(Read(path("old")), "there before");
    // Only 'old' is left: the failed write of 'new' left neither that file nor a partial temporary
    // one.
    EXPECT_EQ(Names(), std::vector<std::string>{"old"});
}

TEST_F(FileWritingTest, AFifoWithAReaderGetsTheWholeContent) {
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // 1 MiB, sixteen times Linux's default 64 KiB pipe buffer, so the writer must wait on the
    // reader many times.
    const std::string content(1 << 20, 'f');
    std::string received;
    // The reader runs on its own thread because opening either end of a FIFO waits until the other
    // end is opened.
    std::thread reader([&] { received = ReadFifo(fifo); });
    std::string error;
    const bool written = WriteWholeFile(fifo, content.data(), content.size(), error);
    reader.join();
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(received.size(), content.size());
    // Sizes are compared first, so a mismatch fails with a short message instead of printing a
    // megabyte.
    EXPECT_TRUE(received == content);
}

// The reader may go before the end: a failed write, not the end of the
// program by SIGPIPE.
TEST_F(FileWritingTest, AFifoWhoseReaderGoesEarlyIsAFailure) {
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string content(1 << 20, 'f');
    std::thread reader([&] {
        // Reads 10 bytes and closes while most of the 1 MiB is still unwritten, so a later write
        // finds no reader.
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
        char start[10];
        [[maybe_unused]] ssize_t got = ::read(fd, start, sizeof start);
        ::close(fd);
    });
    std::string error;
    const bool written = WriteWholeFile(fifo, content.data(), content.size(), error);
    reader.join();
    EXPECT_FALSE(written);
    // 'Broken pipe' is the text of EPIPE. The test process living on to check it shows SIGPIPE did
    // not end it.
    EXPECT_EQ(error, "cannot write " + fifo + ": Broken pipe");
}

// Waiting for a FIFO's reader, or for a reader that reads nothing, ends
// once a termination signal came.
TEST_F(FileWritingTest, ASignalEndsTheWaitForAFifo) {
    struct Case {
        const char* what;
        bool reader_opens;
    };
    // Two ways to wait. With no reader, opening for writing blocks. With a reader that never
    // reads, writes block once the pipe is full.
    for (const Case c : {Case{"no reader", false}, Case{"a reader that never reads", true}}) {
        SCOPED_TRACE(c.what);
        Lorquin::Testing::ScratchFolder scratch;
        const std::string fifo = scratch.PathOf("fifo");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // O_NONBLOCK lets the test open the read end without waiting for a writer to appear.
        const int reader = c.reader_opens ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        // Made inside each case, so the SIGTERM below is only recorded while it lives instead of
        // ending the test process.
        TerminationSignals signals;
        ASSERT_TRUE(signals.Installed());
        std::thread signal_sender([] {
            // The delay lets the write reach its blocking wait before the signal arrives.
            std::this_thread::sleep_for(300ms);
            ::kill(::getpid(), SIGTERM);
        });
        // Takes what the writer writes, so that a writer that ignores the
        // signal ends too.
        Rescue rescue(5s, [&fifo] { ReadFifo(fifo); });
        const std::string content(1 << 20, 'f');
        std::string error;
        const bool written = WriteWholeFile(fifo, content.data(), content.size(), error);
        signal_sender.join();
        // False means the write returned within 5 s, before the rescue had to drain the FIFO.
        EXPECT_FALSE(rescue.Done()) << "the signal did not end the wait";
        if (reader >= 0) ::close(reader);
        EXPECT_FALSE(written);
        // 'ended by a signal' is the writer's own wording, not a system error text.
        EXPECT_EQ(error, "cannot write " + fifo + ": ended by a signal");
    }
}

}  // namespace
}  // namespace Quenmoor
