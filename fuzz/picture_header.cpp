// Picture files are measured from their first bytes before anything decodes them, then decoded
// by their format's own decoder only when they are within the limits of what they are for: any
// bytes must give a plausible size or none, be refused or decode to the size their header
// declares, never crash, read past the end or decode a picture beyond the limits.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/sdl/SdlPicture.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = fuzzsupport::TempFolder() / "picture";
    engine::Log::Capture quiet;
    const std::string_view bytes = fuzzsupport::Text(data, size);
    const auto header = engine::ReadPictureHeader(bytes);
    if (header && (header->width <= 0 || header->height <= 0 || header->width > 16384 || header->height > 16384)) std::abort();
    fuzzsupport::WriteFile(file, bytes);
    const auto fromFile = engine::ReadPictureHeaderOfFile(file.string());
    if (fromFile.has_value() != header.has_value()) std::abort();
    if (header && (fromFile->width != header->width || fromFile->height != header->height)) std::abort();

    for (const engine::PictureKind kind : {engine::PictureKind::Photo, engine::PictureKind::Interface}) {
        const auto accepted = engine::ReadAcceptedPictureHeader(file.string(), kind);
        const engine::PictureLimits limits = engine::LimitsOf(kind);
        if (accepted && (accepted->width > limits.maxSide || accepted->height > limits.maxSide ||
                         std::int64_t{accepted->width} * accepted->height > limits.maxPixels))
            std::abort();
        const engine::SdlPicture picture = engine::LoadSdlPicture(file.string(), kind);
        if (!picture.surface) continue;
        // Only an accepted file decodes, and to the size its header declared.
        if (!accepted || picture.surface->w != accepted->width || picture.surface->h != accepted->height) std::abort();
        SDL_FreeSurface(picture.surface);
    }
    return 0;
}
