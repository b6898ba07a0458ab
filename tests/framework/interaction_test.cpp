/*
 * Checks the two replaceable hooks of the framework: the interaction that receives beeps and
 * message boxes, and the handler called on a yield to the event loop. Both are state shared by the
 * whole process, so whatever a test installs must be taken out again before the objects it refers
 * to die. The recording helper either logs what it receives or, in scripted mode, turns a
 * departure from the expected messages into a test failure.
 */
#include "framework/interaction.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "framework/event_loop.h"
#include "support/recording_interaction.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::RecordingInteraction;
using testsupport::ScopedInteraction;

TEST(Interaction, TheDefaultWritesMessagesToStandardError) {
    ::testing::internal::CaptureStderr();
    // The captured text below holds the message alone, so the default beep must write nothing to
    // standard error.
    fw::beep();
    fw::messageBox("The vault could not be opened.");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "The vault could not be opened.\n");
}

TEST(Interaction, AnInstalledInteractionRecordsUntilRemoved) {
    RecordingInteraction recording;
    {
        // The recorder is declared outside this block, so its log can still be read after the
        // guard has removed it.
        ScopedInteraction installed(recording);
        EXPECT_EQ(&fw::interaction(), &recording);
        fw::messageBox("one");
        fw::beep();
        fw::messageBox("two");
    }
    fw::Interaction& standard = fw::interaction();
    EXPECT_NE(&standard, &recording);
    EXPECT_THAT(recording.messages(), ElementsAre("one", "two"));
    EXPECT_EQ(recording.beepCount(), 1);
    EXPECT_THAT(recording.events(), ElementsAre("message: one", "beep", "message: two"));

    fw::setInteraction(&recording);
    // The call returns the interaction it replaces, and a null pointer brings back the standard
    // one rather than leaving none.
    EXPECT_EQ(fw::setInteraction(nullptr), &recording);
    EXPECT_EQ(&fw::interaction(), &standard);
}

TEST(Interaction, ScriptedMessagesMustComeAsExpected) {
    RecordingInteraction script(RecordingInteraction::Mode::Scripted);
    script.expectMessage("Saved.");
    // An expectation can be a whole text or a matcher, here for a part of the message.
    script.expectMessage(HasSubstr("disk is full"));
    ScopedInteraction installed(script);
    fw::messageBox("Saved.");
    fw::messageBox("Could not save: the disk is full.");
    EXPECT_EQ(script.messages().size(), 2u);
}

TEST(Interaction, AnUnexpectedScriptedMessageFailsAtOnce) {
    EXPECT_NONFATAL_FAILURE(
        {
            RecordingInteraction script(RecordingInteraction::Mode::Scripted);
            ScopedInteraction installed(script);
            fw::messageBox("Surprise!");
        },
        "Unexpected message box: \"Surprise!\"");
    // The macro demands exactly one failure, so the unmet "Saved." must not be reported a second
    // time when the script is destroyed.
    EXPECT_NONFATAL_FAILURE(
        {
            RecordingInteraction script(RecordingInteraction::Mode::Scripted);
            script.expectMessage("Saved.");
            ScopedInteraction installed(script);
            fw::messageBox("Not saved.");
        },
        "Unexpected message box: \"Not saved.\"");
    // No message is shown at all; the failure comes from the script's destruction at the end of
    // the block, which therefore has to lie inside the macro.
    EXPECT_NONFATAL_FAILURE(
        {
            RecordingInteraction script(RecordingInteraction::Mode::Scripted);
            script.expectMessage("Saved.");
        },
        "never shown");
}

TEST(EventLoop, YieldCallsTheInstalledHandler) {
    fw::yieldToEventLoop();  // nothing installed: nothing happens
    int calls = 0;
    // The result tells whether a handler was there before: false here, true when this one is
    // removed below.
    EXPECT_FALSE(fw::setYieldHandler([&] { ++calls; }));
    fw::yieldToEventLoop();
    fw::yieldToEventLoop();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(fw::setYieldHandler({}));
    fw::yieldToEventLoop();
    EXPECT_EQ(calls, 2);
}

TEST(EventLoop, AHandlerMayReplaceItselfWhileRunning) {
    int outerCalls = 0, innerCalls = 0;
    int captured = 42;  // the lambda's state must outlive its replacement
    fw::setYieldHandler([&, captured] {
        ++outerCalls;
        // The replacement takes effect from the next yield, so two yields give one outer and one
        // inner call.
        fw::setYieldHandler([&] { ++innerCalls; });
        EXPECT_EQ(captured, 42);
    });
    fw::yieldToEventLoop();
    fw::yieldToEventLoop();
    EXPECT_EQ(outerCalls, 1);
    EXPECT_EQ(innerCalls, 1);
    // The installed handler refers to a local counter, so it must go before the test returns.
    fw::setYieldHandler({});
}

}  // namespace
