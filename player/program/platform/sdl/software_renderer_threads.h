#pragma once

namespace Quenmoor {

// How many drawing threads Mesa's software renderer is asked for on a
// machine with `cores` processor cores: half of them, at least two.
int SoftwareRendererThreads(int cores);

}  // namespace Quenmoor
