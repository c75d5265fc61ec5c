#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "framework/patterns/Singleton.h"

namespace Parvell::Core {

// Repeating timers of the scene it lives in: each calls its update action every Delay seconds
// of game time, a counted number of times or without end; a counted timer then calls its
// completion action once and goes away. Scene-bound: the timers end with the scene, and no
// completion action is called for them then.
class SchedulHandler : public InnerSingleton<SchedulHandler> {
public:
    using Action = std::function<void(int)>;
    static constexpr int InfiniteLoop = -1;

    // One timer. Records are reused (oldest first) by later registrations, under new keys.
    class Schedul {
    public:
        Schedul() = default;
        Schedul(Action updateEvent, Action complateEvent, float delay, int loopCount, int preRemoval) {
            Init(std::move(updateEvent), std::move(complateEvent), delay, loopCount, preRemoval);
        }
        // New key from the toolkit's counter; counter = loopCount - preRemoval (the 32-bit
        // maximum for an endless timer); no time gathered yet.
        void Init(Action updateEvent, Action complateEvent, float delay, int loopCount, int preRemoval);
        bool IsInfiniteLoop() const { return LoopCount == InfiniteLoop; }

        int Key = 0;
        Action UpdateEvent;
        Action ComplateEvent;
        float Delay = 0;
        float CurrentTime = 0;
        int LoopCount = 0;
        int RemainingLoopCount = 0;
    };

    // Registers a timer and returns its key. Counted: N - P + 1 update calls with the
    // arguments N - P - 1 down to -1, then the completion with the key. Endless: 0 each step.
    int Regist(Action updateEvent, Action complateEvent, float delay, int loopCount, int preRemoval = 0);
    // Removes the first timer with this key without its completion; unknown keys do nothing.
    void UnRegist(int key);
    // Moves the timer at this list position to the reuse queue.
    void Remove(int index);
    // Has no effect.
    void UpdateSchedulsStack() {}

    // The running timers, in registration order.
    const std::vector<std::unique_ptr<Schedul>>& Scheduls() const { return _scheduls; }
    std::size_t RecycledCount() const { return _recyclePool.size(); }

protected:
    void Update() override;

private:
    int PositionOf(int key) const;
    // Runs one timer's due steps and, when it has run out, its completion and removal.
    void Tick(Schedul& schedul, float delta);

    std::vector<std::unique_ptr<Schedul>> _scheduls;
    std::deque<std::unique_ptr<Schedul>> _recyclePool;
    std::uint64_t _changes = 0;  // counts structural changes, so a pass notices them
};

}  // namespace Parvell::Core
