/*
 * Defines the table that maps each track sub-command word to its code, track * 16 + operation.
 */
#include "tracks/track_keywords.h"

namespace Pirrelt {

// A plain word and its "_start" form share one code, so "pos" and "pos_start" both set the start
// value; "alpha_add" is 0x22, that is track 2 and operation 2.
const Lorquin::CompType TrackKeywords[] = {
    {"pos", 0x00},   {"pos_start", 0x00},   {"pos_alloc", 0x01},   {"pos_add", 0x02},   {"pos_wait", 0x03},
    {"scall", 0x10}, {"scall_start", 0x10}, {"scall_alloc", 0x11}, {"scall_add", 0x12}, {"scall_wait", 0x13},
    {"alpha", 0x20}, {"alpha_start", 0x20}, {"alpha_alloc", 0x21}, {"alpha_add", 0x22}, {"alpha_wait", 0x23},
    {"color", 0x30}, {"color_start", 0x30}, {"color_alloc", 0x31}, {"color_add", 0x32}, {"color_wait", 0x33},
    {"image", 0x40}, {"image_start", 0x40}, {"image_alloc", 0x41}, {"image_add", 0x42}, {"image_wait", 0x43},
    {nullptr, 0},
};

}  // namespace Pirrelt
