#include "engine/services/Haptics.h"

#include "engine/services/LocalHaptics.h"

namespace engine::services {
namespace {

Haptics*& installed() {
    static Haptics* package = nullptr;
    return package;
}

}  // namespace

Haptics& Haptics::Current() {
    Haptics* package = installed();
    return package ? *package : LocalHaptics::Shared();
}

void Haptics::Install(Haptics* package) { installed() = package; }

}  // namespace engine::services
