#pragma once

// The player as the plug-in sees it while a benchmark runs: a 640 x 480
// screen, a mouse the benchmark places, and a device that takes every draw
// and does nothing with it, so that the figures measure only the plug-in's
// own work (tracks, queries, quad building).

#include <fennisk/testing/idle_render_device.h>

#include "plugin/entry_points.h"

namespace pirrelt_benchmark {

inline Fennisk::Testing::IdleRenderDevice g_IdleDevice;
inline int g_ScreenWidth = 640;
inline int g_ScreenHeight = 480;
// Where a benchmark puts the cursor before it measures.
inline MouseState g_Mouse{};

// The request function handed to SetPluginRequest.
inline void* AnswerAsPlayer(int code) {
    switch (code) {
    case REQUEST_DEVICE: return &g_IdleDevice;
    case REQUEST_WIDTH: return &g_ScreenWidth;
    case REQUEST_HEIGHT: return &g_ScreenHeight;
    case REQUEST_MOUSE: return &g_Mouse;
    default: return nullptr;
    }
}

}  // namespace pirrelt_benchmark
