// Feeds arbitrary bytes to the pack archive reader as an archive, then looks
// up the names its directory claims to hold (and one it does not). Whatever
// the bytes, a lookup must hand out exactly the entry's bytes or nothing.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <lorquin/os/message.h>
#include <lorquin/pack_read.h>

namespace {

class ArchiveFile {
public:
    ArchiveFile() {
        char pattern[] = "/tmp/fuzz_pack_read-XXXXXX";
        const int descriptor = mkstemp(pattern);
        if (descriptor < 0) std::abort();
        close(descriptor);
        path_ = pattern;
    }
    ~ArchiveFile() { std::remove(path_.c_str()); }

    void Write(const std::uint8_t* data, std::size_t size) const {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    }
    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
};

std::uint32_t Le32(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The bytes a sound reader hands out for `name`: those of the first entry
// with that name whose data lies inside the archive, or lacks at most the 3
// fill bytes at its end (then the bytes that are there).
bool Expected(std::string_view archive, std::string_view name, std::string* data) {
    if (archive.size() < 40) return false;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(archive.data());
    const auto count = static_cast<std::int32_t>(Le32(bytes + 36));
    for (std::int64_t i = 0; i < count && 40 + 40 * (i + 1) <= static_cast<std::int64_t>(archive.size());
         ++i) {
        const std::string_view field = archive.substr(40 + 40 * i, 32);
        if (field.substr(0, field.find('\0')) != name) continue;
        const std::uint64_t offset = Le32(bytes + 40 + 40 * i + 32);
        const std::uint64_t size = Le32(bytes + 40 + 40 * i + 36);
        if (offset + size > archive.size() &&
            (offset >= archive.size() || offset + size - archive.size() > 3))
            continue;
        *data = std::string(archive.substr(offset, size));
        return true;
    }
    return false;
}

// An archive shorter than its header, or with a count past any real
// archive's (2^20 entries), is refused whole.
bool Refused(std::string_view archive) {
    if (archive.size() < 40) return true;
    const auto count =
        static_cast<std::int32_t>(Le32(reinterpret_cast<const std::uint8_t*>(archive.data()) + 36));
    return count > (1 << 20);
}

void Quiet(const char*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ArchiveFile archive;
    static char* buffer = nullptr;
    Lorquin::SetMessagePresenter(&Quiet);

    archive.Write(data, size);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool refused = Refused(bytes);
    if (vynPackRead::AdditionPackRead(archive.path()) == refused) std::abort();

    std::vector<std::string> names = {"missing.png"};
    for (std::size_t at = 40; at + 40 <= size && names.size() < 8; at += 40) {
        const std::string_view field = bytes.substr(at, 32);
        names.emplace_back(field.substr(0, field.find('\0')));
    }

    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        std::string expected;
        const bool present = !refused && Expected(bytes, name, &expected);
        std::size_t got_size = 0;
        const char* got = (i % 2 == 0) ? vynPackRead::GetFileFromPack(name.c_str(), &got_size)
                                       : vynPackRead::GetFileFromPack(name.c_str(), buffer, &got_size);
        if (present != (got != nullptr)) std::abort();
        if (got && (got_size != expected.size() || std::memcmp(got, expected.data(), got_size) != 0))
            std::abort();
    }
    vynPackRead::ClearPackRead();
    return 0;
}
