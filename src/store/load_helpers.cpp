/*
 * Turns stored text into bounded numbers, spaces out progress refreshes, and guards the service
 * store during a refill. ServiceStoreBackup works by swapping: once on construction to empty the
 * store, and again on destruction unless the load was committed.
 */
#include "store/load_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/clock.h"
#include "framework/text.h"
#include "store/name_value_text.h"
#include "store/store_state.h"

namespace Store {

// "12.9" gives 12, "-3.7" gives -3 and "3000000000" gives 2147483647. NaN and the limits are dealt
// with before the cast, which is undefined for values out of range.
int32_t wholeNumber32(std::string_view value) {
    const double number = std::trunc(fw::val(value));
    if (std::isnan(number)) return 0;
    if (number <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (number >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(number);
}

int64_t trustedItemCount(std::string_view value, std::string_view text) {
    const double counted = std::trunc(fw::val(value));
    const int64_t bound = boundedItemCount(counted, text);
    if (counted > static_cast<double>(bound)) prefKeyMissing = true;
    return bound;
}

ProgressThrottle::ProgressThrottle(int64_t intervalTicks, FirstDue first)
    : interval_(intervalTicks) {
    // With started_ left false, the first ask is due whatever the clock reads.
    if (first == FirstDue::AtOnce) return;
    started_ = true;
    lastReading_ = fw::ticks();
    next_ = lastReading_ + interval_;
}

bool ProgressThrottle::due() {
    // Starts at 0, so the first ask reads the clock; a stride of 4 then skips three asks and reads
    // at the fourth.
    if (--untilClock_ > 0) return false;
    const int64_t now = fw::ticks();
    stride_ = started_ && now == lastReading_ ? std::min(stride_ * 2, kMaxStride) : 1;
    lastReading_ = now;
    untilClock_ = stride_;
    // The interval must be exceeded: with 6 ticks and a refresh at 100, 106 is still too early and
    // 107 is due.
    if (started_ && now <= next_) return false;
    started_ = true;
    next_ = now + interval_;
    return true;
}

ServiceStoreBackup::ServiceStoreBackup() {
    // Every array is asked: a store left uneven by a failed edit is held.
    held_ =
        !(serviceNames.empty() && serviceTypes.empty() && serviceUsernames.empty() &&
          servicePasswords.empty() && serviceNotes.empty() && serviceCategories.empty() &&
          serviceSubCategories.empty() && serviceWebAddresses.empty() &&
          serviceUpdateTimes.empty() && serviceUseCounts.empty() && serviceLastUseTimes.empty());
    // The members are still empty here, so the swap leaves the store empty.
    if (held_) swapWithStore();
}

ServiceStoreBackup::~ServiceStoreBackup() {
    if (committed_) return;
    if (held_) {
        // The same swap undoes itself: the old services return, and the partly loaded ones are
        // destroyed with this object.
        swapWithStore();
        return;
    }
    for (auto* texts : {&serviceNames, &serviceTypes, &serviceUsernames, &servicePasswords,
                        &serviceNotes, &serviceCategories, &serviceSubCategories,
                        &serviceWebAddresses, &serviceUpdateTimes, &serviceLastUseTimes})
        texts->clear();
    serviceUseCounts.clear();
}

// Every store array must take part, or a rollback would mix old and new services; an added array
// also belongs in the constructor's test and the destructor's clearing.
void ServiceStoreBackup::swapWithStore() {
    serviceNames.swap(names_);
    serviceTypes.swap(types_);
    serviceUsernames.swap(usernames_);
    servicePasswords.swap(passwords_);
    serviceNotes.swap(notes_);
    serviceCategories.swap(categories_);
    serviceSubCategories.swap(subCategories_);
    serviceWebAddresses.swap(webAddresses_);
    serviceUpdateTimes.swap(updateTimes_);
    serviceUseCounts.swap(useCounts_);
    serviceLastUseTimes.swap(lastUseTimes_);
}

}  // namespace Store
