// The installation identity: whole seconds, "-", a random number.
#include "util/installation_id.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <stdexcept>

#include "framework/clock.h"
#include "framework/random.h"
#include "support/recording_interaction.h"

namespace {

// Replaces the program-wide random source for the length of a scope. setRandomSource hands back
// the source it replaces, which the destructor puts in force again.
class FixedRandom {
public:
    explicit FixedRandom(fw::RandomSource source)
        : previous_(fw::setRandomSource(std::move(source))) {}
    ~FixedRandom() { fw::setRandomSource(previous_); }

private:
    fw::RandomSource previous_;
};

// Gives a source that fills the whole buffer with one value, so that a draw can be forced to
// either end of its range.
fw::RandomSource everyByte(unsigned char value) {
    return [value](unsigned char* out, size_t n) { std::memset(out, value, n); };
}

class InstallationIdTest : public ::testing::Test {
protected:
    // Must be declared before "installed", which refers to it: members are built in this order and
    // destroyed in reverse. The .7 would show up as 3786825601 if the seconds were rounded.
    fw::TestClock clock{3786825600.7};
    fw::ScopedClock installed{clock};
};

TEST_F(InstallationIdTest, SameSecondSameSecondsPartAndOneHyphen) {
    std::set<std::string> randomParts;
    for (int i = 0; i < 5; ++i) {
        const std::string id = Module1::getInstallationID();
        // Stops the test here if the hyphen is missing, since the substr calls below depend on its
        // position.
        ASSERT_EQ(std::count(id.begin(), id.end(), '-'), 1) << id;
        const size_t hyphen = id.find('-');
        EXPECT_EQ(id.substr(0, hyphen), "3786825600") << "whole seconds, not rounded up";
        const std::string random = id.substr(hyphen + 1);
        EXPECT_LE(random.size(), 7u);
        EXPECT_TRUE(std::all_of(random.begin(), random.end(), ::isdigit)) << id;
        EXPECT_NE(random.front(), '0') << "no leading zero";
        randomParts.insert(random);
    }
    // This fails only if all five draws are equal; a single repeated number does no harm.
    EXPECT_GT(randomParts.size(), 1u) << "as a rule each call draws anew";
}

TEST_F(InstallationIdTest, RandomPartAtItsBounds) {
    {
        // The inner blocks end each replacement before the next one starts. Zero bytes draw the
        // number 0, so the identity ends at its hyphen.
        FixedRandom lowest(everyByte(0x00));
        EXPECT_EQ(Module1::getInstallationID(), "3786825600-")
            << "format \"#\" writes 0 as nothing";
    }
    {
        // Bytes of all ones draw the top of the range, and 1000000 itself is included.
        FixedRandom highest(everyByte(0xff));
        EXPECT_EQ(Module1::getInstallationID(), "3786825600-1000000") << "seven digits at most";
    }
}

TEST_F(InstallationIdTest, FailureShowsTheErrorBoxAndGivesTheEmptyText) {
    testsupport::RecordingInteraction boxes;
    testsupport::ScopedInteraction shown{boxes};
    // The exception must stay inside getInstallationID, which turns it into one message with the
    // routine's name, one beep and an empty result.
    FixedRandom failing([](unsigned char*, size_t) { throw std::runtime_error("no entropy"); });
    EXPECT_EQ(Module1::getInstallationID(), "");
    EXPECT_EQ(boxes.messages(), std::vector<std::string>{"Module1.getInstallationID"});
    EXPECT_EQ(boxes.beepCount(), 1);
}

}  // namespace
