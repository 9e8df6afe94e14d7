#pragma once
#include "engine/signals/ListenerId.h"

namespace engine {

/// What every signal type has in common, so the hub can clear them all without knowing their
/// arguments. Signals are not copyable: listeners are bound to one instance.
class SignalBase {
public:
    SignalBase() = default;
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;
    virtual ~SignalBase() = default;

    /// Drops every listener. During a dispatch, the ones not yet called are no longer called.
    virtual void RemoveAllListeners() = 0;

protected:
    /// A fresh id, never handed out before by any signal.
    static ListenerId NextListenerId();
};

}  // namespace engine
