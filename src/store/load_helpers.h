// Small pieces shared by the data-file loader, the version-1.0 reader and the
// vault opener: stored numbers made whole, stored counts made safe loop
// bounds, and the throttle of their progress displays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Store {

// The number a stored value begins with, cut to a whole number and held to
// the 32-bit range (0 for none), as positions, sizes and delays are kept.
int32_t wholeNumber32(std::string_view value);

// A stored item count as a loop bound: trusted as far as the text goes, never
// beyond its lines. When the count had to be cut, prefKeyMissing is set, as
// reading the records it promised would have found them absent.
int64_t trustedItemCount(std::string_view value, std::string_view text);

// Lets a progress display be refreshed at most once per interval of ticks;
// the first ask is due at once, or with AfterInterval once the interval has
// passed from the throttle's making. Loads ask once per item, often every
// microsecond or so: while the clock stands still between readings it is
// read only every few asks (up to 16, doubling), and at every ask again as
// soon as it has moved.
class ProgressThrottle {
public:
    enum class FirstDue { AtOnce, AfterInterval };
    explicit ProgressThrottle(int64_t intervalTicks, FirstDue first = FirstDue::AtOnce);
    bool due();

private:
    static constexpr int64_t kMaxStride = 16;

    int64_t interval_;
    bool started_ = false;
    int64_t next_ = 0;
    int64_t stride_ = 1;
    int64_t untilClock_ = 0;
    int64_t lastReading_ = 0;
};

// Holds the service store aside while a load refills it: the store starts
// empty, and unless commit() is called the old services come back when the
// object ends, so a load that fails half-way leaves the store as it was. An
// empty store is not set aside: the load keeps its arrays' room, and a
// failure empties it again.
class ServiceStoreBackup {
public:
    ServiceStoreBackup();
    ~ServiceStoreBackup();
    ServiceStoreBackup(const ServiceStoreBackup&) = delete;
    ServiceStoreBackup& operator=(const ServiceStoreBackup&) = delete;
    void commit() { committed_ = true; }

private:
    void swapWithStore();
    bool committed_ = false;
    bool held_ = false;
    std::vector<std::string> names_, types_, usernames_, passwords_, notes_, categories_,
        subCategories_, webAddresses_, updateTimes_, lastUseTimes_;
    std::vector<int32_t> useCounts_;
};

}  // namespace Store
