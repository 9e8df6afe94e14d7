/*
 * Keeps started coroutines in reusable slots and resumes each until it ends, is killed or loses
 * its owner. Start fills a slot and runs the first step, Tick walks the start order and steps what
 * is due, and Finish empties the slot. Handles pair a slot index with a generation, so entries of
 * ended routines no longer resolve and are dropped later. Steps, predicates and frame destruction
 * run outside code that may call back in, so slot references must not be kept across them.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/core/Log.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

void WriteToLog(std::string_view message) { Log::Error(message); }

}  // namespace

RoutineScheduler::RoutineScheduler(std::size_t expectedRoutines) : errorSink_(WriteToLog) {
    slots_.reserve(expectedRoutines);
    freeSlots_.reserve(expectedRoutines);
    order_.reserve(expectedRoutines);
}

RoutineScheduler::~RoutineScheduler() { KillAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Ref<Object> owner) {
    const Handle ownerHandle = owner.handle();
    // Generation 0 means no owner; a nonzero generation that no longer resolves is a dead owner,
    // which starts nothing.
    if (!routine.Pending() || (ownerHandle.generation != 0 && !owner)) return {};

    const std::uint32_t index = AcquireSlot();
    Slot& slot = slots_[index];
    slot.root = routine.Release();
    slot.owner = ownerHandle;
    routines::Chain& chain = *slot.root.promise().chain;
    // Set before the first step, since a timed wait reads the clocks through the chain.
    chain.clocks = &clocks_;
    chain.leaf = slot.root;
    ++running_;

    // Taken before the step: if the routine ends there, Finish raises the generation and this
    // handle is already stale.
    const RoutineHandle handle{index, slot.generation};
    // Compacting mid-pass would move entries the running Tick has yet to visit.
    if (!ticking_ && order_.size() == order_.capacity()) DropEndedFromOrder();
    order_.push_back(handle);
    Step(index);
    return handle;
}

RoutineHandle RoutineScheduler::StartStepper(std::function<bool()> step, Ref<Object> owner) {
    if (!step) throw std::invalid_argument("RoutineScheduler::StartStepper: the step function is empty");
    return Start(StepUntilFalse<std::function<bool()>>(std::move(step)), owner);
}

void RoutineScheduler::Tick(double scaledDelta, double unscaledDelta) {
    clocks_.scaled += scaledDelta;
    clocks_.unscaled += unscaledDelta;

    const bool outerPass = !ticking_;
    ticking_ = true;
    const std::size_t startedBeforePass = order_.size();
    for (std::size_t i = 0; i < startedBeforePass; ++i) {
        const RoutineHandle handle = order_[i];
        Slot* slot = Find(handle);
        // A nested Tick can meet the routine that called it, and resuming a coroutine that is not
        // suspended is undefined behaviour.
        if (!slot || slot->executing) continue;
        if (slot->owner.generation != 0 && !ObjectTable::Resolve(slot->owner)) {
            Finish(handle.index);
            continue;
        }
        if (IsDue(*slot)) Step(handle.index);
    }
    if (outerPass) {
        ticking_ = false;
        DropEndedFromOrder();
    }
}

void RoutineScheduler::Kill(RoutineHandle handle) {
    Slot* slot = Find(handle);
    if (!slot || slot->killRequested) return;
    if (!slot->executing) {
        Finish(handle.index);
        return;
    }
    // A frame cannot be destroyed while its code runs, so Step finishes it afterwards. The count
    // drops now and Finish, seeing the flag, does not lower it again: 3 running become 2 and stay
    // 2.
    slot->killRequested = true;
    --running_;
}

void RoutineScheduler::KillAll(Ref<Object> owner) {
    const Handle ownerHandle = owner.handle();
    // Slots without an owner also hold generation 0, so a null owner must not reach the
    // comparison.
    if (ownerHandle.generation == 0) return;
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].root && slots_[i].owner == ownerHandle) Kill({i, slots_[i].generation});
}

void RoutineScheduler::KillAll() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].root) Kill({i, slots_[i].generation});
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Slot* slot = Find(handle);
    return slot && !slot->killRequested;
}

void RoutineScheduler::SetErrorSink(RoutineErrorSink sink) {
    // Report calls the sink unchecked, so an empty one is replaced by the log.
    errorSink_ = sink ? std::move(sink) : RoutineErrorSink(WriteToLog);
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) {
    return const_cast<Slot*>(std::as_const(*this).Find(handle));
}

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) const {
    if (!handle || handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.root && slot.generation == handle.generation ? &slot : nullptr;
}

std::uint32_t RoutineScheduler::AcquireSlot() {
    if (freeSlots_.empty()) {
        slots_.emplace_back();
        // Finish, which runs during Tick, must find room to free any slot.
        freeSlots_.reserve(slots_.capacity());
        return static_cast<std::uint32_t>(slots_.size() - 1);
    }
    const std::uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    return index;
}

bool RoutineScheduler::IsDue(Slot& slot) {
    routines::Chain& chain = *slot.root.promise().chain;
    const routines::Wait& wait = chain.wait;
    switch (wait.kind) {
        case routines::Wait::Kind::NextFrame:
            return true;
        case routines::Wait::Kind::ScaledTime:
            // The deadline is the clock at the await plus the duration: waiting 0.5 from 2.0 gives
            // 2.5, reached by the second of two 0.25 deltas.
            return clocks_.scaled >= wait.deadline;
        case routines::Wait::Kind::RealTime:
            return clocks_.unscaled >= wait.deadline;
        case routines::Wait::Kind::Condition:
            try {
                return wait.test(wait.condition);
            } catch (...) {
                // Counts as due, so that the resumed `co_await` rethrows it where the routine can
                // catch it.
                chain.conditionError = std::current_exception();
                return true;
            }
    }
    return true;
}

void RoutineScheduler::Step(std::uint32_t index) {
    // Slots may move while the routine runs (it can start others): always index afresh.
    slots_[index].executing = true;
    // Lives in the coroutine frame, so this reference stays valid when the slots move.
    routines::Chain& chain = *slots_[index].root.promise().chain;
    chain.wait = {};
    chain.leaf.resume();
    Slot& slot = slots_[index];
    slot.executing = false;
    if (slot.killRequested || slot.root.done()) Finish(index);
}

void RoutineScheduler::Finish(std::uint32_t index) {
    Slot& slot = slots_[index];
    const Routine::CoroutineHandle root = std::exchange(slot.root, {});
    if (!std::exchange(slot.killRequested, false)) --running_;
    // Makes old handles stale; 4294967295 wraps to 0, which names no routine, so 1 is used
    // instead.
    if (++slot.generation == 0) slot.generation = 1;
    slot.owner = {};
    freeSlots_.push_back(index);

    // The slot is free before the frame goes: destructors of the routine's locals may start or kill
    // routines themselves.
    std::exception_ptr error = root.done() ? root.promise().error : nullptr;
    // The promise goes with the frame, so its error had to be copied out first.
    root.destroy();
    if (error) Report(error);
}

void RoutineScheduler::DropEndedFromOrder() {
    std::erase_if(order_, [this](RoutineHandle handle) { return Find(handle) == nullptr; });
}

void RoutineScheduler::Report(const std::exception_ptr& error) const {
    std::string message = "Routine ended by an exception: ";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        message += exception.what();
    } catch (...) {
        message += "unknown exception";
    }
    errorSink_(message);
}

}  // namespace engine
