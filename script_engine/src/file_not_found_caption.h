#pragma once

namespace Lorquin {

// "指定されたファイルが見つかりません。" in CP932: the caption shown with
// the name of a script file that cannot be read.
inline constexpr char kFileNotFoundCaption[] =
    "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8C\xA9"
    "\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42";

}  // namespace Lorquin
