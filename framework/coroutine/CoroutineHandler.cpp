/*
 * Starts routines on one shared runner and keeps a node for each registered run, in lists by
 * owner, so that later calls can find it by its handle. A registered run takes two routines: a
 * wrapper, which marks the node as running and waits, and a drive, which advances the iterator. A
 * pause ends only the drive while the wrapper waits on isStop, and a restart puts a new drive on
 * the same iterator. A finished node stays listed as idle until its name is run again or a stop
 * removes it. Independent runs live in a separate map by key and take themselves out when they
 * end.
 */
#include "framework/coroutine/CoroutineHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "framework/toolkit/Toolkit.h"

namespace Parvell::Core {

using engine::Routine;

// For "A::B::Load" rfind gives 4, and skipping the two colons leaves the text from 6, "Load". The
// result is a view into the argument, so it must not outlive that text; Run copies it into a
// string for the node's key.
std::string_view CoroutineHandler::BareName(std::string_view name) {
    const auto sep = name.rfind("::");
    return sep == std::string_view::npos ? name : name.substr(sep + 2);
}

// Only the bookkeeping goes: nothing is stopped here. The wait cache is kept, so references handed
// out by ForSeconds stay valid.
void CoroutineHandler::Reset() {
    _runner.Reset();
    _regist.clear();
    _independent.clear();
}

void CoroutineHandler::CheckRunner() {
    if (_runner) return;
    auto object = engine::GameObject::Create("Coroutine Runner");
    _runner = object->AddComponent<CoroutineRunner>();
}

void CoroutineHandler::SetExternalRunner(engine::Ref<CoroutineRunner> runner) {
    if (!_runner) _runner = std::move(runner);
}

void CoroutineHandler::NullProcessing(Owner& mono) {
    if (!mono) mono = _runner;
}

// The pointer leads into _regist, so adding an owner or calling Reset can invalidate it. Look it
// up again after starting a routine.
std::vector<std::shared_ptr<CoroutineHandler::Node>>* CoroutineHandler::ListOf(const Owner& owner) {
    if (!owner) return nullptr;  // a destroyed owner's list is never reached again
    for (auto& entry : _regist)
        if (entry.owner.Get() == owner.Get()) return &entry.nodes;
    return nullptr;
}

// For the operations that never create the runner: a given but destroyed owner finds nothing,
// and no owner means the runner only while it lives.
bool CoroutineHandler::ResolveExisting(Owner& mono) {
    if (mono.IsSet()) return static_cast<bool>(mono);
    mono = _runner;
    return static_cast<bool>(mono);
}

std::shared_ptr<CoroutineHandler::Node> CoroutineHandler::Find(const Handle& coroutine, const Owner& owner,
                                                                int* index) {
    if (index) *index = -1;
    // Refused early because an empty handle could otherwise match a node whose _coroutine is
    // empty.
    if (!coroutine) return nullptr;
    auto* list = ListOf(owner);
    if (!list) return nullptr;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The match is on _coroutine, not _drive: a restart replaces _drive, while the handle that
        // Run returned keeps finding the node.
        if ((*list)[i]->_coroutine == coroutine) {
            if (index) *index = static_cast<int>(i);
            return (*list)[i];
        }
    }
    return nullptr;
}

CoroutineHandler::Handle CoroutineHandler::StartOnRunner(Routine routine, const engine::Ref<engine::Trackable>& guard) {
    CheckRunner();
    return _runner->StartRoutine(std::move(routine), guard);
}

// The node and the function are taken by value, so the coroutine's frame keeps both alive for as
// long as the wrapper exists.
Routine CoroutineHandler::RegisterRoutine(std::shared_ptr<Node> node, RoutineFn func) {
    node->isRunning = true;
    node->_enumerator = func();
    node->_coroutine = node->_drive = StartOnRunner(node->_enumerator, node->_guard);
    // Wait for the routine's end; a pause stops the drive, and a restart begins a new one.
    for (;;) {
        // Tested before the drive, because a paused node's drive has ended as well and would
        // otherwise pass for a finished routine.
        if (node->isStop) {
            // The condition reads the node through a handle: the frame owns the node already.
            auto paused = [n = engine::MakeRef(node.get())] { return n && n->isStop; };
            co_yield engine::WaitWhile{paused};
            continue;
        }
        // After the wait the loop tests again, since this drive may have ended through a pause and
        // not through the routine's own end.
        if (node->_drive.IsRunning()) {
            co_yield node->_drive;
            continue;
        }
        break;
    }
    node->isRunning = false;
}

Routine CoroutineHandler::RegisterIndependentRoutine(int key, std::shared_ptr<Node> node, RoutineFn func) {
    node->isRunning = true;
    node->_enumerator = func();
    node->_coroutine = node->_drive = StartOnRunner(node->_enumerator, {});
    while (node->_drive.IsRunning()) co_yield node->_drive;
    // The entry is erased only if it still holds this node, as Reset may have emptied the map
    // meanwhile. The frame's own pointer keeps the node alive past the erase.
    if (auto it = _independent.find(key); it != _independent.end() && it->second == node) _independent.erase(it);
    node->isRunning = false;
}

// The wrapper starts the drive in its own first step, which is why Run can return node->_coroutine
// straight after this call.
void CoroutineHandler::StartWrapper(const std::shared_ptr<Node>& node, RoutineFn routine) {
    node->_registerRoutine = StartOnRunner(RegisterRoutine(node, std::move(routine)), node->_guard);
}

// The wrapper is stopped first, so it cannot take the drive's end for the routine's end. It then
// no longer clears isRunning, so callers drop the node from its list. After a restart _coroutine
// and _drive are different runs, hence both stops.
void CoroutineHandler::StopNode(Node& node) {
    auto& scheduler = engine::Engine::Current().Scheduler();
    scheduler.Stop(node._registerRoutine);
    scheduler.Stop(node._coroutine);
    scheduler.Stop(node._drive);
}

void CoroutineHandler::Pause(Node& node) {
    // Set before the drive is stopped, so that a wrapper woken by the drive's end sees a pause and
    // keeps waiting.
    node.isStop = true;
    // The iterator keeps its place; only the drive that was running it ends.
    engine::Engine::Current().Scheduler().Stop(node._drive);
}

// The new drive takes up the iterator where the pause left it; _coroutine is left alone so that
// callers' handles still match.
void CoroutineHandler::Continue(Node& node) {
    node.isStop = false;
    node._drive = StartOnRunner(node._enumerator, node._guard);
}

CoroutineHandler::Handle CoroutineHandler::Run(RoutineFn routine, std::string_view name, bool overwrite, Owner mono,
                                               engine::Ref<engine::Trackable> guard) {
    CheckRunner();
    // Passing the runner itself counts as having no owner, so it does not become the default guard
    // below.
    const bool componentOwner = static_cast<bool>(mono) && mono.Get() != _runner.Get();
    Owner owner = componentOwner ? mono : Owner(_runner);
    const std::string key(name);

    if (auto* list = ListOf(owner)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            auto node = (*list)[i];
            if (node->key != key) continue;
            if (!node->isRunning) {
                // Idle: the same node runs again, in its place (for the new caller's guard).
                if (guard) node->_guard = std::move(guard);
                StartWrapper(node, std::move(routine));
                return node->_coroutine;
            }
            // A paused node still counts as running: with overwrite off its handle is returned and
            // it stays paused.
            if (!overwrite) return node->_coroutine;
            StopNode(*node);
            node->_registerRoutine = {};
            node->_coroutine = {};
            // The replacement is appended later, so positions shift: overwriting A in A, B, C
            // gives B, C, A, and C moves from index 2 to 1.
            if (auto* again = ListOf(owner)) std::erase(*again, node);
            break;
        }
    }

    auto node = std::make_shared<Node>(key);
    if (guard) node->_guard = std::move(guard);
    else if (componentOwner) node->_guard = engine::Ref<engine::Trackable>(mono.Get());
    StartWrapper(node, std::move(routine));
    // Look the list up again: the routine's first step may have registered other owners.
    if (auto* list = ListOf(owner))
        list->push_back(node);
    else
        _regist.push_back({owner, {node}});
    // A routine that ended in its first step is listed all the same, with isRunning already false.
    return node->_coroutine;
}

// These runs have no guard and are not in _regist, so the stop, pause and restart calls, even
// those for all coroutines, do not reach them.
int CoroutineHandler::IndependentRun(RoutineFn routine, std::string_view name) {
    CheckRunner();
    auto node = std::make_shared<Node>(std::string(name));
    const int key = Util::Toolkit::CreateKey();
    // Entered before the start, so a routine that ends in its first step leaves no key behind.
    _independent[key] = node;
    StartOnRunner(RegisterIndependentRoutine(key, node, std::move(routine)), {});
    return key;
}

CoroutineHandler::Handle CoroutineHandler::Search(int key) {
    auto it = _independent.find(key);
    return it == _independent.end() ? Handle() : it->second->_coroutine;
}

bool CoroutineHandler::StopCoroutine(const Handle& coroutine, Owner mono) {
    if (!ResolveExisting(mono)) return false;
    auto node = Find(coroutine, mono);
    if (!node) return false;
    StopNode(*node);
    // Cleared for code that still holds the node, for instance from NodesOf.
    node->_registerRoutine = {};
    node->_coroutine = {};
    std::erase(*ListOf(mono), node);
    return true;
}

bool CoroutineHandler::StopCoroutines(Owner mono) {
    if (!ResolveExisting(mono)) return false;
    auto* list = ListOf(mono);
    if (!list) return false;
    // The list is emptied before the first stop, so idle nodes are forgotten too. The owner's
    // entry remains, and a later call on it still returns true.
    auto nodes = std::move(*list);
    list->clear();
    for (auto& node : nodes)
        if (node->isRunning) StopNode(*node);
    return true;
}

void CoroutineHandler::StopAllCoroutines() {
    CheckRunner();
    // Walks the entries directly and not through ListOf, so lists whose owner has been destroyed
    // are covered as well.
    for (auto& entry : _regist) {
        auto nodes = std::move(entry.nodes);
        entry.nodes.clear();
        // Paused nodes too: their wrappers are still waiting.
        for (auto& node : nodes)
            if (node->isRunning) StopNode(*node);
    }
}

bool CoroutineHandler::PauseCoroutine(const Handle& coroutine, Owner mono) {
    if (!ResolveExisting(mono)) return false;
    auto node = Find(coroutine, mono);
    if (!node || !node->isRunning || node->isStop) return false;
    Pause(*node);
    return true;
}

bool CoroutineHandler::PauseCoroutines(Owner mono) {
    if (!ResolveExisting(mono)) return false;
    auto* list = ListOf(mono);
    if (!list) return false;
    // Walks a copy, so a change to the list during the loop cannot upset it. The result is true
    // even if no node needed pausing.
    for (auto& node : std::vector(*list))
        if (node->isRunning && !node->isStop) Pause(*node);
    return true;
}

void CoroutineHandler::PauseAllCoroutines() {
    CheckRunner();
    for (auto& entry : _regist)
        for (auto& node : std::vector(entry.nodes))
            if (node->isRunning && !node->isStop) Pause(*node);
}

// Goes on from the point of the pause, not from the beginning; a node that is finished or not
// paused gives false.
bool CoroutineHandler::RestartCoroutine(const Handle& coroutine, Owner mono) {
    if (!ResolveExisting(mono)) return false;
    auto node = Find(coroutine, mono);
    if (!node || !node->isRunning || !node->isStop) return false;
    Continue(*node);
    return true;
}

bool CoroutineHandler::RestartCoroutine(Owner mono) {
    if (!ResolveExisting(mono)) return false;
    auto* list = ListOf(mono);
    if (!list) return false;
    for (auto& node : std::vector(*list))
        if (node->isRunning && node->isStop) Continue(*node);
    return true;
}

void CoroutineHandler::RestartAllCoroutines() {
    CheckRunner();
    // Goes by index because Continue runs routine code at once, which may register a new owner and
    // reallocate _regist.
    for (std::size_t i = 0; i < _regist.size(); ++i)
        for (auto& node : std::vector(_regist[i].nodes))
            if (node->isRunning && node->isStop) Continue(*node);
}

// True only while the ended node is still listed; a stopped run has been removed and gives false.
bool CoroutineHandler::IsFinish(const Handle& coroutine, Owner mono) {
    if (!ResolveExisting(mono)) return false;
    auto node = Find(coroutine, mono);
    return node && !node->isRunning;
}

bool CoroutineHandler::IsPause(const Handle& coroutine, Owner mono) {
    if (!ResolveExisting(mono)) return false;
    auto node = Find(coroutine, mono);
    return node && node->isRunning && node->isStop;
}

std::pair<bool, int> CoroutineHandler::Search(const Handle& coroutine, Owner mono) {
    if (!ResolveExisting(mono)) return {false, -1};
    int index = -1;
    auto node = Find(coroutine, mono, &index);
    return node ? std::pair{true, index} : std::pair{false, -1};
}

// The vector is a copy but the nodes are shared, so later flag changes show through it.
std::vector<std::shared_ptr<CoroutineHandler::Node>> CoroutineHandler::NodesOf(Owner mono) {
    if (!ResolveExisting(mono)) return {};
    auto* list = ListOf(mono);
    return list ? *list : std::vector<std::shared_ptr<Node>>{};
}

// A std::map does not move its elements on insertion, so the returned reference stays valid as the
// cache grows.
const engine::WaitForSeconds& CoroutineHandler::ForSeconds(float seconds) {
    if (std::isnan(seconds)) seconds = 0;  // NaN would break the cache's ordering
    return _waitCache.try_emplace(seconds, engine::WaitForSeconds{seconds}).first->second;
}

}  // namespace Parvell::Core

const engine::WaitForSeconds& WaitCache::ForSeconds(float seconds) {
    // Built on the first call and kept until the program ends, so the references handed out stay
    // good.
    static std::map<float, engine::WaitForSeconds> cache;
    if (std::isnan(seconds)) seconds = 0;
    return cache.try_emplace(seconds, engine::WaitForSeconds{seconds}).first->second;
}
