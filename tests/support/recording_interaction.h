// A stand-in for the user: records every beep and message box, in order. In
// scripted mode each message must match the next expected one; anything else
// fails the test at once with the message's text, instead of a dialog that
// would hang it. Install it with ScopedInteraction.
#pragma once

#include <gmock/gmock.h>

#include <deque>
#include <string>
#include <vector>

#include "framework/interaction.h"

namespace testsupport {

class RecordingInteraction : public fw::Interaction {
public:
    enum class Mode {
        Record,    // every message is accepted and recorded
        Scripted,  // only the expected messages, in order
    };

    explicit RecordingInteraction(Mode mode = Mode::Record) : mode_(mode) {}
    // In scripted mode, fails the test for expected messages never shown.
    ~RecordingInteraction() override;

    void beep() override;
    void messageBox(const std::string& text) override;

    // The next message must match (a text, or a matcher such as HasSubstr).
    void expectMessage(::testing::Matcher<const std::string&> matcher);

    int beepCount() const { return beeps_; }
    const std::vector<std::string>& messages() const { return messages_; }
    // Beeps and messages as they came: "beep", or "message: <text>".
    const std::vector<std::string>& events() const { return events_; }

private:
    Mode mode_;
    int beeps_ = 0;
    std::vector<std::string> messages_;
    std::vector<std::string> events_;
    std::deque<::testing::Matcher<const std::string&>> expected_;
};

// Installs an interaction for the scope's lifetime, then restores the previous.
class ScopedInteraction {
public:
    explicit ScopedInteraction(fw::Interaction& replacement)
        : previous_(fw::setInteraction(&replacement)) {}
    ~ScopedInteraction() { fw::setInteraction(previous_); }
    ScopedInteraction(const ScopedInteraction&) = delete;
    ScopedInteraction& operator=(const ScopedInteraction&) = delete;

private:
    fw::Interaction* previous_;
};

}  // namespace testsupport
