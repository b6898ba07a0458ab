/*
 * Checks how a failure reaches the user: the message boxes show the text they are given, and the
 * guards turn an exception thrown in their body into a box with the guard's label. The tests first
 * install an interaction of their own, one that records the boxes or one that fails to show them,
 * and then compare the texts it was handed.
 */
#include "util/error_box.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/interaction.h"
#include "support/recording_interaction.h"
#include "util/guard.h"

namespace {

TEST(ErrorBox, ShowMessageBeepsThenShowsTheTextAlone) {
    testsupport::RecordingInteraction boxes;
    testsupport::ScopedInteraction installed{boxes};
    CommonModule::showMessage("MainWindow.rebuildServiceMenu");
    CommonModule::showMessage("");
    EXPECT_EQ(boxes.beepCount(), 2);
    EXPECT_EQ(boxes.messages(), (std::vector<std::string>{"MainWindow.rebuildServiceMenu", ""}));
}

// A box that fails the first `failures` times it is asked to show.
class FailingBoxes : public fw::Interaction {
public:
    explicit FailingBoxes(int failures) : failures_(failures) { previous_ = fw::setInteraction(this); }
    ~FailingBoxes() override { fw::setInteraction(previous_); }
    void beep() override {}
    void messageBox(const std::string& text) override {
        attempts.push_back(text);
        // The text is recorded before the throw, so failed attempts are listed too. The count is
        // tested before it drops: with 1, the first call throws and the second does not.
        if (failures_-- > 0) throw std::runtime_error("no display");
    }
    std::vector<std::string> attempts;

private:
    int failures_;
    fw::Interaction* previous_;
};

TEST(ErrorBox, MsgboxExceptionReportsItsOwnFailureOnce) {
    FailingBoxes boxes(1);
    Module1::msgboxException("Module1.setToUTF8");
    EXPECT_EQ(boxes.attempts,
              (std::vector<std::string>{"Module1.setToUTF8", "Module1.msgboxException"}));
}

TEST(ErrorBox, MsgboxExceptionNestsOnlyToABoundedDepth) {
    // Far more failures than the nesting allows, so no attempt succeeds and the exception gets out
    // to the caller.
    FailingBoxes boxes(1000);
    EXPECT_THROW(Module1::msgboxException("Module1.itsAControlKey"), std::runtime_error);
    ASSERT_LE(boxes.attempts.size(), 4u);
    EXPECT_EQ(boxes.attempts.front(), "Module1.itsAControlKey");
    EXPECT_EQ(boxes.attempts.back(), "Module1.msgboxException");
}

TEST(Guarded, ReportsTheLabelAndReturnsTheDefault) {
    testsupport::RecordingInteraction boxes;
    testsupport::ScopedInteraction installed{boxes};
    // The guards catch whatever is thrown, even a bare int. The box shows the label without the
    // exception's own text, and the result is the type's default, "" or 0.
    EXPECT_EQ(Guarded("CommonModule.getPrefValue", []() -> std::string { throw std::logic_error("x"); }),
              "");
    EXPECT_EQ(Guarded("Module1.count", []() -> int { throw 7; }), 0);
    EXPECT_EQ(Guarded("Module1.ok", [] { return 5; }), 5);
    GuardedWithMsgbox("Module1.setToUTF8", [] { throw std::runtime_error("detail"); });
    EXPECT_EQ(boxes.messages(), (std::vector<std::string>{"CommonModule.getPrefValue", "Module1.count",
                                                          "Module1.setToUTF8"}));
}

TEST(Guarded, AUserFacingErrorAddsItsReason) {
    testsupport::RecordingInteraction boxes;
    testsupport::ScopedInteraction installed{boxes};
    // Unlike the exceptions above, this one has its text shown: it follows the label after two
    // CRs.
    Guarded("CommonModule.writeEncryptedFile", [] { throw Util::UserFacingError("Too large."); });
    EXPECT_EQ(boxes.messages(),
              std::vector<std::string>{"CommonModule.writeEncryptedFile\r\rToo large."});
}

}  // namespace
