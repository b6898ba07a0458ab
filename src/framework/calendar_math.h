// The calendar arithmetic's constants and its division, shared by fw::Date
// and by code that must give exactly what fw::Date's parts give.
#pragma once

#include <cstdint>

namespace fw {

inline constexpr int64_t kSecondsPerDay = 86400;
// fw::Date holds a moment's whole seconds within this, before the offset:
// far beyond year 9999 yet small enough that every part fits an int.
inline constexpr double kLargestDateSeconds = 1e15;

// a / b rounded towards minus infinity.
constexpr int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace fw
