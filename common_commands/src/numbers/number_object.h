#pragma once

#include "objects/screen_object.h"

namespace Pirrelt {

// A whole number drawn as a row of digit cells (cells 0 to 9 of the picture
// show the digits). The number is the value of the image track, so it can
// count to a new value over a number of frames. Right-aligned: the last
// digit's cell ends at the position.
class NumberObject : public ScreenObject {
public:
    NumberObject() = default;
    ~NumberObject() override = default;

    // Nothing without a picture; otherwise the digits of the value, cut to
    // `num_max`, with leading zeros (and so a zero) left empty.
    void Draw() override;
    // The tracks' sub-commands, then "num_set" v frames (count to v) and
    // "num_max" n (largest value; the positions follow its digit count).
    bool Decode(char* word, Lorquin::vynDecode& script) override;

    int NumMax() const { return num_max; }
    int Digits() const { return digits; }

protected:
    int num_max = 9999;
    // As many positions as the default largest value has digits.
    int digits = 4;
};

}  // namespace Pirrelt
