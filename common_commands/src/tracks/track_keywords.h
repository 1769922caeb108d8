#pragma once

#include <lorquin/comp_type.h>

namespace Pirrelt {

// The sub-commands of every tracked object. A value is track * 16 +
// operation; `comp` against this table gives the value or -1.
enum TrackId : int {
    TRACK_POS = 0,
    TRACK_SCALL = 1,
    TRACK_ALPHA = 2,
    TRACK_COLOR = 3,
    TRACK_IMAGE = 4,
};

enum TrackOperation : int {
    TRACK_SET = 0,      // set the start value
    TRACK_RESERVE = 1,  // the "_alloc" words: accepted, nothing to do
    TRACK_ADD = 2,      // queue a keyframe
    TRACK_WAIT = 3,     // pause the track
};

// Track by track (pos first, image last); within a track the plain word,
// "_start", "_alloc", "_add", "_wait". Closed by a null row.
extern const Lorquin::CompType TrackKeywords[];

}  // namespace Pirrelt
