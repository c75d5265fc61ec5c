#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoader.h"

namespace engine {

// A loader whose assets and timing are written by a test: assets are added per label with
// their text (or a failure), and any label's location request or any asset's load can be held
// back until released, in any order. Without holds every request is done at once.
class ScriptedAssetLoader : public IAssetLoader {
public:
    // Adds an asset at the end of the label's locations.
    void AddAsset(const std::string& label, const std::string& path, std::string text);
    // Adds an asset whose load fails with `error`.
    void AddFailingAsset(const std::string& label, const std::string& path, std::string error);

    // Requests made while held stay pending until the matching release.
    void HoldLocate(const std::string& label);
    void ReleaseLocate(const std::string& label);
    void HoldLoad(const std::string& path);
    void ReleaseLoad(const std::string& path);

    // Paths in the order their loads were requested.
    const std::vector<std::string>& LoadRequests() const { return loadRequests_; }
    int LocateRequestCount(const std::string& label) const;

    std::shared_ptr<LocateOperation> LocateAsync(std::string_view label) override;
    std::shared_ptr<LoadOperation> LoadAsync(const AssetLocation& location) override;

    struct Gate {
        bool open = true;
    };

private:
    struct Asset {
        std::string path;
        std::string text;
        std::string error;
    };
    std::shared_ptr<Gate> GateFor(std::map<std::string, std::shared_ptr<Gate>>& gates, const std::string& key);

    std::map<std::string, std::vector<Asset>> labels_;
    std::map<std::string, std::shared_ptr<Gate>> locateGates_;
    std::map<std::string, std::shared_ptr<Gate>> loadGates_;
    std::map<std::string, int> locateCounts_;
    std::vector<std::string> loadRequests_;
};

}  // namespace engine
