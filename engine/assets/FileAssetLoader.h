#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/assets/AssetLoader.h"

namespace engine {

// Loads labelled assets from disk. A label is the folder "Data/<label>" under the assets
// folder; its locations are the ".json" files in it, in file-name order. Reading happens on a
// small pool of worker threads, so loads started together overlap; results are only read
// through the polled operations.
class FileAssetLoader : public IAssetLoader {
public:
    // `root` empty: the assets folder of Resources::Root() at the time of each request.
    explicit FileAssetLoader(std::filesystem::path root = {}, int workers = 2);
    ~FileAssetLoader() override;
    FileAssetLoader(const FileAssetLoader&) = delete;
    FileAssetLoader& operator=(const FileAssetLoader&) = delete;

    std::shared_ptr<LocateOperation> LocateAsync(std::string_view label) override;
    std::shared_ptr<LoadOperation> LoadAsync(const AssetLocation& location) override;

    // The folder a label's assets live in.
    static std::string LabelFolder(std::string_view label) { return "Data/" + std::string(label); }

private:
    std::filesystem::path RootNow() const;
    void Enqueue(std::function<void()> job);
    void WorkerLoop();

    std::filesystem::path root_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
