#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>

namespace engine {

/// The closed range a numeric designer field must lie in. Values content gives outside it (or not a
/// number) are clamped into it and reported, so that loops, counts and sizes driven by the field
/// stay bounded whatever the file says.
struct ValueBounds {
    double lo;
    double hi;

    /// Clamps `value` (each component of a vector, each element of a list) into the range; answers what was wrong, or empty.
    template <class V>
    std::string Clamp(V& value) const {
        std::string problem;
        if constexpr (std::is_arithmetic_v<V>) {
            ClampOne(value, problem);
        } else if constexpr (requires { value.begin(); value.end(); }) {
            for (auto& element : value) {
                const std::string wrong = Clamp(element);
                if (problem.empty()) problem = wrong;
            }
        } else {
            ClampOne(value.x, problem);
            ClampOne(value.y, problem);
            if constexpr (requires { value.z; }) ClampOne(value.z, problem);
            if constexpr (requires { value.w; }) ClampOne(value.w, problem);
        }
        return problem;
    }

private:
    template <class N>
    void ClampOne(N& number, std::string& problem) const {
        const auto given = static_cast<double>(number);
        if (given >= lo && given <= hi) return;
        if (problem.empty()) {
            char text[96];
            std::snprintf(text, sizeof text, "expected a value within %g..%g, got %g; clamped", lo, hi, given);
            problem = text;
        }
        number = static_cast<N>(std::isnan(given) ? std::clamp(0.0, lo, hi) : std::clamp(given, lo, hi));
    }
};

}  // namespace engine
