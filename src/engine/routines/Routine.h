#pragma once
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/core/SmallBlocks.h"
#include "engine/routines/RoutineChain.h"
#include "engine/routines/Waits.h"

namespace engine {

/// A resumable routine: a coroutine that a `RoutineScheduler` steps once per frame. Its body may
/// `co_await` `NextFrame`, `WaitSeconds`, `WaitSecondsRealtime`, `WaitUntil` or another `Routine`
/// (which then runs nested, at once, and the outer one resumes in the same step the inner one ends).
/// Nothing runs before the routine is started or awaited. The object owns the coroutine frame.
class Routine {
public:
    struct promise_type;
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            coroutine_ = std::exchange(other.coroutine_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    /// True when the routine has a body left to run: not empty, not moved from and not finished.
    bool Pending() const { return coroutine_ && !coroutine_.done(); }

    /// The coroutine machinery. Its `await_transform` overloads list everything a routine may await;
    /// awaiting anything else does not compile.
    struct promise_type {
        /// Frames come from `SmallBlocks`: starting a routine in play does not allocate once the
        /// blocks of its size are as many as the routines that run at once.
        static void* operator new(std::size_t size) { return SmallBlocks::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { SmallBlocks::Free(frame, size); }

        Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept { return ResumeAwaiting{}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        auto await_transform(NextFrame) { return Suspend(routines::Wait{}, false); }
        auto await_transform(WaitSeconds wait) {
            return SuspendUntil(routines::Wait::Kind::ScaledTime, chain->clocks->scaled, wait.seconds);
        }
        auto await_transform(WaitSecondsRealtime wait) {
            return SuspendUntil(routines::Wait::Kind::RealTime, chain->clocks->unscaled, wait.seconds);
        }
        template <class Predicate>
        auto await_transform(WaitUntil<Predicate>& wait) {
            const bool ready = static_cast<bool>(wait.predicate());
            return Suspend({routines::Wait::Kind::Condition, 0, &Test<Predicate>, &wait.predicate}, ready);
        }
        template <class Predicate>
        auto await_transform(WaitUntil<Predicate>&& wait) { return await_transform(wait); }
        auto await_transform(Routine& inner) { return AwaitRoutine{inner.coroutine_, chain}; }
        auto await_transform(Routine&& inner) { return AwaitRoutine{inner.coroutine_, chain}; }

        /// The chain of the started routine this one runs in (its own, when it is the started one).
        routines::Chain* chain = &ownChain;
        /// The routine awaiting this one, resumed when this one ends.
        std::coroutine_handle<> continuation;
        /// What escaped the body, if anything.
        std::exception_ptr error;

    private:
        struct SuspendOn {
            routines::Chain* chain;
            routines::Wait wait;
            bool ready;

            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept { chain->wait = wait; }
            void await_resume() const {
                if (chain->conditionError) std::rethrow_exception(std::exchange(chain->conditionError, {}));
            }
        };

        struct ResumeAwaiting {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(CoroutineHandle finished) const noexcept {
                promise_type& promise = finished.promise();
                if (!promise.continuation) return std::noop_coroutine();
                promise.chain->leaf = promise.continuation;
                return promise.continuation;
            }
            void await_resume() const noexcept {}
        };

        struct AwaitRoutine {
            CoroutineHandle inner;
            routines::Chain* chain;

            bool await_ready() const noexcept { return !inner || inner.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<> outer) const noexcept {
                inner.promise().continuation = outer;
                inner.promise().chain = chain;
                chain->leaf = inner;
                return inner;
            }
            void await_resume() const {
                if (inner && inner.promise().error) std::rethrow_exception(inner.promise().error);
            }
        };

        SuspendOn Suspend(routines::Wait wait, bool ready) { return {chain, wait, ready}; }
        SuspendOn SuspendUntil(routines::Wait::Kind kind, double now, double seconds) {
            return Suspend({kind, now + seconds, nullptr, nullptr}, seconds <= 0);
        }
        template <class Predicate>
        static bool Test(void* predicate) { return static_cast<bool>((*static_cast<Predicate*>(predicate))()); }

        routines::Chain ownChain;
    };

private:
    friend class RoutineScheduler;

    explicit Routine(CoroutineHandle coroutine) : coroutine_(coroutine) {}
    /// Hands the coroutine frame over to the scheduler, leaving this object empty.
    CoroutineHandle Release() { return std::exchange(coroutine_, {}); }
    void Reset() {
        if (coroutine_) std::exchange(coroutine_, {}).destroy();
    }

    CoroutineHandle coroutine_;
};

}  // namespace engine
