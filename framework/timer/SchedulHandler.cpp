#include "framework/timer/SchedulHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/core/Time.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/util/Number.h"

namespace Parvell::Core {

void SchedulHandler::Schedul::Init(Action updateEvent, Action complateEvent, float delay, int loopCount,
                                   int preRemoval) {
    Key = Util::Toolkit::CreateKey();
    UpdateEvent = std::move(updateEvent);
    ComplateEvent = std::move(complateEvent);
    Delay = delay;
    LoopCount = loopCount;
    if (loopCount == InfiniteLoop) {
        RemainingLoopCount = std::numeric_limits<int>::max();
    } else {
        // Computed wide so an extreme preRemoval cannot overflow.
        const std::int64_t remaining = static_cast<std::int64_t>(loopCount) - preRemoval;
        RemainingLoopCount = static_cast<int>(std::clamp<std::int64_t>(remaining, std::numeric_limits<int>::min(),
                                                                       std::numeric_limits<int>::max()));
    }
    CurrentTime = 0;
}

int SchedulHandler::Regist(Action updateEvent, Action complateEvent, float delay, int loopCount, int preRemoval) {
    std::unique_ptr<Schedul> record;
    if (!_recyclePool.empty()) {
        record = std::move(_recyclePool.front());
        _recyclePool.pop_front();
    } else {
        record = std::make_unique<Schedul>();
    }
    record->Init(std::move(updateEvent), std::move(complateEvent), delay, loopCount, preRemoval);
    const int key = record->Key;
    _scheduls.push_back(std::move(record));
    ++_changes;
    return key;
}

void SchedulHandler::UnRegist(int key) {
    const int pos = PositionOf(key);
    if (pos >= 0) Remove(pos);
}

void SchedulHandler::Remove(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _scheduls.size()) return;
    _recyclePool.push_back(std::move(_scheduls[static_cast<std::size_t>(index)]));
    _scheduls.erase(_scheduls.begin() + index);
    ++_changes;
}

int SchedulHandler::PositionOf(int key) const {
    for (std::size_t i = 0; i < _scheduls.size(); ++i)
        if (_scheduls[i]->Key == key) return static_cast<int>(i);
    return -1;
}

void SchedulHandler::Tick(Schedul& s, float delta) {
    s.CurrentTime += delta;
    if (s.CurrentTime < s.Delay) return;
    // A delay of zero or less never makes a step; the gathered time keeps growing.
    int due = 0;
    if (s.Delay > 0) {
        due = Util::Number::TruncateToInt32(static_cast<double>(s.CurrentTime / s.Delay));
        s.CurrentTime -= s.Delay * static_cast<float>(due);
    }
    const int key = s.Key;
    for (int step = 0; step < due; ++step) {
        if (PositionOf(key) < 0) return;  // unregistered by its own action
        if (s.IsInfiniteLoop()) {
            if (s.UpdateEvent) s.UpdateEvent(0);
            continue;
        }
        if (s.RemainingLoopCount < 0) break;
        --s.RemainingLoopCount;
        if (s.UpdateEvent) s.UpdateEvent(s.RemainingLoopCount);
    }
    if (PositionOf(key) < 0 || s.RemainingLoopCount >= 0) return;
    if (s.ComplateEvent) {
        Action complete = s.ComplateEvent;  // the record may be recycled inside the call
        complete(key);
    }
    const int pos = PositionOf(key);
    if (pos >= 0) Remove(pos);
}

void SchedulHandler::Update() {
    const float delta = engine::Time::DeltaTime();
    // Walk by position; actions may register and unregister timers meanwhile. Keys visited in
    // this pass are never run twice, and after a change in the list the walk looks again from
    // the front for the first timer not yet visited (timers registered now are visited too).
    std::unordered_set<int> visited;
    std::size_t i = 0;
    while (i < _scheduls.size()) {
        Schedul& s = *_scheduls[i];
        if (!visited.insert(s.Key).second) {
            ++i;
            continue;
        }
        const std::uint64_t before = _changes;
        Tick(s, delta);
        i = _changes == before ? i + 1 : 0;
    }
}

}  // namespace Parvell::Core
