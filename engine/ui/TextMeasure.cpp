/*
 * Estimates the size of one line of UTF-8 text from its lead bytes: three- and four-byte
 * characters count as full width, shorter ones half.
 */
#include "engine/ui/TextMeasure.h"

#include "engine/text/Utf8.h"

namespace engine::ui {

engine::Vec2 EstimateTextSize(std::string_view text, float size, bool bold) {
    float w = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = engine::text::Utf8SequenceLength(static_cast<unsigned char>(text[i]));
        w += n >= 3 ? size : size * 0.5f;
        i += n;
    }
    if (bold) w *= 1.05f;
    return {w, size * 1.2f};
}

}  // namespace engine::ui
