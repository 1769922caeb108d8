#pragma once

namespace Fennisk {

// Border widths of a window frame around its client area.
struct FrameBorders {
    int left;
    int top;  // caption and top border
    int right;
    int bottom;
};

struct WindowOrigin {
    int x;
    int y;
};

// Where the outer frame of a window with a client_width x client_height
// client area goes on a desktop_width x desktop_height desktop: centred, then
// moved right by the left border and down by the top border, as the player's
// window has always been placed (int arithmetic, truncating).
WindowOrigin CenteredFrameOrigin(int desktop_width, int desktop_height, int client_width, int client_height,
                                 const FrameBorders& borders);

// Usable desktops: any direct-colour format of 12 bits a pixel or more; a
// palette desktop cannot show the pictures.
bool IsUsableDesktopFormat(int bits_per_pixel, bool indexed);

}  // namespace Fennisk
