#pragma once

#include <string>

#include <lorquin/lorquin_export.h>

namespace Lorquin {

// The folder of the running program's file, every symbolic link on the way
// resolved, without a trailing '/' (except for "/" itself); "" when the
// system cannot tell. Plug-ins and the default game folder are looked for
// there, since the player is installed apart from the games.
LORQUIN_API std::string ProgramFolder();

}  // namespace Lorquin
