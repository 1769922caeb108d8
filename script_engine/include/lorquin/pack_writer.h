#pragma once

#include <lorquin/pack_read.h>
#include <lorquin/lorquin_export.h>

#include <vector>

namespace Lorquin {

// Flags of WritePackFile and CollectPackEntries.
constexpr int kPackSubfolders = 1;  // also pack every file of all subfolders
constexpr int kPackDataOnly = 4;    // write the data blocks only, no header or directory

// Appends every file of one level of `folder` (the level `subfolder`, or the
// folder itself when null) to `list`, in sorted order, recursing into
// subfolders with kPackSubfolders. Entry names are CP932, subfolder names
// joined with '\'. A file whose name does not fit 32 bytes is reported and
// left out. False when the level cannot be listed.
LORQUIN_API bool CollectPackEntries(std::vector<FileHeader>* list, const char* folder, const char* subfolder,
                                    int flags);

// Packs the files of `folder` into the archive `out`. The output file itself
// is never packed, and the padding behind each file is zero. False when
// there is nothing to pack (no file is created) or when the archive cannot
// be written completely (a partial file is removed).
LORQUIN_API bool WritePackFile(const char* out, const char* folder, int flags);

}  // namespace Lorquin
