#pragma once

// The player as the plug-in sees it while a benchmark runs: a 640 x 480
// screen, a mouse the benchmark places, and a device that takes every draw
// and does nothing with it, so that the figures measure only the plug-in's
// own work (tracks, queries, quad building).

#include <fennisk/testing/fake_host.h>
#include <fennisk/testing/idle_render_device.h>

#include "plugin/entry_points.h"

namespace pirrelt_benchmark {

inline Fennisk::Testing::IdleRenderDevice g_IdleDevice;
// The player's answers; a benchmark puts the cursor (mouse) where it wants
// before it measures.
inline Fennisk::Testing::FakeHost g_Host;

// Hands the plug-in the player, drawing on `device`.
inline void InstallIdlePlayer(Fennisk::RenderDevice& device = g_IdleDevice) {
    g_Host.render_device = &device;
    SetPluginRequest(g_Host.RequestFunction());
}

}  // namespace pirrelt_benchmark
