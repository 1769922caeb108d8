#pragma once

#include <quenmoor/script_runner.h>

namespace Quenmoor {

// The running player: the script runner of the game's "scr" folder, plus
// the render step of each frame.
class Application final : public ScriptRunner {
public:
    using ScriptRunner::ScriptRunner;

    // Clears to opaque black, draws every object and presents. A frame whose
    // scene cannot begin is skipped; the next one tries again. A frame whose
    // drawing was interrupted is not presented.
    void Render();
};

}  // namespace Quenmoor
