#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <lorquin/os/input_file.h>
#include <lorquin/pack_read.h>

namespace Lorquin {

// An archive's directory with the length of the file it was read from: every
// entry is checked against that length before a byte of it is read.
struct PackDirectory {
    std::uint64_t length = 0;
    std::vector<FileHeader> entries;
    // The entries the header counts; more than `entries` when the file ends
    // inside the directory.
    std::uint64_t counted = 0;
};

// What went wrong with a read that came short: the system's reason when there
// is one (`error`, an errno value), otherwise the file ended earlier than its
// size said.
std::string ShortReadReason(int error);

// Reads the header and the directory of the open archive into `directory`.
// Returns why the archive cannot be used (a caption for the message), or an
// empty text when it can; on failure `directory` is left empty.
std::string ReadPackDirectory(InputFile& archive, PackDirectory& directory);

// Where an entry's bytes lie in its archive.
struct PackEntryExtent {
    std::uint32_t offset;
    std::uint32_t size;
};

// The first entry named `name` whose bytes are in the archive. An entry that
// does not fit counts as absent, except for a last entry that lacks only its
// fill bytes: its extent then ends at the archive's end.
std::optional<PackEntryExtent> FindPackEntry(const PackDirectory& directory, std::string_view name);

// Why the archive, being damaged, may be what keeps FindPackEntry from
// finding `name`: the first entry of that name whose bytes are not all in
// the file, or a directory the file ends inside of. Empty when the archive is
// whole as far as `name` goes.
std::string PackEntryDamage(const PackDirectory& directory, std::string_view name);

}  // namespace Lorquin
