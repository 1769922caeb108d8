#pragma once

#include <cstdint>

namespace Lorquin {

// The flag word shared by the player, the engine and every plug-in object.
// There is one per process (GetFlagList()); every module changes the bits in
// place.
struct vynFlagList {
    std::uint32_t flags = 0;
};

inline constexpr std::uint32_t FLAG_END = 0x01;         // end the program at the next frame
inline constexpr std::uint32_t FLAG_CLICK = 0x02;       // this update pass is a click pass
inline constexpr std::uint32_t FLAG_SKIP = 0x04;        // skip: up to three passes this frame
inline constexpr std::uint32_t FLAG_PACK = 0x08;        // pack archives in use
inline constexpr std::uint32_t FLAG_STOP = 0x10;        // read no further statement
inline constexpr std::uint32_t FLAG_WAIT = 0x20;        // every pass is a click pass
inline constexpr std::uint32_t FLAG_CLICK_NEXT = 0x40;  // the next pass is a click pass
inline constexpr std::uint32_t FLAG_SORT = 0x80;        // object priorities changed

}  // namespace Lorquin
