#include "Interface/DisplayScale.h"

namespace tessaro_ns {
namespace Interface {

namespace {

int effectiveDpi(int dpi) {
    return dpi > 0 ? dpi : FRAME_DPI;
}

// Divides rounding towards minus infinity (the divisor is positive).
long long floorDivide(long long num, long long den) {
    const long long quot = num / den;
    return (num % den != 0 && num < 0) ? quot - 1 : quot;
}

}  // namespace

int scaleToScreen(int frameLength, int dpi) {
    const long long den = FRAME_DPI;
    return int(floorDivide(2 * (long long)frameLength * effectiveDpi(dpi) + den, 2 * den));
}

int scaleToFrame(int screenCoord, int dpi) {
    // The pixel's centre lies at screenCoord + 1/2.
    return int(floorDivide((2 * (long long)screenCoord + 1) * FRAME_DPI, 2LL * effectiveDpi(dpi)));
}

}  // namespace Interface
}  // namespace tessaro_ns
