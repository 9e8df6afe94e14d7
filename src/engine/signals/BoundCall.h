#pragma once
#include <memory>

namespace engine {

/// A call wired to an event by content: a method of some target with its arguments, resolved when the
/// content was read. The event runs its bound calls, in list order, before its run-time listeners.
/// The content facility makes them; the event only runs and copies them.
class BoundCall {
public:
    BoundCall() = default;
    BoundCall(const BoundCall&) = default;
    BoundCall& operator=(const BoundCall&) = delete;
    virtual ~BoundCall() = default;

    /// Runs the call. `eventArguments` points to the invoking event's arguments, in order, for calls
    /// that pass them on. Must not allocate once warm; a target gone since loading is skipped.
    virtual void Run(const void* const* eventArguments) = 0;
    /// A copy for a copied event (an instantiated template), to be re-pointed by the caller.
    virtual std::unique_ptr<BoundCall> Clone() const = 0;
};

}  // namespace engine
