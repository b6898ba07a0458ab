// The recovery window as designed: hidden, fixed in size, kept when closed,
// an answer field in clear of at most 60 characters, and Next as the button
// that Return presses.
#include "login/master_recovery_user_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "support/design_facts.h"
#include "support/widget_fixture.h"

namespace {

using testsupport::shownText;
using MasterRecoveryUserDialogTest = testsupport::WidgetTest;

// Besides the look of the window, this follows one show and close: the window must hide and still
// be the instance that the accessor returns, so references held to it stay valid.
TEST_F(MasterRecoveryUserDialogTest, WindowIsMadeHiddenAndKept) {
    MasterRecoveryUserDialog& window = MasterRecoveryUserDialog_ImplicitInstance();
    EXPECT_FALSE(window.Visible());
    EXPECT_TRUE(testsupport::hasFixedSize(window, 516, 127));
    EXPECT_TRUE(testsupport::hasTitleButton(window, Qt::WindowCloseButtonHint));
    EXPECT_FALSE(testsupport::hasTitleButton(window, Qt::WindowMinimizeButtonHint));

    // Without this the window would be hidden already, and the check after Close would prove
    // nothing.
    window.Show();
    EXPECT_TRUE(window.Close());
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(&MasterRecoveryUserDialog_ImplicitInstance(), &window);
}

TEST_F(MasterRecoveryUserDialogTest, ControlsHaveTheirDesignTexts) {
    MasterRecoveryUserDialog& window = MasterRecoveryUserDialog_ImplicitInstance();
    // The table has no state column because every control starts enabled, the button back to a
    // previous question included.
    const struct {
        const fw::ui::Control& control;
        const char* text;
    } cases[] = {
        {window.StaticText1, "Question:"}, {window.QuestionText, ""},
        {window.StaticText3, "Answer:"},   {window.AnswerField, ""},
        {window.NextButton, "Next >>"},    {window.QuitButton, "Quit"},
        {window.StatusText, ""},           {window.PreviousButton, "<< Previous"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownText(c.control), c.text);
        EXPECT_TRUE(c.control.Visible()) << c.text;
        EXPECT_TRUE(c.control.Enabled()) << c.text;
    }
}

TEST_F(MasterRecoveryUserDialogTest, AnswerIsInClearAndReturnGoesForward) {
    MasterRecoveryUserDialog& window = MasterRecoveryUserDialog_ImplicitInstance();
    EXPECT_EQ(window.AnswerField.lineEdit()->echoMode(), QLineEdit::Normal);
    // The clue editor's AnswerField has the same limit of 60, so an answer typed in full there
    // also fits here. Raising one limit alone would break that.
    EXPECT_EQ(window.AnswerField.LimitText(), 60);
    EXPECT_TRUE(window.NextButton.Default());
    EXPECT_EQ(window.cancelButton(), nullptr);
    // The window starts at index 0 with no answers collected.
    EXPECT_EQ(window.QuestionIndex, 0);
    EXPECT_TRUE(window.AnswerArray.empty());
}

}  // namespace
