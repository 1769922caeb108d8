#include "platform/sdl/software_renderer_threads.h"

#include <algorithm>

namespace Quenmoor {

// The renderer wakes every one of its threads for each draw. A frame that
// changes a small rectangle costs more in waking threads than in drawing, so
// fewer threads serve light scenes; a scene that redraws most of the picture
// needs several cores to keep 60 frames a second. Half the cores holds the
// light scenes near what two threads cost and lets a heavy one keep up.
int SoftwareRendererThreads(int cores) { return std::max(2, cores / 2); }

}  // namespace Quenmoor
