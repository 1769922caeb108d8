#include <lorquin/os/iconv_handle.h>

#include <iconv.h>

namespace Lorquin {

void IconvCloser::operator()(void* descriptor) const { iconv_close(static_cast<iconv_t>(descriptor)); }

IconvHandle OpenIconv(const char* to, const char* from) {
    iconv_t descriptor = iconv_open(to, from);
    if (descriptor == reinterpret_cast<iconv_t>(-1)) return IconvHandle();
    return IconvHandle(descriptor);
}

}  // namespace Lorquin
