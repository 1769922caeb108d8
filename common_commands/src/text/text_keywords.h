#pragma once

#include <lorquin/comp_type.h>

namespace Pirrelt {

// The sub-commands of every text object.
enum TextKeyword {
    TEXT_SET = 0,
    TEXT_ADD = 1,
    TEXT_SIZE = 2,
    TEXT_LINE = 3,
    BOX_SIZE = 4,
    TEXT_COLOR = 5,
    TEXT_SHADOW = 6,
};

// Matched with DecodeText::comp (ASCII case ignored, first row wins); closed
// by a null row.
extern const Lorquin::CompType TextKeywords[];

}  // namespace Pirrelt
