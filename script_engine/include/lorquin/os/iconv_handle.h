#pragma once

// An iconv conversion, closed when its owner goes. The descriptor is held as
// the pointer it is, so that this header asks for no iconv header of its
// users; they cast it back to iconv_t where they convert.

#include <memory>
#include <string>
#include <string_view>

#include <lorquin/lorquin_export.h>

namespace Lorquin {

struct LORQUIN_API IconvCloser {
    void operator()(void* descriptor) const;
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

// A conversion from the encoding `from` to `to`; empty when iconv has none
// (errno then says why).
LORQUIN_API IconvHandle OpenIconv(const char* to, const char* from);

// Converts `character`, the bytes of exactly one character, with `converter`
// and appends the result to `out`; false, with nothing appended, when the
// converter has no handle or refuses it. Each call starts from the initial
// shift state, so one character never depends on those before it. Every
// conversion one character at a time (the engine's texts, the glyphs of the
// text layer) goes through here.
LORQUIN_API bool ConvertOneCharacter(const IconvHandle& converter, std::string_view character,
                                     std::string& out);

}  // namespace Lorquin
