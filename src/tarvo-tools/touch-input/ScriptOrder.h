#pragma once

namespace TarvoTools::TouchInput {

/// The execution-order number a component class declares for itself
/// (`static constexpr ScriptOrder scriptOrder{n};`), returned by its `executionOrder()`.
struct ScriptOrder {
    int order = 0;
};

}  // namespace TarvoTools::TouchInput
