#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "framework/coroutine/CoroutineRunner.h"

namespace Parvell::Core {

// Runs every routine of the game on one runner object, registered by owner and routine name so
// that a running routine is not started twice, and lets callers stop, pause, continue and query
// runs by handle, per owner or all at once. Static only.
//
// A routine is given as a function that makes a fresh iterator plus its bare method name;
// PARVELL_ROUTINE(object, Method) makes both from a member routine.
class CoroutineHandler {
public:
    using Handle = engine::RoutineHandle;
    using Owner = engine::Ref<engine::Component>;
    using RoutineFn = std::function<engine::Routine()>;

    // One registered routine (tracked: a paused wait reads it through a handle).
    class Node : public engine::Trackable {
    public:
        explicit Node(std::string key) : key(std::move(key)) {}
        std::string key;
        bool isRunning = false;
        bool isStop = false;
        const Handle& coroutine() const { return _coroutine; }
        const Handle& registerRoutine() const { return _registerRoutine; }
        const engine::Routine& enumerator() const { return _enumerator; }
        // Empties the key, the routine handle and both flags (the wrapper and iterator stay).
        void Clear() {
            key.clear();
            _coroutine = {};
            isRunning = isStop = false;
        }

    private:
        friend class CoroutineHandler;
        Handle _coroutine;
        Handle _registerRoutine;
        engine::Routine _enumerator;
        // The run that currently drives the iterator (the first run, or the one a restart began).
        Handle _drive;
        // The object whose members the routine uses (its component owner unless given): the
        // run ends once it is gone.
        engine::Ref<engine::Trackable> _guard;
    };

    CoroutineHandler() = delete;

    // Runs the routine under the owner (none or destroyed = the runner). A running registration
    // of the same name returns its handle (overwrite off) or is replaced (overwrite on). With a
    // guard (the view or service whose members the routine uses; default: a component owner)
    // the run ends, without resuming, once the guard is destroyed.
    static Handle Run(RoutineFn routine, std::string_view name, bool overwrite = true, Owner mono = {},
                      engine::Ref<engine::Trackable> guard = {});
    template <class T1>
    static Handle Run(std::type_identity_t<std::function<engine::Routine(T1)>> routine, std::string_view name,
                      T1 param, bool overwrite = true, Owner mono = {}) {
        return Run(Bind(std::move(routine), std::move(param)), name, overwrite, std::move(mono));
    }
    template <class T1, class T2>
    static Handle Run(std::type_identity_t<std::function<engine::Routine(T1, T2)>> routine, std::string_view name,
                      T1 param1, T2 param2, bool overwrite = true, Owner mono = {}) {
        return Run(Bind(std::move(routine), std::move(param1), std::move(param2)), name, overwrite, std::move(mono));
    }
    template <class T1, class T2, class T3>
    static Handle Run(std::type_identity_t<std::function<engine::Routine(T1, T2, T3)>> routine,
                      std::string_view name, T1 param1, T2 param2, T3 param3, bool overwrite = true, Owner mono = {}) {
        return Run(Bind(std::move(routine), std::move(param1), std::move(param2), std::move(param3)), name, overwrite,
                   std::move(mono));
    }
    template <class T1, class T2, class T3, class T4>
    static Handle Run(std::type_identity_t<std::function<engine::Routine(T1, T2, T3, T4)>> routine,
                      std::string_view name, T1 param1, T2 param2, T3 param3, T4 param4, bool overwrite = true,
                      Owner mono = {}) {
        return Run(Bind(std::move(routine), std::move(param1), std::move(param2), std::move(param3), std::move(param4)),
                   name, overwrite, std::move(mono));
    }
    template <class T1, class T2, class T3, class T4, class T5>
    static Handle Run(std::type_identity_t<std::function<engine::Routine(T1, T2, T3, T4, T5)>> routine,
                      std::string_view name, T1 param1, T2 param2, T3 param3, T4 param4, T5 param5,
                      bool overwrite = true, Owner mono = {}) {
        return Run(Bind(std::move(routine), std::move(param1), std::move(param2), std::move(param3), std::move(param4),
                        std::move(param5)),
                   name, overwrite, std::move(mono));
    }

    // Runs the routine unregistered under a fresh key; any number of runs go on side by side.
    static int IndependentRun(RoutineFn routine, std::string_view name);
    template <class... Ts>
        requires(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 5)
    static int IndependentRun(std::type_identity_t<std::function<engine::Routine(Ts...)>> routine,
                              std::string_view name, Ts... params) {
        return IndependentRun(Bind(std::move(routine), std::move(params)...), name);
    }
    // The handle of the independent run under the key; none once it has ended.
    static Handle Search(int key);

    static bool StopCoroutine(const Handle& coroutine, Owner mono = {});
    static bool StopCoroutines(Owner mono = {});
    static void StopAllCoroutines();
    static bool PauseCoroutine(const Handle& coroutine, Owner mono = {});
    static bool PauseCoroutines(Owner mono = {});
    static void PauseAllCoroutines();
    static bool RestartCoroutine(const Handle& coroutine, Owner mono = {});
    static bool RestartCoroutine(Owner mono = {});
    static void RestartAllCoroutines();
    static bool IsFinish(const Handle& coroutine, Owner mono = {});
    static bool IsPause(const Handle& coroutine, Owner mono = {});
    // (found, index in the owner's list) of the node holding the handle; (false, -1) otherwise.
    static std::pair<bool, int> Search(const Handle& coroutine, Owner mono = {});

    // One cached wait per exact duration.
    static const engine::WaitForSeconds& ForSeconds(float seconds);
    // Creates the runner when no live runner exists.
    static void CheckRunner();
    // Adopts the given runner when no live runner exists.
    static void SetExternalRunner(engine::Ref<CoroutineRunner> runner);
    // Replaces a missing or destroyed owner by the runner.
    static void NullProcessing(Owner& mono);

    static engine::Ref<CoroutineRunner> Runner() { return _runner; }
    // The nodes registered under an owner (empty when it has no list).
    static std::vector<std::shared_ptr<Node>> NodesOf(Owner mono);
    // The bare method name of a qualified or plain name ("A::B::Load" -> "Load").
    static std::string_view BareName(std::string_view name);
    // Forgets every registration (a test starts clean).
    static void Reset();

private:
    struct OwnerList {
        Owner owner;
        std::vector<std::shared_ptr<Node>> nodes;
    };

    template <class F, class... Ts>
    static RoutineFn Bind(F routine, Ts... params) {
        return [routine = std::move(routine), ... params = std::move(params)]() { return routine(params...); };
    }
    static std::vector<std::shared_ptr<Node>>* ListOf(const Owner& owner);
    static bool ResolveExisting(Owner& mono);
    static std::shared_ptr<Node> Find(const Handle& coroutine, const Owner& owner, int* index = nullptr);
    static Handle StartOnRunner(engine::Routine routine, const engine::Ref<engine::Trackable>& guard);
    static void StartWrapper(const std::shared_ptr<Node>& node, RoutineFn routine);
    static void StopNode(Node& node);
    static void Pause(Node& node);
    static void Continue(Node& node);
    static engine::Routine RegisterRoutine(std::shared_ptr<Node> node, RoutineFn func);
    static engine::Routine RegisterIndependentRoutine(int key, std::shared_ptr<Node> node, RoutineFn func);

    static inline engine::Ref<CoroutineRunner> _runner;
    static inline std::vector<OwnerList> _regist;
    static inline std::map<int, std::shared_ptr<Node>> _independent;
    static inline std::map<float, engine::WaitForSeconds> _waitCache;
};

}  // namespace Parvell::Core

// One cached wait per duration, apart from the registry's cache.
class WaitCache {
public:
    static const engine::WaitForSeconds& ForSeconds(float seconds);
};

// A member routine of `object` and its bare name, as the two first arguments of Run:
// CoroutineHandler::Run(PARVELL_ROUTINE(this, LoadAd), true, Self<engine::Component>()).
#define PARVELL_ROUTINE(object, Method)                                                       \
    [parvellTarget = (object)](auto&&... parvellArgs)                                          \
        -> decltype((object)->Method(std::forward<decltype(parvellArgs)>(parvellArgs)...)) {    \
        return parvellTarget->Method(std::forward<decltype(parvellArgs)>(parvellArgs)...);     \
    },                                                                                        \
        ::Parvell::Core::CoroutineHandler::BareName(#Method)
