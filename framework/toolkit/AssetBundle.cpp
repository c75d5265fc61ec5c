/*
 * Reads text assets from disk without changing their bytes; a missing path, a folder or a failed
 * open gives nullopt.
 */
#include "framework/toolkit/AssetBundle.h"

#include <fstream>
#include <sstream>

namespace Parvell::Util {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    // With the error_code overload, a failed status query counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> AssetBundle::LoadText(std::string_view assetName) const {
    return ReadWholeFile(_root / std::filesystem::path(assetName));
}

}  // namespace Parvell::Util
