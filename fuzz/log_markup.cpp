// Log lines carry texts from outside (server messages, file names) inside their colour tags: any
// line converts without crashing, and the terminal's version shows exactly the plain text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/LogMarkup.h"

namespace {

// The text with the escape sequences the converter writes ("\x1b[...m") taken out.
std::string WithoutEscapes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
            const std::size_t end = text.find('m', i);
            if (end == std::string::npos) std::abort();  // never a cut sequence
            i = end;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Escapes in the input itself would be indistinguishable from the converter's.
    std::string line(reinterpret_cast<const char*>(data), size);
    for (char& c : line)
        if (c == '\x1b') c = '?';
    const std::string plain = engine::RenderLogMarkup(line, engine::LogMarkupOutput::Strip);
    const std::string ansi = engine::RenderLogMarkup(line, engine::LogMarkupOutput::Ansi);
    if (plain.size() > line.size()) std::abort();
    if (WithoutEscapes(ansi) != plain) std::abort();
    return 0;
}
