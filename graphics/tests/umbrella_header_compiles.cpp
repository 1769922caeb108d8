// Compiled into the test program so that the library's umbrella header keeps
// compiling on its own, first in a file, with every public header in it.
#include <fennisk/fennisk.h>
