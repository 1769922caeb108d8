#pragma once

namespace Quenmoor {

// How many drawing threads Mesa's software renderer is asked for on a
// machine with `cores` processor cores: three quarters of them, at least
// two and at most eight.
int SoftwareRendererThreads(int cores);

}  // namespace Quenmoor
