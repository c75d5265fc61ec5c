#include "engine/assets/Resources.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::mutex g_rootMutex;
std::optional<std::filesystem::path> g_root;

std::filesystem::path FindRoot() {
    if (const char* env = std::getenv("LUMARO_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Look beside the executable, then up the folder tree (a build folder sits inside the
        // source tree during development).
        for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            auto candidate = dir / "assets";
            if (std::filesystem::is_directory(candidate, ec)) return candidate;
            if (dir == dir.root_path()) break;
        }
    }
    return std::filesystem::path("assets");
}

}  // namespace

std::filesystem::path Resources::Root() {
    std::lock_guard lock(g_rootMutex);
    if (!g_root) g_root = FindRoot();
    return *g_root;
}

void Resources::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(g_rootMutex);
    g_root = std::move(root);
}

void Resources::ResetRoot() {
    std::lock_guard lock(g_rootMutex);
    g_root.reset();
}

bool Resources::IsSafePath(std::string_view resourcePath) {
    if (resourcePath.empty()) return false;
    if (resourcePath.front() == '/' || resourcePath.front() == '\\') return false;
    if (resourcePath.find('\0') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(resourcePath)};
    if (p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath,
                                                        const std::vector<std::string>& extensions) {
    if (!IsSafePath(resourcePath)) return std::nullopt;
    const auto base = Root() / std::filesystem::path(std::string(resourcePath));
    std::error_code ec;
    if (std::filesystem::is_regular_file(base, ec)) return base;
    for (const auto& ext : extensions) {
        auto candidate = base;
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath,
                                               const std::vector<std::string>& extensions) {
    auto file = Resolve(resourcePath, extensions);
    if (!file) {
        Log::Warning("Resources: no file for '" + std::string(resourcePath) + "' under " + Root().string());
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) Log::Warning("Resources: cannot read " + file->string());
    return text;
}

}  // namespace engine
