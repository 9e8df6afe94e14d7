/*
 * Stateless integer division, greatest common divisor and range mapping.
 */
#include "tarvo-tools/core/extensions/MathX.h"

#include <stdexcept>
#include <utility>

#include "engine/math/Mathf.h"

namespace TarvoTools::Core::Extensions {

int MathX::EuclidianDivision(int p, int d, int& r) {
    if (d == 0) throw std::domain_error("MathX::EuclidianDivision: the divisor is 0");
    const int quotient = p / d;
    // r takes the sign of p: -7 by 2 gives quotient -3 and r = -1.
    r = p - quotient * d;
    return quotient;
}

int MathX::PGCD(int a, int b) {
    // PGCD(12, 18) runs through (18, 12), (12, 6) and (6, 0), then returns 6.
    if (a < b) std::swap(a, b);
    while (b != 0) {
        const int remainder = a % b;
        a = b;
        b = remainder;
    }
    return a;
}

float MathX::Remap(float value, float iMin, float iMax, float fMin, float fMax) {
    return engine::Mathf::Lerp(fMin, fMax, engine::Mathf::InverseLerp(iMin, iMax, value));
}

}  // namespace TarvoTools::Core::Extensions
