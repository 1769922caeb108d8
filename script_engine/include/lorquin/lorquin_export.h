#pragma once

// Marks what liblorquin offers to the player and the plug-ins; everything
// else stays inside the library.
#define LORQUIN_API __attribute__((visibility("default")))
