/*
 * Defines the single process-wide colour key shared through the header.
 */
#include <fennisk/color_key.h>

namespace Fennisk {

std::uint32_t g_ColorKey = 0xFF00FF00u;

}  // namespace Fennisk
