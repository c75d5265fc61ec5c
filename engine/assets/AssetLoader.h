#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where one asset of a label lives: its resource path under the assets folder.
struct AssetLocation {
    std::string label;
    std::string path;
    bool operator==(const AssetLocation&) const = default;
};

// A pending request for the locations of one label. Polled: IsDone() turns true once, and
// from then on the result does not change.
class LocateOperation {
public:
    virtual ~LocateOperation() = default;
    virtual bool IsDone() const = 0;
    // The label's locations in their fixed order; empty until done (and for an unknown label).
    virtual const std::vector<AssetLocation>& Locations() const = 0;
};

// A pending load of one asset. Polled: IsDone() turns true once, with the asset's text or an
// error.
class LoadOperation {
public:
    virtual ~LoadOperation() = default;
    virtual bool IsDone() const = 0;
    virtual bool Succeeded() const = 0;
    virtual const AssetLocation& Location() const = 0;
    // The asset's content; empty until done or when the load failed.
    virtual const std::string& Text() const = 0;
    // Why the load failed; empty on success.
    virtual const std::string& Error() const = 0;
};

// The labelled asynchronous loader: find a label's locations, then load each location. Every
// request starts at once and completes on its own; callers poll once a frame.
class IAssetLoader {
public:
    virtual ~IAssetLoader() = default;
    virtual std::shared_ptr<LocateOperation> LocateAsync(std::string_view label) = 0;
    virtual std::shared_ptr<LoadOperation> LoadAsync(const AssetLocation& location) = 0;
};

// The loader the game uses: the file loader over the assets folder unless one was set.
class Assets {
public:
    static std::shared_ptr<IAssetLoader> Loader();
    // Replaces the loader (tests install a scripted one); null restores the file loader.
    static void SetLoader(std::shared_ptr<IAssetLoader> loader);
};

}  // namespace engine
