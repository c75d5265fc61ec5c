// Picture files are measured from their first bytes before anything decodes them: any bytes
// must give a plausible size or none, never crash or read past the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/render/PictureHeader.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = fuzzsupport::TempFolder() / "picture";
    const std::string_view bytes = fuzzsupport::Text(data, size);
    const auto header = engine::ReadPictureHeader(bytes);
    if (header && (header->width <= 0 || header->height <= 0 || header->width > 16384 || header->height > 16384)) std::abort();
    fuzzsupport::WriteFile(file, bytes);
    const auto fromFile = engine::ReadPictureHeaderOfFile(file.string());
    if (fromFile.has_value() != header.has_value()) std::abort();
    if (header && (fromFile->width != header->width || fromFile->height != header->height)) std::abort();
    return 0;
}
