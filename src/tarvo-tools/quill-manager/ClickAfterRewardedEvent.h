#pragma once
#include "engine/signals/Event.h"

namespace TarvoTools::QuillManager {

/// The end of a rewarded video started by a button, with whether the reward was earned (content may
/// pass it on with `{"event": 0}`).
struct ClickAfterRewardedEvent : engine::Event<bool> {};

}  // namespace TarvoTools::QuillManager
