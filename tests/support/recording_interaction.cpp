/*
 * Keeps a log of the beeps and messages it receives and, in scripted mode, checks each message
 * against a queue of matchers filled beforehand; the destructor reports whatever is left in that
 * queue.
 */
#include "support/recording_interaction.h"

#include <gtest/gtest.h>

#include <sstream>

namespace testsupport {

// The mode is not consulted here: in Record mode messageBox takes nothing from the queue, so an
// expectation added there is reported as never shown.
RecordingInteraction::~RecordingInteraction() {
    for (const auto& matcher : expected_) {
        std::ostringstream description;
        matcher.DescribeTo(&description);
        ADD_FAILURE() << "Expected message box never shown: " << description.str();
    }
}

void RecordingInteraction::beep() {
    ++beeps_;
    events_.emplace_back("beep");
}

void RecordingInteraction::messageBox(const std::string& text) {
    messages_.push_back(text);
    events_.push_back("message: " + text);
    if (mode_ != Mode::Scripted)
        return;
    if (expected_.empty()) {
        ADD_FAILURE() << "Unexpected message box: \"" << text << "\"";
        return;
    }
    const auto matcher = expected_.front();
    // The matcher leaves the queue whether or not it matches, so one wrong message does not shift
    // the later ones.
    expected_.pop_front();
    ::testing::StringMatchResultListener why;
    if (!matcher.MatchAndExplain(text, &why)) {
        std::ostringstream description;
        matcher.DescribeTo(&description);
        ADD_FAILURE() << "Unexpected message box: \"" << text << "\"; expected one that "
                      << description.str() << " " << why.str();
    }
}

void RecordingInteraction::expectMessage(::testing::Matcher<const std::string&> matcher) {
    expected_.push_back(std::move(matcher));
}

}  // namespace testsupport
