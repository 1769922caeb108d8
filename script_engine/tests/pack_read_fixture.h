#pragma once

// The fixture of the pack reader's tests: archives packed from files or
// written byte by byte into a scratch folder, lookups that return the
// entry's exact bytes, and the messages shown meanwhile.

#include <lorquin/pack_read.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <lorquin/testing/message_recorder.h>
#include <lorquin/testing/scratch_folder.h>

#include <lorquin/pack_writer.h>

#include "pack_bytes.h"

namespace pack_read_test {

using Lorquin::Testing::MessageRecorder;
using Lorquin::Testing::ScratchFolder;
using Lorquin::Testing::ShownMessage;
using sources_test::Entry;
using sources_test::Header;

// "このファイルが見つからなかったです"
inline const std::string kEntryNotFound =
    "\u3053\u306e\u30d5\u30a1\u30a4\u30eb\u304c\u898b\u3064\u304b\u3089\u306a\u304b\u3063\u305f\u3067\u3059";
// "指定されたパックファイルが見つかりません"
inline const std::string kPackNotFound =
    "\u6307\u5b9a\u3055\u308c\u305f\u30d1\u30c3\u30af\u30d5\u30a1\u30a4\u30eb\u304c\u898b\u3064\u304b\u308a"
    "\u307e\u305b\u3093";

// What a lookup handed out: the bytes of the entry's exact size.
struct Lookup {
    bool found = false;
    std::string data;
};

inline Lookup Find(const char* name) {
    std::size_t size = 0;
    const char* data = vynPackRead::GetFileFromPack(name, &size);
    if (!data) return {};
    return {true, std::string(data, size)};
}

// The descriptors this process has open.
inline int OpenDescriptors() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// The descriptor the next open would get: every one below it is in use.
inline int LowestFreeDescriptor() {
    const int descriptor = dup(STDERR_FILENO);
    if (descriptor >= 0) close(descriptor);
    return descriptor;
}

// Sets a resource limit's soft value for a while.
class ResourceLimit {
public:
    ResourceLimit(int resource, rlim_t most) : resource_(resource) {
        active_ = getrlimit(resource_, &saved_) == 0;
        struct rlimit lowered = saved_;
        lowered.rlim_cur = most;
        active_ = active_ && setrlimit(resource_, &lowered) == 0;
        EXPECT_TRUE(active_) << "the limit could not be set";
    }
    ~ResourceLimit() {
        if (active_) setrlimit(resource_, &saved_);
    }
    ResourceLimit(const ResourceLimit&) = delete;
    ResourceLimit& operator=(const ResourceLimit&) = delete;

private:
    int resource_;
    struct rlimit saved_ {};
    bool active_ = false;
};

class PackReadTest : public ::testing::Test {
protected:
    void SetUp() override { vynPackRead::ClearPackRead(); }
    void TearDown() override { vynPackRead::ReleasePackRead(); }

    // Packs the files {name, bytes} of a fresh folder into `archive`.
    void Pack(const std::string& archive, const std::vector<std::pair<std::string, std::string>>& files,
              int flags = 0) {
        const std::string relative = "src-" + std::to_string(++packed_);
        for (const auto& [name, bytes] : files) scratch.Write(relative + "/" + name, bytes);
        const std::string folder = scratch.PathOf(relative);
        ASSERT_TRUE(Lorquin::WritePackFile((scratch.PathOf(archive)).c_str(), folder.c_str(), flags));
    }
    bool Add(const std::string& archive) {
        return vynPackRead::AdditionPackRead((scratch.PathOf(archive)).c_str());
    }

    ScratchFolder scratch;
    MessageRecorder messages;
    int packed_ = 0;
};

}  // namespace pack_read_test
