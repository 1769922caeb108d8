#pragma once

// An iconv conversion, closed when its owner goes. The descriptor is held as
// the pointer it is, so that this header asks for no iconv header of its
// users; they cast it back to iconv_t where they convert.

#include <memory>

#include <lorquin/export.h>

namespace Lorquin {

struct LORQUIN_API IconvCloser {
    void operator()(void* descriptor) const;
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

// A conversion from the encoding `from` to `to`; empty when iconv has none
// (errno then says why).
LORQUIN_API IconvHandle OpenIconv(const char* to, const char* from);

}  // namespace Lorquin
