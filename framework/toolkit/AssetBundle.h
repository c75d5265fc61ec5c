#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Parvell::Util {

// A bundle of text assets: a folder whose files are the assets, by file name.
class AssetBundle {
public:
    explicit AssetBundle(std::filesystem::path root) : _root(std::move(root)) {}
    const std::filesystem::path& Root() const { return _root; }
    // The file's whole text; empty when the bundle has no such file.
    std::optional<std::string> LoadText(std::string_view assetName) const;

private:
    std::filesystem::path _root;
};

// Reads a whole file; empty when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace Parvell::Util
