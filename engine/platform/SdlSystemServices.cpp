/*
 * Forwards links to the desktop's opener, whose result reaches `done` later, and clipboard text
 * straight to SDL.
 */
#include "engine/platform/SdlSystemServices.h"

#include <SDL.h>

#include "engine/platform/LinkOpener.h"

namespace engine {

void SdlSystemServices::OpenLink(const std::string& url, std::function<void(bool opened, const std::string& why)> done) {
    OpenLinkOnDesktop(url, std::move(done));
}

void SdlSystemServices::SetClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace engine
