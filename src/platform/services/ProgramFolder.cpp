#include "platform/services/ProgramFolder.h"

#include <SDL2/SDL.h>

namespace sb {

std::string programFolder() {
  // SDL asks the system (/proc/self/exe on Linux), so symlinks and the working folder do not
  // change the answer.
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::string folder(base);
  SDL_free(base);
  return folder;
}

}  // namespace sb
