#pragma once
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/PictureMeter.h"

namespace engine {

// Decodes picture files on one worker thread: the file is read, checked as a photo and decoded,
// prepared as LoadSdlPicture does, and its `src` part scaled smoothly to the size it is drawn at. Only
// surfaces cross between the threads; textures are made on the main thread.
class PictureDecoder {
public:
    struct Job {
        std::uint32_t id = 0;
        std::string path;
        SDL_Rect src{0, 0, 0, 0};
        int w = 0, h = 0;
        std::uint64_t frame = 0;   // the frame that asked for it
    };
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct Done {
        Job job;
        std::unique_ptr<SDL_Surface, SurfaceFree> surface;   // null when the file could not be decoded
        std::size_t bytes = 0;                                // counted by the meter until released
        bool opaque = false;
        SDL_Rect core{0, 0, 0, 0};   // in the whole picture's pixels
        std::string error;
    };

    explicit PictureDecoder(PictureMeter& meter);
    // Stops after the picture in hand; queued jobs are dropped, finished ones freed.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    void Request(Job job);
    // Drops a queued job of the picture's part and size; false when it is not queued (it is
    // being decoded, or done).
    bool Cancel(std::uint32_t id, const SDL_Rect& src, int w, int h);
    // Drops every queued job of the picture.
    void CancelAll(std::uint32_t id);
    // Decodes finished since the last call, oldest first. Their bytes leave the meter when
    // the caller has turned them into textures and calls Release.
    std::vector<Done> TakeDone();
    void Release(const Done& done) { meter_.Sub(done.bytes); }
    // Waits until nothing is queued or in hand, at most `limit`; false when time ran out.
    bool WaitIdle(std::chrono::milliseconds limit);
    // Jobs queued, in hand or done and not taken.
    int Outstanding() const;

private:
    void Loop();
    Done Decode(const Job& job);
    // Frees the whole picture kept for the next part of the same file (worker thread only).
    void DropHeld();

    PictureMeter& meter_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<Done> done_;
    bool busy_ = false;
    bool stopping_ = false;
    // The last file decoded, whole, while parts of it keep coming (worker thread only).
    std::unique_ptr<SDL_Surface, SurfaceFree> held_;
    std::string heldPath_;
    bool heldOpaque_ = false;
    SDL_Rect heldCore_{0, 0, 0, 0};
    std::thread worker_;
};

}  // namespace engine
