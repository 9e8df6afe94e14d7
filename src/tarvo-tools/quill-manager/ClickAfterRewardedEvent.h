#pragma once
#include "tarvo-tools/core/patterns/EventBusAction.h"

namespace TarvoTools::QuillManager {

/// Listeners of the end of a rewarded video started by a button, told whether the reward was earned.
struct ClickAfterRewardedEvent : Core::DesignPatterns::EventBusAction<bool> {};

}  // namespace TarvoTools::QuillManager
