// A merge's change-line writer keeps the last day's date text: its lines
// must read exactly as the framework's date parts give them, in any time
// zone, across changes of daylight saving time and of the day, in any order.
#include "portable/change_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "framework/clock.h"
#include "framework/date.h"

namespace {

// "9:05pm 3/4/14" from fw::Date's own texts.
std::string expectedTime(double updateTime) {
    const fw::Date date = fw::Date::fromTotalSeconds(std::abs(updateTime));
    std::string time;
    for (const char c : date.shortTime())
        if (c != ' ') time += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return time + " " + date.shortDate();
}

// Sets TZ for the system clock's conversions while it lives.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old, hadOne_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedZone() {
        if (hadOne_)
            setenv("TZ", previous_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string previous_;
    bool hadOne_ = false;
};

// 2023-03-12 00:00 UTC in the framework's seconds: the spring change of
// New York and the days round it; the autumn change is 238 days later.
constexpr double kMarch12 = 3761424000.0;

TEST(ChangeLineWriterTest, ReadsAsTheDatesPartsInEveryZoneAndOrder) {
    const char* const zones[] = {"UTC",          "America/New_York",       "Australia/Lord_Howe",
                                 "Asia/Kolkata", "EST5EDT,M3.2.0,M11.1.0", "Pacific/Kiritimati"};
    // Times round the changes: every 7 minutes and 13 seconds for two days,
    // then the same backwards and as tombstones (negative).
    std::vector<double> times;
    for (const double start : {kMarch12, kMarch12 + 238 * 86400.0, kMarch12 + 21 * 86400.0})
        for (double t = start; t < start + 2 * 86400; t += 433)
            times.push_back(t);
    for (size_t i = times.size(); i-- > 0;)
        times.push_back(-times[i] - 0.5);
    for (const char* zone : zones) {
        SCOPED_TRACE(zone);
        const ScopedZone scoped(zone);
        if (std::string(zone) == "America/New_York") {
            ASSERT_EQ(expectedTime(kMarch12), "7:00pm 3/11/23");
        }
        Portable::ChangeLineWriter writer;
        for (const double t : times) {
            std::string text;
            writer.appendTime(text, t);
            ASSERT_EQ(text, expectedTime(t)) << "at " << t;
        }
    }
}

TEST(ChangeLineWriterTest, AsksTheClockForEachLinesOffset) {
    fw::TestClock clock;
    const fw::ScopedClock scoped(clock);
    Portable::ChangeLineWriter writer;
    const double evening = 3786825600.0 + 23 * 3600 + 30 * 60;
    EXPECT_EQ(writer.line("Service added: ", "Work", "Mail", evening),
              "Service added: Work / Mail (11:30pm 12/31/23)");
    // The same day's second line, under an offset that moves it to the next.
    clock.setUtcOffset(3600);
    EXPECT_EQ(writer.line("Service added: ", "Work", "Mail", evening),
              "Service added: Work / Mail (12:30am 1/1/24)");
    EXPECT_EQ(writer.line("", "", "", evening + 60),
              ""
              " / "
              " (12:31am 1/1/24)");
}

TEST(ChangeLineWriterTest, TimesAtTheEdgesOfTheDatesRange) {
    fw::TestClock clock(0, 50400);
    const fw::ScopedClock scoped(clock);
    for (const double t :
         {0.0, 1e15, 1e15 - 1, 2e15, -1e15, 1e15 - 50400, 86399.5, 1e300, std::nan("")}) {
        Portable::ChangeLineWriter writer;
        std::string text;
        writer.appendTime(text, t);
        EXPECT_EQ(text, expectedTime(t)) << "at " << t;
    }
}

}  // namespace
