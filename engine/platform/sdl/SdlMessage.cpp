/*
 * Puts up SDL's simple error box with no parent window, so none need exist.
 */
#include "engine/platform/sdl/SdlMessage.h"

#include <SDL.h>

namespace engine {

void ShowErrorMessage(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace engine
