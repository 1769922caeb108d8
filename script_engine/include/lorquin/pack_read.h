#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include <lorquin/lorquin_export.h>

// Reading files out of pack archives ("*.vyn"). The list of added archives
// is engine-wide state: every module that adds or reads archives sees the
// same list.
//
// Archive layout (numbers are unsigned 32-bit little-endian): a 40-byte
// header whose last 4 bytes hold the entry count, then count entries of 40
// bytes {name[32], offset, size}, then the data blocks, each padded to a
// multiple of 4 bytes. Entry names are CP932 bytes, compared byte for byte.
namespace Lorquin {

// The archive header: 36 reserved zero bytes, then the entry count.
struct PackHeader {
    char reserved[36];
    std::uint32_t count;
};

// One directory entry. A name of exactly 32 bytes fills the field without a
// NUL; `size` is the file's length rounded up to a multiple of 4.
struct FileHeader {
    char name[32];
    std::uint32_t offset;
    std::uint32_t size;
};

static_assert(sizeof(PackHeader) == 40 && sizeof(FileHeader) == 40);
// Both records are read and written as they lie in memory.
static_assert(std::endian::native == std::endian::little);

}  // namespace Lorquin

namespace vynPackRead {

// Reads the archive's directory (a script path in CP932, '\' separators
// allowed) and appends the archive to the list; no descriptor stays open, so
// a script may add any number of archives. An archive that is already in the
// list (the file opened now, whatever the path, is the one a listed archive's
// path names now) is not added again: true, and nothing changes. Returns
// false with a message naming the path when the archive cannot be used: "not
// found" when nothing is there, the system's reason when it cannot be opened,
// what is wrong when its header cannot be read or its count claims more
// entries than any archive holds. The archives added before stay usable.
LORQUIN_API bool AdditionPackRead(const char* path);

// Forgets every added archive.
LORQUIN_API void ClearPackRead();

// ClearPackRead, then frees the shared buffer of the one-argument lookup.
LORQUIN_API void ReleasePackRead();

// Looks the entry up in the archives in the order they were added; the
// first archive and the first entry holding the name win, as the files are
// now. Each archive's directory is read once and kept; a lookup reads it
// again when the archive's file changed since (another file under the path,
// another size, modification or change time): the archive that holds the
// name is opened and checked, every archive before it is checked by its
// status. An archive whose file cannot be opened or whose directory cannot be
// read is left out until its file changes and reads as valid. The data is
// read into `buffer`, which must be null or a block from std::malloc (as left
// by an earlier call); a block too small for the entry is replaced, a larger
// one is reused, so bytes behind the entry may be left from earlier reads.
// Returns the buffer, or null with a message: no archive holds the name, an
// archive is damaged where the name would be (its directory missing or cut
// short, the entry lying past its end or cut short), or the entry cannot be
// held in memory or read. Every message is shown once until the archives
// change (one is added, cleared or found changed), however often the name is
// looked up. When `size` is given it receives the entry's exact size, so that
// a decoder never sees the bytes behind it; for an archive that ends inside
// an entry's last 1 to 3 fill bytes, the size of the bytes that are there. An
// entry larger than `largest` bytes is refused with a message before any of
// it is read (a damaged or hostile archive may claim gigabytes). The caller
// frees the buffer with std::free.
LORQUIN_API char* GetFileFromPack(const char* name, char*& buffer, std::size_t* size = nullptr,
                                  std::uint64_t largest = UINT64_MAX);

// The same with one shared buffer of the engine: the data stays valid until
// the next call of this form, ReleaseLargeBuffer or ReleasePackRead.
LORQUIN_API char* GetFileFromPack(const char* name, std::size_t* size = nullptr,
                                  std::uint64_t largest = UINT64_MAX);

// Frees the shared buffer when it is larger than the few MiB kept for the
// next lookup. Called once the data of the one-argument form is used, so
// that one huge entry does not stay resident for the rest of the game.
LORQUIN_API void ReleaseLargeBuffer();

}  // namespace vynPackRead
