#pragma once

#include <cstdint>
#include <string>

namespace Pirrelt {

// A number written in Shift-JIS full-width digits (0x82 0x4F is the
// full-width zero), most significant first, at most nine of them: values
// above 999,999,999 show as nine nines. 0 gives an empty text, as a counter
// that has not started shows nothing. A negative value shows the full-width
// minus sign before the digits of its magnitude.
std::string FullWidthNumber(std::int64_t value);

}  // namespace Pirrelt
