/*
 * Runs locate and load requests as queued jobs on worker threads. Each request creates an
 * operation, captures it in a job and returns it at once; a worker later runs the job and calls
 * Finish, which publishes the result through an atomic flag that the polling caller reads. The
 * mutex guards only the job queue and the stop flag. The root is read on the calling thread when
 * the request is made, so moving the assets folder later does not affect jobs already queued.
 */
#include "engine/assets/FileAssetLoader.h"

#include <algorithm>
#include <atomic>
#include <system_error>

#include "engine/assets/Resources.h"

namespace engine {
namespace {

// Results are written by a worker before `done` is released and read only after it is seen.
class FileLocate : public LocateOperation {
public:
    bool IsDone() const override { return done_.load(std::memory_order_acquire); }
    const std::vector<AssetLocation>& Locations() const override {
        // The getter returns a reference, so the "not yet" answer needs a vector that outlives the
        // call; it also keeps callers off `locations_` while a worker may be writing it.
        static const std::vector<AssetLocation> none;
        return IsDone() ? locations_ : none;
    }
    void Finish(std::vector<AssetLocation> locations) {
        locations_ = std::move(locations);
        done_.store(true, std::memory_order_release);
    }

private:
    std::vector<AssetLocation> locations_;
    std::atomic<bool> done_{false};
};

class FileLoad : public LoadOperation {
public:
    explicit FileLoad(AssetLocation location) : location_(std::move(location)) {}
    bool IsDone() const override { return done_.load(std::memory_order_acquire); }
    // Success is derived from the error text, so a failing job must pass a non-empty message. An
    // empty file still counts as a success.
    bool Succeeded() const override { return IsDone() && error_.empty(); }
    const AssetLocation& Location() const override { return location_; }
    const std::string& Text() const override { return IsDone() ? text_ : Empty(); }
    const std::string& Error() const override { return IsDone() ? error_ : Empty(); }
    void Finish(std::string text, std::string error) {
        text_ = std::move(text);
        error_ = std::move(error);
        done_.store(true, std::memory_order_release);
    }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    AssetLocation location_;
    std::string text_;
    std::string error_;
    std::atomic<bool> done_{false};
};

}  // namespace

FileAssetLoader::FileAssetLoader(std::filesystem::path root, int workers) : root_(std::move(root)) {
    // A count of 0 or below still starts one thread, since without a worker no job would ever run.
    // The threads use the mutex, queue and stop flag at once, so `workers_` must stay declared
    // after them.
    for (int i = 0; i < std::max(1, workers); ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

FileAssetLoader::~FileAssetLoader() {
    {
        // Set under the mutex so a worker that has just found nothing to do cannot miss the
        // wake-up before it sleeps.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Blocks until the queue is drained, because workers leave only when no job remains.
    for (auto& worker : workers_) worker.join();
}

std::filesystem::path FileAssetLoader::RootNow() const { return root_.empty() ? Resources::Root() : root_; }

void FileAssetLoader::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void FileAssetLoader::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Pending jobs still run on shutdown, so no operation is left waiting forever.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs with the mutex released, so other workers can take jobs and callers can enqueue
        // during a slow read.
        job();
    }
}

std::shared_ptr<LocateOperation> FileAssetLoader::LocateAsync(std::string_view label) {
    auto op = std::make_shared<FileLocate>();
    // Copied because the job may run after the caller's text behind the view is gone.
    const std::string labelText(label);
    const auto root = RootNow();
    Enqueue([op, labelText, root] {
        std::vector<AssetLocation> locations;
        const std::string folder = LabelFolder(labelText);
        std::error_code ec;
        // An unsafe or missing folder gives an empty list, not an error, and the operation still
        // finishes.
        if (Resources::IsSafePath(folder) && std::filesystem::is_directory(root / folder, ec)) {
            for (const auto& entry : std::filesystem::directory_iterator(root / folder, ec)) {
                if (!entry.is_regular_file(ec) || entry.path().extension() != ".json") continue;
                locations.push_back({labelText, folder + "/" + entry.path().filename().string()});
            }
            // Directory iteration has no fixed order. The folder prefix is the same for each path,
            // so this sorts by file name as plain text: "item10.json" comes before "item2.json".
            std::sort(locations.begin(), locations.end(),
                      [](const AssetLocation& a, const AssetLocation& b) { return a.path < b.path; });
        }
        op->Finish(std::move(locations));
    });
    return op;
}

std::shared_ptr<LoadOperation> FileAssetLoader::LoadAsync(const AssetLocation& location) {
    auto op = std::make_shared<FileLoad>(location);
    const auto root = RootNow();
    Enqueue([op, root] {
        const std::string& path = op->Location().path;
        if (!Resources::IsSafePath(path)) {
            op->Finish({}, "unsafe asset path '" + path + "'");
            return;
        }
        auto text = Resources::ReadFile(root / path);
        if (!text) {
            op->Finish({}, "cannot read " + (root / path).string());
            return;
        }
        op->Finish(std::move(*text), {});
    });
    return op;
}

}  // namespace engine
