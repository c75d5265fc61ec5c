// Helpers shared by the fuzz targets: a private temporary folder for targets that read files,
// and the input as text.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzsupport {

// The input bytes as text (any bytes, NULs included).
inline std::string_view Text(const uint8_t* data, size_t size) {
    return size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
}

// A folder of this process's own under the system's temporary folder, removed at exit. Targets
// write nothing anywhere else.
inline const std::filesystem::path& TempFolder() {
    // Never destroyed, so the clean-up at exit can still read it.
    static const std::filesystem::path& folder = *[] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumaro-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        auto* made = new std::filesystem::path(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(TempFolder(), ec);
        });
        return made;
    }();
    return folder;
}

// Replaces the file at `path` with exactly `bytes`.
inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzzsupport
