// A photo's focus file ships beside its picture: any text must read as a part of the picture
// (four finite numbers inside it, not empty) or be refused with a warning.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/PictureFocus.h"
#include "engine/base/Log.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    const auto focus = engine::ReadPictureFocus(fuzzsupport::Text(data, size), "fuzz.focus.json");
    if (focus && (focus->x < 0 || focus->y < 0 || focus->w <= 0 || focus->h <= 0 || focus->x + focus->w > 1.0001f ||
                  focus->y + focus->h > 1.0001f))
        std::abort();
    return 0;
}
