#pragma once

namespace Quenmoor {

// Keeps memory freed during a frame for the next one instead of handing it
// back to the system: the software renderer allocates and frees a few
// megabytes every drawn frame, and getting them back from the system costs
// a page fault for every 4 KB. Blocks above 4 MB (decoded pictures) still go
// back to the system when freed, and at most 64 MB of free memory is kept.
void KeepFrameMemoryForReuse();

// Hands every free page back to the system, also those between blocks still
// in use, which the 64 MB rule above cannot reach: called when objects,
// pictures or text surfaces have been freed, so that what the rule promises
// holds for every kind of object.
void ReturnFreedMemory();

}  // namespace Quenmoor
