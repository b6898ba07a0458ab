/*
 * Builds the identity text inside Guarded, so an exception on the way ends in its empty result.
 */
#include "util/installation_id.h"

#include <cmath>
#include <cstdint>

#include "framework/date.h"
#include "framework/random.h"
#include "framework/text.h"
#include "util/guard.h"

namespace Module1 {
namespace {

// The framework's random value: at least 0 and below 1, with 53 bits.
double randomFraction() {
    // A double holds every whole number up to 2^53 exactly, so the largest quotient stays below 1.
    constexpr uint64_t kSteps = uint64_t{1} << 53;
    return static_cast<double>(fw::randomBelow(kSteps)) / static_cast<double>(kSteps);
}

}  // namespace

std::string getInstallationID() {
    return Guarded("Module1.getInstallationID", [] {
        const std::string seconds = fw::formatHash(std::floor(fw::Date().totalSeconds()));
        return seconds + "-" + fw::formatHash(randomFraction() * 1000000.0);
    });
}

}  // namespace Module1
