#include "platform/sdl/software_renderer_threads.h"

#include <algorithm>

namespace Quenmoor {

// The renderer wakes every one of its threads for each draw. A frame that
// changes a small rectangle costs more in waking threads than in drawing, so
// each thread costs a light scene a little; a scene that redraws most of the
// picture needs most of the cores to keep 60 frames a second (1,000 animated
// 64 x 64 objects in a window under X: 53.5 frames a second with half of 8
// cores, 60 with six; headless, half is just enough). Three quarters of the
// cores lets the heavy scene keep up wherever it is shown. Past eight
// threads the 80 tiles of a 640 x 480 picture are shared too thinly to gain.
int SoftwareRendererThreads(int cores) { return std::clamp(cores * 3 / 4, 2, 8); }

}  // namespace Quenmoor
