#pragma once

namespace TarvoTools::Core::Extensions {

/// Small number helpers of the publisher framework.
class MathX {
public:
    /// min ≤ value ≤ max.
    template <class T>
    static constexpr bool Inside(const T& value, const T& min, const T& max) {
        return min <= value && value <= max;
    }

    /// The quotient p ÷ d truncated toward zero, with r = p − quotient × d. Throws std::domain_error
    /// when `d` is 0.
    static int EuclidianDivision(int p, int d, int& r);

    /// Greatest common divisor by repeated remainders of the larger by the smaller; PGCD(0, n) = n.
    static int PGCD(int a, int b);

    /// Linear interpolation from fMin to fMax at the fraction of value between iMin and iMax, the
    /// fraction clamped to [0, 1] (0 when iMin equals iMax).
    static float Remap(float value, float iMin, float iMax, float fMin, float fMax);
};

}  // namespace TarvoTools::Core::Extensions
