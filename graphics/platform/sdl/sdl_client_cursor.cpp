#include <fennisk/client_cursor.h>

#include <SDL.h>

namespace Fennisk {

void SetClientCursorPos(void* window, int x, int y) {
  if (window == nullptr) return;
  SDL_WarpMouseInWindow(static_cast<SDL_Window*>(window), x, y);
}

}  // namespace Fennisk
