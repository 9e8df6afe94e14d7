/*
 * Hands out listener ids from one program-wide counter, starting at 1.
 */
#include "engine/signals/SignalBase.h"

namespace engine {

ListenerId SignalBase::NextListenerId() {
    static std::uint64_t last = 0;
    return ListenerId{++last};
}

}  // namespace engine
