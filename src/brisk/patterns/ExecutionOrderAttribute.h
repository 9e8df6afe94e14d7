#pragma once
#include <cstdint>

namespace BriskKit::DesignPatterns {

/// The update-order number a studio class carries: lower numbers run their Start, Update,
/// FixedUpdate and LateUpdate first. A class states it with
/// `static constexpr ExecutionOrderAttribute executionOrderAttribute{-1000};` and answers it from
/// `executionOrder()`; subclasses inherit both unless they state their own.
struct ExecutionOrderAttribute {
    std::int32_t ExecutionOrder = 0;
};

}  // namespace BriskKit::DesignPatterns
