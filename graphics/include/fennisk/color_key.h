#pragma once

#include <cstdint>

#include <fennisk/fennisk_export.h>

namespace Fennisk {

// ARGB colour made transparent black when images are loaded; compared with
// the whole 32-bit pixel, alpha included (0 switches the key off). Initially
// opaque pure green, 0xFF00FF00. No module writes it.
FENNISK_API extern std::uint32_t g_ColorKey;

}  // namespace Fennisk
