/*
 * Maps resource paths to files under the assets folder and turns image files into textures. Text,
 * audio and image lookups go through Resolve, which refuses paths that IsSafePath rejects. The
 * texture functions work on the cache of the running world, so UseRenderer must have been called
 * for that world and its subscription must still be held. Image ids are remembered per requested
 * path, and failures are remembered too.
 */
#include "engine/assets/Resources.h"

#include <map>
#include <memory>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/assets/SharedTextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AssetRoot.h"

namespace engine {

std::filesystem::path Resources::Root() { return AssetRoot::Get(); }

void Resources::SetRoot(std::filesystem::path root) { AssetRoot::Set(std::move(root)); }

void Resources::ResetRoot() { AssetRoot::Reset(); }

// Judges the text of the path alone, without touching the disk. "Data/a.json" and "a..b" pass;
// "../a" fails, and so does "a/../b" although it would stay inside the folder, because any part
// equal to ".." is refused.
bool Resources::IsSafePath(std::string_view resourcePath) {
    if (resourcePath.empty()) return false;
    // The backslash is tested by hand because outside Windows it is an ordinary file name
    // character that the path checks below would let through.
    if (resourcePath.front() == '/' || resourcePath.front() == '\\') return false;
    // System calls end a name at the first zero character, so the file opened would differ from
    // the name checked.
    if (resourcePath.find('\0') != std::string_view::npos) return false;
    std::filesystem::path p{std::string(resourcePath)};
    if (p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

// The exact path wins, then the extensions in the order given: "ui/icon" with {".png", ".jpg"}
// tries "ui/icon", "ui/icon.png", "ui/icon.jpg".
std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath,
                                                        const std::vector<std::string>& extensions) {
    if (!IsSafePath(resourcePath)) return std::nullopt;
    const auto base = Root() / std::filesystem::path(std::string(resourcePath));
    // With an error code, a failed file query reads as "not a file" instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(base, ec)) return base;
    for (const auto& ext : extensions) {
        auto candidate = base;
        // Appends to the name without a separator and without replacing an extension: "a.b"
        // becomes "a.b.png".
        candidate += ext;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    // For an empty file this marks only `buffer` as failed, not `in`, so the result is an empty
    // string and not none.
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

// --- textures -----------------------------------------------------------------------------

namespace engine {
namespace {

// Textures belong to one engine's renderer, which the loop hands over for the engine's life
// (UseRenderer). Each handed renderer has its own caches; the running world's are used.
struct TextureCache {
    const World* world = nullptr;  // compared only: whose renderer this is
    Renderer* renderer = nullptr;  // valid while the hand-over holds
    std::shared_ptr<SharedTextureCache> files;
    // By path; a path that gave no image is kept at 0, so it is reported once and not read again
    // until the cache is cleared.
    std::map<std::string, TextureId, std::less<>> textures;
    // Kept apart from `textures` because the two are loaded differently; a path requested both
    // ways has an entry in each.
    std::map<std::string, TextureId, std::less<>> pictures;
    TextureId placeholder = 0;
};

struct HandedRenderers {
    std::vector<std::unique_ptr<TextureCache>> caches;  // oldest first
    // Declared last, so it reads as gone first: a hand-over ending after this goes does nothing.
    Trackable life;
};

HandedRenderers& Handed() {
    static HandedRenderers handed;
    return handed;
}

// Searches newest first, so when one world was handed over twice the later renderer is used.
// Throws when the running world has none.
TextureCache& Cache() {
    const World& current = World::Current();
    auto& caches = Handed().caches;
    for (auto it = caches.rbegin(); it != caches.rend(); ++it)
        if ((*it)->world == &current) return **it;
    throw std::logic_error("Resources: the running engine handed over no renderer");
}

}  // namespace

Subscription Resources::UseRenderer(const World& world, Renderer& renderer) {
    auto cache = std::make_unique<TextureCache>();
    cache->world = &world;
    cache->renderer = &renderer;
    cache->files = std::make_shared<SharedTextureCache>(renderer);
    // Identifies this hand-over by its cache, not by its world, so ending an older one leaves a
    // newer one for the same world alone. The address holds while the vector grows, since the
    // vector stores pointers.
    const TextureCache* handedOver = cache.get();
    HandedRenderers& handed = Handed();
    handed.caches.push_back(std::move(cache));
    return Subscription(handed.life, [handedOver] {
        std::erase_if(Handed().caches, [handedOver](const auto& c) { return c.get() == handedOver; });
    });
}

namespace {

TextureId MakePlaceholder(Renderer& renderer) {
    constexpr int size = 8;
    std::vector<std::uint8_t> rgba(size * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Makes squares of 2 by 2 pixels: (0,0) gives 0 and is dark, (2,0) gives 1 and is
            // bright, (2,2) gives 2 and is dark again.
            const bool dark = ((x / 2) + (y / 2)) % 2 == 0;
            // Four bytes per pixel, row by row: x 1, y 2 starts at (2 * 8 + 1) * 4 = 68.
            std::uint8_t* px = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
            px[0] = dark ? 120 : 255;
            px[1] = dark ? 0 : 0;
            px[2] = dark ? 120 : 255;
            px[3] = 255;
        }
    }
    return renderer.CreateTexture(size, size, rgba);
}

const std::vector<std::string>& ImageExtensions() {
    static const std::vector<std::string> extensions = {".png", ".jpg", ".jpeg"};
    return extensions;
}

}  // namespace

TextureId Resources::PlaceholderTexture() {
    auto& cache = Cache();
    // Made on first need and kept as long as its cache; ClearTextureCache does not drop it.
    if (!cache.placeholder) cache.placeholder = MakePlaceholder(*cache.renderer);
    return cache.placeholder;
}

namespace {

TextureId LoadImage(std::string_view resourcePath, bool picture) {
    auto& cache = Cache();
    auto& known = picture ? cache.pictures : cache.textures;
    // A remembered 0 leads straight to the placeholder, with no disk access and no second warning.
    if (auto it = known.find(resourcePath); it != known.end())
        return it->second ? it->second : Resources::PlaceholderTexture();
    TextureId id = 0;
    if (auto file = Resources::Resolve(resourcePath, ImageExtensions())) {
        if (picture) {
            id = cache.renderer->LoadPicture(file->string());
        } else {
            // Art loaded here is kept for good, and shared with the holders of the same file.
            const SharedTexture texture = cache.files->Share(file->string());
            // Without this, the hold taken here would end with the local `texture`, while its bare
            // id stays in the map.
            cache.files->Keep(texture);
            id = texture.Id();
        }
    }
    // Filed under the requested path, so "a" and "a.png" are separate entries even when both
    // resolve to the same file.
    known.emplace(std::string(resourcePath), id);
    if (!id) {
        Log::Warning("Resources: no image at '" + std::string(resourcePath) + "', showing a placeholder");
        return Resources::PlaceholderTexture();
    }
    return id;
}

}  // namespace

TextureId Resources::LoadTexture(std::string_view resourcePath) { return LoadImage(resourcePath, false); }

TextureId Resources::LoadPicture(std::string_view resourcePath) { return LoadImage(resourcePath, true); }

// Tries the path as a resource first, then as a plain file. Unlike LoadTexture it answers a miss
// with an empty handle, without a warning or a placeholder, and does not remember it.
SharedTexture Resources::ShareTexture(std::string_view path) {
    auto& cache = Cache();
    std::optional<std::filesystem::path> file = Resolve(path, ImageExtensions());
    // A plain file path, with or without ".png".
    std::error_code ec;
    for (const std::string& plain : {std::string(path), std::string(path) + ".png"}) {
        if (file) break;
        if (!plain.empty() && plain.find('\0') == std::string::npos && std::filesystem::is_regular_file(plain, ec)) file = plain;
    }
    if (!file) return {};
    return cache.files->Share(file->string());
}

std::size_t Resources::SharedTextureCount() {
    return Cache().files->Count();
}

bool Resources::HasImage(std::string_view resourcePath) { return Resolve(resourcePath, ImageExtensions()).has_value(); }

// With no exact match, ".ogg" wins over ".wav" when both exist.
std::optional<std::filesystem::path> Resources::ResolveAudio(std::string_view resourcePath) {
    return Resolve(resourcePath, {".ogg", ".wav"});
}

// Forgets only which path gave which id, for the running world's renderer. The shared file cache
// and the placeholder stay, and paths that failed are tried again on the next load.
void Resources::ClearTextureCache() {
    auto& cache = Cache();
    cache.textures.clear();
    cache.pictures.clear();
}

}  // namespace engine
