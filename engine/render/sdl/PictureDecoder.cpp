/*
 * Runs picture jobs through a queue to one worker thread and collects the results for the caller
 * to take. Request wakes the worker, Loop pops a job and runs Decode with the mutex released, and
 * TakeDone hands over what has finished. The mutex guards the queue, the results and both flags,
 * while the held picture belongs to the worker alone and needs no lock. Bytes are added to the
 * meter as surfaces are made and stay counted until Release, DropHeld or shutdown takes them off.
 */
#include "engine/render/sdl/PictureDecoder.h"

#include <algorithm>

#include "engine/render/sdl/SdlPicture.h"

namespace engine {
namespace {

// Counts whole rows with their padding; null counts as 0, so callers can pass a surface that was
// never made.
std::size_t BytesOf(const SDL_Surface* s) { return s ? static_cast<std::size_t>(s->h) * s->pitch : 0; }

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

PictureDecoder::PictureDecoder(PictureMeter& meter) : meter_(meter) {
    worker_ = std::thread([this] {
        Loop();
        // SDL keeps a thread's error text in memory of that thread; a thread SDL did not start
        // must give it back itself.
        SDL_TLSCleanup();
    });
}

PictureDecoder::~PictureDecoder() {
    {
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Results nobody took are still on the meter. After the join no other thread touches done_, so
    // no lock is needed.
    for (const Done& d : done_) meter_.Sub(d.bytes);
}

void PictureDecoder::Request(Job job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool PictureDecoder::Cancel(std::uint32_t id, const SDL_Rect& src, int w, int h) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) {
        return j.id == id && j.w == w && j.h == h && SameRect(j.src, src);
    });
    if (it == queue_.end()) return false;
    queue_.erase(it);
    // Removing the last queued job can make the decoder idle without the worker finishing
    // anything, so waiters are woken from here.
    if (queue_.empty() && !busy_) idle_.notify_all();
    return true;
}

void PictureDecoder::CancelAll(std::uint32_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(queue_, [&](const Job& j) { return j.id == id; });
    if (queue_.empty() && !busy_) idle_.notify_all();
}

std::vector<PictureDecoder::Done> PictureDecoder::TakeDone() {
    std::lock_guard lock(mutex_);
    std::vector<Done> out;
    out.swap(done_);
    return out;
}

bool PictureDecoder::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [&] { return queue_.empty() && !busy_; });
}

int PictureDecoder::Outstanding() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size() + done_.size()) + (busy_ ? 1 : 0);
}

void PictureDecoder::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Jobs queued before the worker first gets here are found by the condition itself, even
        // though their wake-up has already passed.
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            DropHeld();
            return;
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so WaitIdle and Outstanding never see the job as
        // neither queued nor in hand.
        busy_ = true;
        lock.unlock();
        Done done = Decode(job);
        lock.lock();
        busy_ = false;
        // Shutdown began during the decode: the result is not queued, so its bytes come off the
        // meter here and its surface is freed on return.
        if (stopping_) {
            meter_.Sub(done.bytes);
            DropHeld();
            return;
        }
        done_.push_back(std::move(done));
        // No further part is waiting, so the whole picture is given up before waiters hear that
        // the decoder is idle.
        if (queue_.empty()) {
            DropHeld();
            idle_.notify_all();
        }
    }
}

void PictureDecoder::DropHeld() {
    // With nothing held this subtracts 0, so it can be called at any time.
    meter_.Sub(BytesOf(held_.get()));
    held_.reset();
    heldPath_.clear();
}

PictureDecoder::Done PictureDecoder::Decode(const Job& job) {
    Done done;
    done.job = job;
    // Parts of one picture come in runs (the strips of a rounded box): the file is decoded once
    // for the run and kept until another file or an empty queue.
    if (!held_ || heldPath_ != job.path) {
        DropHeld();
        std::string refusal;
        SdlPicture picture = ReadSdlPicture(job.path, PictureKind::Photo, refusal);
        if (!picture.surface) {
            const char* why = SDL_GetError();
            done.error = !refusal.empty() ? refusal : why && *why ? why : "not a picture";
            return done;
        }
        held_.reset(picture.surface);
        heldPath_ = job.path;
        heldOpaque_ = picture.opaque;
        heldCore_ = picture.core;
        meter_.Add(BytesOf(held_.get()));
    }
    SDL_Surface* const whole = held_.get();
    done.opaque = heldOpaque_;
    done.core = heldCore_;
    SDL_Rect src = job.src;
    SDL_Rect all{0, 0, whole->w, whole->h};
    // A part hanging over the edge is clipped: x 90 and w 20 in a picture 100 wide leave w 10,
    // which is still stretched to the full job.w.
    if (!SDL_IntersectRect(&src, &all, &src) || job.w <= 0 || job.h <= 0) {
        done.error = "the part drawn lies outside the picture";
        return done;
    }
    // The whole picture at its own size is handed over without a copy. Its bytes were metered when
    // it was held, so they are not added again; a later job for this file decodes it anew.
    if (SameRect(src, all) && job.w == whole->w && job.h == whole->h) {
        const std::size_t bytes = BytesOf(whole);
        done.surface.reset(held_.release());
        done.bytes = bytes;
        heldPath_.clear();
        return done;
    }
    // The same smooth stretch the software renderer makes of a picture drawn at another size.
    std::unique_ptr<SDL_Surface, SurfaceFree> scaled(
        SDL_CreateRGBSurfaceWithFormat(0, job.w, job.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (scaled && SDL_SoftStretchLinear(whole, &src, scaled.get(), nullptr) != 0) {
        // The fallback must copy alpha as it is; blending would mix the picture with the empty
        // target.
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
        if (SDL_BlitScaled(whole, &src, scaled.get(), nullptr) != 0) scaled.reset();
    }
    meter_.Add(BytesOf(scaled.get()));
    if (!scaled) {
        done.error = std::string("cannot scale: ") + SDL_GetError();
        return done;
    }
    done.bytes = BytesOf(scaled.get());
    done.surface = std::move(scaled);
    return done;
}

}  // namespace engine
