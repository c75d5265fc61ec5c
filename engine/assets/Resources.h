#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SharedTexture.h"
#include "engine/base/Subscription.h"
#include "engine/render/Renderer.h"

namespace engine {

class World;

// Resources by path under the game's assets folder. A resource path is relative to that folder,
// uses '/' and may leave out the file extension ("UI/Image/Icon7" finds "UI/Image/Icon7.png").
// Paths that try to leave the assets folder ("..", absolute paths) are refused.
class Resources {
public:
    // The assets folder, shared with the sounds: the one set with SetRoot, else the one the
    // process's search finds (engine/platform/AssetRoot.h).
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    // Forgets the chosen root (and SetRoot), so the next Root() searches again.
    static void ResetRoot();

    // The file behind a resource path, trying the extensions in order when the path has none
    // or names no file; none when nothing matches or the path is unsafe.
    static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath,
                                                        const std::vector<std::string>& extensions = {});
    // The whole file as bytes; none (with a warning) when it is missing or unreadable.
    static std::optional<std::string> LoadText(std::string_view resourcePath,
                                               const std::vector<std::string>& extensions = {".json", ".txt"});
    // True when the path stays inside the assets folder.
    static bool IsSafePath(std::string_view resourcePath);

    // Reads a file from disk (any path); none when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);

    // Makes the world's textures with this renderer while the returned subscription lives (the
    // loop holds it for its engine): whenever that world runs, the texture calls below use it.
    // Ending it lets go of every texture made for it (kept art included), so it must end before
    // the renderer goes.
    static Subscription UseRenderer(const World& world, Renderer& renderer);

    // The image at the path (".png", ".jpg") as a texture of the running engine's renderer,
    // loaded once per engine and cached. A missing, unreadable or refused image logs one warning
    // (a refused one a second, saying why) and gives a visible placeholder (a magenta checker),
    // never 0; its file is not read again until ClearTextureCache.
    static TextureId LoadTexture(std::string_view resourcePath);
    // The same for a picture shown large or in numbers (photos): its pixels are decoded off
    // the main thread when first drawn and held only within the renderer's picture budget
    // (Renderer::LoadPicture). Only the handle is cached.
    static TextureId LoadPicture(std::string_view resourcePath);
    // The image at the path (a resource path as above, else a plain file path, with or without
    // ".png") as a texture of the running engine's renderer shared with every other holder of
    // the same file: loaded only when nobody holds it yet, freed when its last holder lets go.
    // Empty, without a warning, when there is no image.
    static SharedTexture ShareTexture(std::string_view path);
    // Files whose texture is held now (kept art included).
    static std::size_t SharedTextureCount();
    // Whether a real image (not the placeholder) stands behind the path.
    static bool HasImage(std::string_view resourcePath);
    // The placeholder texture of the running engine.
    static TextureId PlaceholderTexture();
    // The file of an audio clip (".ogg", ".wav"); none when missing.
    static std::optional<std::filesystem::path> ResolveAudio(std::string_view resourcePath);
    // Forgets the cached textures (they are dropped with their engine's hand-over anyway).
    static void ClearTextureCache();
};

}  // namespace engine
