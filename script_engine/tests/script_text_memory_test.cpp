// What a script that grows while it loads holds: this program counts every
// block of 1 MiB or more that it allocates, through its own operator new and
// delete, and the script's text is the only such block a load makes.

#include <lorquin/vyn_decode.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <lorquin/testing/current_folder.h>
#include <lorquin/testing/message_recorder.h>
#include <lorquin/testing/scratch_folder.h>

namespace {

constexpr std::size_t kLargeBlock = std::size_t{1} << 20;
constexpr std::size_t kMostLargeBlocks = 64;

struct LargeBlock {
    void* address;
    std::size_t size;
};

LargeBlock g_large_blocks[kMostLargeBlocks];
std::size_t g_large_block_count = 0;
std::size_t g_held = 0;       // bytes in large blocks now
std::size_t g_most_held = 0;  // the most since the last ForgetMostHeld

void Track(void* address, std::size_t size) {
    if (g_large_block_count == kMostLargeBlocks) std::abort();
    g_large_blocks[g_large_block_count++] = {address, size};
    g_held += size;
    if (g_held > g_most_held) g_most_held = g_held;
}

void Untrack(void* address) {
    for (std::size_t i = 0; i < g_large_block_count; ++i) {
        if (g_large_blocks[i].address != address) continue;
        g_held -= g_large_blocks[i].size;
        g_large_blocks[i] = g_large_blocks[--g_large_block_count];
        return;
    }
}

void ForgetMostHeld() { g_most_held = g_held; }

void Release(void* address) {
    if (address && g_large_block_count > 0) Untrack(address);
    std::free(address);
}

}  // namespace

void* operator new(std::size_t size) {
    void* address = std::malloc(size == 0 ? 1 : size);
    if (!address) std::abort();
    if (size >= kLargeBlock) Track(address, size);
    return address;
}

void operator delete(void* address) noexcept { Release(address); }

void operator delete(void* address, std::size_t) noexcept { Release(address); }

namespace {

using Lorquin::Testing::CurrentFolder;
using Lorquin::Testing::MessageRecorder;
using Lorquin::Testing::ScratchFolder;
using Lorquin::Testing::ShownMessage;

constexpr std::size_t kMegabyte = std::size_t{1} << 20;

class ScriptProbe : public Lorquin::vynDecode {
public:
    using vynDecode::vynDecode;
    std::size_t text_size() const { return text ? std::string(text).size() : 0; }
};

// Lengthens the file by `count` bytes, in pieces that are no large block.
void Append(const std::string& path, std::size_t count) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    ASSERT_NE(file, nullptr);
    const std::string piece(64 * 1024, 'y');
    for (std::size_t written = 0; written < count; written += piece.size())
        EXPECT_EQ(std::fwrite(piece.data(), 1, piece.size(), file), piece.size());
    EXPECT_EQ(std::fclose(file), 0);
}

// The scripts a game may have, each lengthened after its size was taken.
struct Source {
    const char* what;
    const char* file;
    std::string shown;
    int append_at;         // the stop question at which it is lengthened
    std::string start;     // what the file starts with: a scrambled one, its mask 0
    std::size_t overhead;  // what the text holds besides the file's bytes
    std::size_t less;      // what the text holds fewer (the mask)
};

const Source kSources[] = {
    {"a text file", "scr/a.txt", "scr\\a.txt", 2, "", 8, 0},
    {"a scrambled file", "a.vys", "a.vys", 1, std::string(4, '\0'), 0, 4},
};

std::string Write(ScratchFolder& folder, const Source& source, std::size_t size) {
    return folder.Write(source.file, source.start + std::string(size - source.start.size(), 'x'));
}

void Load(ScriptProbe& script) {
    if (!script.pack() && !script.Refused() && !script.LoadStopped()) script.load();
}

// A script that outgrows the size its file had when it was listed is read
// where it lies, in a block that never passes the limit: no second copy of
// the text is ever held beside it, also when the text passes the limit.
TEST(ScriptTextMemoryTest, AScriptLengthenedWhileItLoadsHoldsNoMoreThanTheLimit) {
    constexpr std::size_t kLimit = 8 * kMegabyte;
    struct Case {
        const char* what;
        std::size_t size;
        std::size_t appended;
        bool refused;
    };
    const Case cases[] = {
        {"lengthened within the limit", 6 * kMegabyte, 1 * kMegabyte, false},
        {"lengthened past the limit", 6 * kMegabyte, 4 * kMegabyte, true},
    };
    for (const Source& source : kSources) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(source.what) + ", " + c.what);
            ScratchFolder folder;
            CurrentFolder inside(folder.Path());
            MessageRecorder shown;
            const std::string path = Write(folder, source, c.size);
            ScriptProbe script("scr");
            script.LimitScriptText(kLimit);
            int asked = 0;
            script.AskWhileReading([&] {
                if (++asked == source.append_at) Append(path, c.appended);
                return false;
            });
            ForgetMostHeld();

            Load(script);

            EXPECT_LE(g_most_held, kLimit + 64);
            EXPECT_EQ(script.Refused(), c.refused);
            if (c.refused) {
                EXPECT_EQ(script.text_size(), 0u);
                EXPECT_EQ(shown.Messages(),
                          (std::vector<ShownMessage>{
                              {source.shown,
                               "the game's script would pass 8 MB with this file, the most it may hold"}}));
            } else {
                EXPECT_EQ(script.text_size(), c.size + c.appended + source.overhead - source.less);
                EXPECT_TRUE(shown.Messages().empty());
            }
        }
    }
}

// A small text that outgrows its block moves to a larger one piece by
// piece, and the stop question is asked between the pieces: a signal need
// not wait for the copy, and a yes leaves no text behind.
TEST(ScriptTextMemoryTest, AStopIsAskedWhileALengthenedTextMoves) {
    constexpr std::size_t kSize = 4 * kMegabyte;
    for (const Source& source : kSources) {
        for (const bool stop : {false, true}) {
            SCOPED_TRACE(std::string(source.what) + (stop ? ", stopped while it moves" : ", never stopped"));
            ScratchFolder folder;
            CurrentFolder inside(folder.Path());
            MessageRecorder shown;
            const std::string path = Write(folder, source, kSize);
            ScriptProbe script("scr");
            int asked = 0;
            int asked_while_moving = 0;  // while the old block and the new one are held
            script.AskWhileReading([&] {
                if (++asked == source.append_at) Append(path, kSize);
                if (g_large_block_count < 2) return false;
                ++asked_while_moving;
                return stop;
            });

            Load(script);

            if (stop) {
                EXPECT_EQ(asked_while_moving, 1);
                EXPECT_TRUE(script.LoadStopped());
                EXPECT_EQ(script.text_size(), 0u);
                EXPECT_EQ(g_held, 0u);
            } else {
                // Four megabytes moved: a question between each two of them.
                EXPECT_GE(asked_while_moving, 3);
                EXPECT_FALSE(script.LoadStopped());
                EXPECT_EQ(script.text_size(), 2 * kSize + source.overhead - source.less);
            }
            EXPECT_TRUE(shown.Messages().empty());
        }
    }
}

}  // namespace
