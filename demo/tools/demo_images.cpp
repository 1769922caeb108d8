// Draws the demo game's pictures into the folder given as the only argument.
// Every picture is computed, so the demo needs no binary files in the
// sources. Add a function per new picture and list it in kPictures.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "png_writer.h"

namespace DemoImages {
namespace {

// The colour the player treats as transparent when it loads images.
constexpr std::uint32_t kColorKey = 0xFF00FF00;

std::uint32_t Argb(int a, int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    return clamp(a) << 24 | clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}

int Mix(int from, int to, double t) { return static_cast<int>(std::lround(from + (to - from) * t)); }

// A small deterministic generator, so every build draws the same stars.
std::uint32_t NextRandom(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Title backdrop: a night sky over dark hills, with a moon and stars.
Canvas Title() {
    Canvas canvas(640, 480, 0);
    for (int y = 0; y < canvas.height; ++y) {
        double t = y / 479.0;
        std::uint32_t sky = Argb(255, Mix(10, 70, t), Mix(14, 40, t), Mix(48, 96, t));
        for (int x = 0; x < canvas.width; ++x) {
            canvas.at(x, y) = sky;
        }
    }
    std::uint32_t seed = 2005;
    for (int star = 0; star < 120; ++star) {
        int x = static_cast<int>(NextRandom(seed) % 640);
        int y = static_cast<int>(NextRandom(seed) % 300);
        int level = 150 + static_cast<int>(NextRandom(seed) % 106);
        canvas.at(x, y) = Argb(255, level, level, std::min(255, level + 20));
    }
    const double moon_x = 500, moon_y = 96, moon_r = 40;
    for (int y = 28; y < 166; ++y) {
        for (int x = 432; x < 569; ++x) {
            double d = std::hypot(x - moon_x, y - moon_y);
            double glow = std::clamp((moon_r + 24 - d) / 24.0, 0.0, 1.0) * 0.35;
            double body = std::clamp(moon_r + 0.5 - d, 0.0, 1.0);
            std::uint32_t old = canvas.at(x, y);
            int r = (old >> 16) & 0xFF, g = (old >> 8) & 0xFF, b = old & 0xFF;
            r = Mix(Mix(r, 255, glow), 250, body);
            g = Mix(Mix(g, 245, glow), 244, body);
            b = Mix(Mix(b, 200, glow), 214, body);
            canvas.at(x, y) = Argb(255, r, g, b);
        }
    }
    for (int x = 0; x < canvas.width; ++x) {
        int ridge = 380 + static_cast<int>(30 * std::sin(x / 70.0) + 14 * std::sin(x / 23.0 + 1.3));
        for (int y = ridge; y < canvas.height; ++y) {
            canvas.at(x, y) = Argb(255, 12, 20 + (y - ridge) / 8, 24);
        }
    }
    return canvas;
}

// A shaded ball on the colour key, 64 x 64.
Canvas Ball() {
    Canvas canvas(64, 64, kColorKey);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            double dx = x + 0.5 - 32, dy = y + 0.5 - 32;
            if (dx * dx + dy * dy > 30.0 * 30.0) {
                continue;
            }
            double light = std::clamp(1.0 - std::hypot(dx + 10, dy + 10) / 44.0, 0.0, 1.0);
            canvas.at(x, y) = Argb(255, Mix(150, 255, light), Mix(30, 200, light), Mix(40, 170, light));
        }
    }
    return canvas;
}

// A button in two cells stacked vertically (192 x 48 each): at rest, and
// under the cursor.
Canvas Button() {
    Canvas canvas(192, 96, 0);
    for (int cell = 0; cell < 2; ++cell) {
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 192; ++x) {
                bool border = x < 3 || x >= 189 || y < 3 || y >= 45;
                double t = y / 47.0;
                int base = cell == 0 ? 60 : 110;
                std::uint32_t colour = border ? Argb(255, 230, 220, 170)
                                              : Argb(255, Mix(base / 3, base / 4, t), Mix(base, base / 2, t),
                                                     Mix(base + 30, base / 2, t));
                canvas.at(x, cell * 48 + y) = colour;
            }
        }
    }
    return canvas;
}

// A translucent panel behind text, 512 x 128.
Canvas Panel() {
    Canvas canvas(512, 128, Argb(0xC0, 8, 12, 32));
    for (int x = 0; x < 512; ++x) {
        canvas.at(x, 0) = canvas.at(x, 127) = Argb(0xFF, 200, 200, 230);
    }
    for (int y = 0; y < 128; ++y) {
        canvas.at(0, y) = canvas.at(511, y) = Argb(0xFF, 200, 200, 230);
    }
    return canvas;
}

// The wait mark of the text window: four cells of 16 x 16, a downward
// triangle that bobs by a few pixels from cell to cell. The background is
// the colour key, so only the triangle shows.
Canvas WaitMark() {
    Canvas canvas(64, 16, kColorKey);
    const int drop[4] = {0, 2, 4, 2};
    for (int cell = 0; cell < 4; ++cell) {
        for (int row = 0; row < 8; ++row) {
            int y = 3 + drop[cell] + row;
            for (int x = 1 + row; x < 15 - row; ++x) {
                double light = 1.0 - row / 10.0;
                canvas.at(cell * 16 + x, y) =
                    Argb(255, Mix(120, 255, light), Mix(120, 230, light), Mix(60, 120, light));
            }
        }
    }
    return canvas;
}

// The menu: three entries of 192 x 48 stacked vertically, each followed by
// its highlight (the cell a picture button fades in under the cursor).
// Entries are told apart by colour and pictogram: a triangle (play), a star
// (bonus), a square (end).
Canvas Menu() {
    Canvas canvas(192, 48 * 6, 0);
    const int hues[3][3] = {{40, 90, 170}, {150, 110, 30}, {140, 40, 50}};
    for (int entry = 0; entry < 3; ++entry) {
        for (int lit = 0; lit < 2; ++lit) {
            const int top = (entry * 2 + lit) * 48;
            const int* hue = hues[entry];
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 192; ++x) {
                    const bool border = x < 3 || x >= 189 || y < 3 || y >= 45;
                    const double t = y / 47.0;
                    const double boost = lit ? 1.8 : 1.0;
                    std::uint32_t colour =
                        border ? (lit ? Argb(255, 255, 250, 220) : Argb(255, 200, 190, 150))
                               : Argb(255, Mix(static_cast<int>(hue[0] * boost), hue[0] / 2, t),
                                      Mix(static_cast<int>(hue[1] * boost), hue[1] / 2, t),
                                      Mix(static_cast<int>(hue[2] * boost), hue[2] / 2, t));
                    // The pictogram in the middle, 24 pixels high.
                    const int px = x - 84, py = y - 12;
                    bool mark = false;
                    if (px >= 0 && px < 24 && py >= 0 && py < 24) {
                        if (entry == 0) {
                            mark = px <= 20 && std::abs(py - 12) * 20 <= (20 - px) * 12;
                        } else if (entry == 1) {
                            const double dx = px - 11.5, dy = py - 11.5;
                            const double angle = std::atan2(dy, dx);
                            const double radius = 7.0 + 5.0 * std::cos(5.0 * angle);
                            mark = std::hypot(dx, dy) <= radius;
                        } else {
                            mark = px >= 3 && px < 21 && py >= 3 && py < 21;
                        }
                    }
                    canvas.at(x, top + y) = mark ? Argb(255, 250, 245, 230) : colour;
                }
            }
        }
    }
    return canvas;
}

// The score digits 0 to 9 as seven-segment figures in cells of 24 x 40, all
// in one row, on the colour key.
Canvas Digits() {
    Canvas canvas(240, 40, kColorKey);
    // Segments a..g of each digit (bit 0 = a, top; then clockwise; g middle).
    const int segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    for (int digit = 0; digit < 10; ++digit) {
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 24; ++x) {
                const bool top = y >= 3 && y < 7, middle = y >= 18 && y < 22, bottom = y >= 33 && y < 37;
                const bool left = x >= 3 && x < 7, right = x >= 17 && x < 21, across = x >= 5 && x < 19;
                const bool upper = y >= 5 && y < 20, lower = y >= 20 && y < 35;
                const int on = segments[digit];
                const bool lit = ((on & 0x01) && top && across) || ((on & 0x02) && right && upper) ||
                                 ((on & 0x04) && right && lower) || ((on & 0x08) && bottom && across) ||
                                 ((on & 0x10) && left && lower) || ((on & 0x20) && left && upper) ||
                                 ((on & 0x40) && middle && across);
                if (lit) {
                    canvas.at(digit * 24 + x, y) = Argb(255, 255, Mix(230, 150, y / 39.0), 60);
                }
            }
        }
    }
    return canvas;
}

struct Picture {
    const char* file_name;
    Canvas (*draw)();
};

const Picture kPictures[] = {
    {"title.png", Title}, {"ball.png", Ball},     {"button.png", Button}, {"panel.png", Panel},
    {"menu.png", Menu},   {"digits.png", Digits}, {"wait.png", WaitMark},
};

}  // namespace
}  // namespace DemoImages

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_images FOLDER\n");
        return 2;
    }
    for (const DemoImages::Picture& picture : DemoImages::kPictures) {
        if (!DemoImages::WritePng(picture.draw(), std::string(argv[1]) + "/" + picture.file_name)) {
            return 1;
        }
    }
    return 0;
}
