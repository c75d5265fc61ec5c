/*
 * Answers locate and load requests from tables held in memory, with shared gates deciding when
 * each answer shows. A request copies its outcome out of the tables when it is made and pairs it
 * with a gate, and the returned operation counts as done once that gate is open. No timer or
 * thread is involved: a pending operation changes only when a release opens its gate. The gate is
 * picked at request time, so a hold must come before the request it is meant to delay.
 */
#include "engine/assets/ScriptedAssetLoader.h"

namespace engine {
namespace {

class ScriptedLocate : public LocateOperation {
public:
    ScriptedLocate(std::vector<AssetLocation> locations, std::shared_ptr<ScriptedAssetLoader::Gate> gate)
        : locations_(std::move(locations)), gate_(std::move(gate)) {}
    bool IsDone() const override { return gate_->open; }
    const std::vector<AssetLocation>& Locations() const override {
        // The result is a reference, so the empty answer given while pending needs an object that
        // outlives the call.
        static const std::vector<AssetLocation> none;
        return IsDone() ? locations_ : none;
    }

private:
    std::vector<AssetLocation> locations_;
    std::shared_ptr<ScriptedAssetLoader::Gate> gate_;
};

class ScriptedLoad : public LoadOperation {
public:
    ScriptedLoad(AssetLocation location, std::string text, std::string error,
                 std::shared_ptr<ScriptedAssetLoader::Gate> gate)
        : location_(std::move(location)), text_(std::move(text)), error_(std::move(error)), gate_(std::move(gate)) {}
    bool IsDone() const override { return gate_->open; }
    // An empty error text is what marks success, so an asset whose text is empty still loads
    // successfully.
    bool Succeeded() const override { return IsDone() && error_.empty(); }
    const AssetLocation& Location() const override { return location_; }
    const std::string& Text() const override { return IsDone() ? text_ : empty_; }
    const std::string& Error() const override { return IsDone() ? error_ : empty_; }

private:
    AssetLocation location_;
    std::string text_;
    std::string error_;
    std::string empty_;
    std::shared_ptr<ScriptedAssetLoader::Gate> gate_;
};

}  // namespace

void ScriptedAssetLoader::AddAsset(const std::string& label, const std::string& path, std::string text) {
    labels_[label].push_back({path, std::move(text), {}});
}

void ScriptedAssetLoader::AddFailingAsset(const std::string& label, const std::string& path, std::string error) {
    // An empty error would read as success in ScriptedLoad::Succeeded, so a failing asset must
    // carry some text.
    if (error.empty()) error = "load failed";
    labels_[label].push_back({path, {}, std::move(error)});
}

void ScriptedAssetLoader::HoldLocate(const std::string& label) {
    // Requests already made keep the gate they were given; only later ones for this label get the
    // new, closed gate.
    locateGates_[label] = std::make_shared<Gate>(Gate{false});
}

void ScriptedAssetLoader::ReleaseLocate(const std::string& label) {
    if (auto it = locateGates_.find(label); it != locateGates_.end()) {
        // Pending operations share this gate, so setting the flag finishes them all at once.
        // Erasing the entry then lets later requests fall through to the open gate in GateFor.
        // Releasing a label that is not held does nothing.
        it->second->open = true;
        locateGates_.erase(it);
    }
}

void ScriptedAssetLoader::HoldLoad(const std::string& path) { loadGates_[path] = std::make_shared<Gate>(Gate{false}); }

void ScriptedAssetLoader::ReleaseLoad(const std::string& path) {
    if (auto it = loadGates_.find(path); it != loadGates_.end()) {
        it->second->open = true;
        loadGates_.erase(it);
    }
}

int ScriptedAssetLoader::LocateRequestCount(const std::string& label) const {
    auto it = locateCounts_.find(label);
    return it == locateCounts_.end() ? 0 : it->second;
}

std::shared_ptr<ScriptedAssetLoader::Gate> ScriptedAssetLoader::GateFor(
    std::map<std::string, std::shared_ptr<Gate>>& gates, const std::string& key) {
    if (auto it = gates.find(key); it != gates.end()) return it->second;
    // One gate serves all requests that are not held. It is never put in the maps, so no hold or
    // release touches it and it stays open.
    static const auto open = std::make_shared<Gate>(Gate{true});
    return open;
}

std::shared_ptr<LocateOperation> ScriptedAssetLoader::LocateAsync(std::string_view label) {
    const std::string key(label);
    ++locateCounts_[key];
    std::vector<AssetLocation> locations;
    if (auto it = labels_.find(key); it != labels_.end()) {
        // The list is fixed here: an asset added while this request is held back does not appear
        // in its result.
        for (const auto& asset : it->second) locations.push_back({key, asset.path});
    }
    return std::make_shared<ScriptedLocate>(std::move(locations), GateFor(locateGates_, key));
}

std::shared_ptr<LoadOperation> ScriptedAssetLoader::LoadAsync(const AssetLocation& location) {
    loadRequests_.push_back(location.path);
    std::string text;
    // This error stands when the label or the path is unknown. A match overwrites it with the
    // asset's own error, which is empty for a good asset. When a label has the same path twice,
    // the one added first wins.
    std::string error = "no asset at " + location.path;
    if (auto it = labels_.find(location.label); it != labels_.end()) {
        for (const auto& asset : it->second) {
            if (asset.path == location.path) {
                text = asset.text;
                error = asset.error;
                break;
            }
        }
    }
    return std::make_shared<ScriptedLoad>(location, std::move(text), std::move(error), GateFor(loadGates_, location.path));
}

}  // namespace engine
