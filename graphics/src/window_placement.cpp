#include "src/window_placement.h"

namespace Fennisk {

WindowOrigin CenteredFrameOrigin(int desktop_width, int desktop_height, int client_width, int client_height,
                                 const FrameBorders& borders) {
    // The frame rectangle relative to the client area: (-left, -top) to
    // (client_width + right, client_height + bottom). Subtracting its left and
    // top (negative) puts the frame lower right by the borders.
    const int frame_left = -borders.left;
    const int frame_top = -borders.top;
    const int frame_right = client_width + borders.right;
    const int frame_bottom = client_height + borders.bottom;
    return WindowOrigin{(desktop_width - frame_right - frame_left) / 2,
                        (desktop_height - frame_bottom - frame_top) / 2};
}

bool IsUsableDesktopFormat(int bits_per_pixel, bool indexed) { return !indexed && bits_per_pixel >= 12; }

}  // namespace Fennisk
