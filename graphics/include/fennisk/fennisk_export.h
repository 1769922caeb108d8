#pragma once

// Marks what libfennisk offers to the player and the plug-ins; everything
// else stays inside the library.
#define FENNISK_API __attribute__((visibility("default")))
