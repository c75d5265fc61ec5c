#include "engine/platform/SdlSystemServices.h"

#include <SDL.h>

namespace engine {

bool SdlSystemServices::OpenURL(const std::string& url, std::string& why) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    why = SDL_GetError();
    return false;
}

void SdlSystemServices::SetClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace engine
