// The delivery buttons of the main window and the floater: the effective
// action by mode and keys, drags, help lines and tooltips, and the
// floater's differences.
#include <gtest/gtest.h>

#include "delivery/delivery_fixture.h"
#include "delivery/floater_window.h"
#include "delivery/paste_sequence.h"
#include "login/master_password_state.h"
#include "util/paste_cancel.h"

namespace {

using deliverytest::DeliveryTest;
using ButtonsTest = DeliveryTest;

enum class Outcome { Copy, Drag, Paste, Nothing };

TEST_F(ButtonsTest, TheActionFollowsTheModeShiftCopiesControlDrags) {
    const struct {
        const char* mode;
        bool shift, control;
        Outcome outcome;
    } cases[] = {
        {"CopyToClipboard", false, false, Outcome::Copy},
        {"CopyToClipboard", false, true, Outcome::Copy},
        {"DragAndDrop", false, false, Outcome::Drag},
        {"DragAndDrop", true, false, Outcome::Copy},
        {"TimedPaste", false, false, Outcome::Paste},
        {"TimedPaste", true, false, Outcome::Copy},
        {"TimedPaste", false, true, Outcome::Drag},
        {"Other", false, false, Outcome::Nothing},
        {"Other", false, true, Outcome::Drag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.shift ? " shift" : "") + (c.control ? " ctrl" : ""));
        Module1::clearServiceStore();
        const int i = addSelected("Mail", {{"password", "pw"}});
        clipboard.putFromOutside("");
        Store::usernamePasswordTransferType = c.mode;
        keys.held = {c.shift, c.control, false};
        Login::autoLockDeadline = 0;
        main().PasswordClipBButton_Action();
        EXPECT_EQ(clipboard.text(), c.outcome == Outcome::Copy ? "pw" : "");
        EXPECT_EQ(main().PasteTimer.enabled(), c.outcome == Outcome::Paste);
        EXPECT_EQ(Store::serviceUseCounts[i], c.outcome == Outcome::Nothing ? 0 : 1);
        EXPECT_GT(Login::autoLockDeadline, 0);
        EXPECT_TRUE(drags.drags.empty());
        Module1::cancelPendingPaste();
    }
}

TEST_F(ButtonsTest, APressInDragModeDragsTheButtonsTextFromItsRectangle) {
    Store::usernamePasswordTransferType = "DragAndDrop";
    const int i = addSelected("Mail", {{"user", "alice # bob"}, {"notes", "a\tb"}});
    MainWindow& w = main();
    EXPECT_FALSE(w.UsernameClipBButton_MouseDown(5, 5));
    EXPECT_FALSE(w.TextclipButton_MouseDown(5, 5));
    EXPECT_FALSE(w.PasswordClipBButton_MouseDown(5, 5));
    ASSERT_EQ(drags.drags.size(), 3u);
    EXPECT_EQ(drags.drags[0].text, "alice");
    EXPECT_EQ(drags.drags[0].window, &w);
    EXPECT_EQ(drags.drags[0].rect.left, w.UsernameClipBButton.Left());
    EXPECT_EQ(drags.drags[0].rect.width, 26);
    EXPECT_EQ(drags.drags[1].text, "a\rb");
    EXPECT_EQ(drags.drags[2].text, "pw");
    // The drag ends in the press: no use is recorded and nothing is cancelled.
    EXPECT_EQ(Store::serviceUseCounts[i], 0);
    EXPECT_TRUE(clipboard.history().empty());

    picker.selectedService = " ";
    EXPECT_FALSE(w.PasswordClipBButton_MouseDown(5, 5));
    EXPECT_EQ(drags.drags.size(), 3u);
}

TEST_F(ButtonsTest, ACopyOrPastePressDoesNotDrag) {
    addSelected("Mail");
    for (const char* mode : {"CopyToClipboard", "TimedPaste"}) {
        Store::usernamePasswordTransferType = mode;
        main().UsernameClipBButton_MouseDown(5, 5);
    }
    EXPECT_TRUE(drags.drags.empty());
}

TEST_F(ButtonsTest, HelpLinesFollowTheModeAndTheFieldTitle) {
    addSelected("Mail");
    MainWindow& w = main();
    w.ForeMost = true;
    w.UsernameTitleText.setText("Username:");
    w.UsernameClipBButton_MouseEnter();
    EXPECT_EQ(w.HelpText.Text(),
              "Copies the 'Username' to the clipboard. Use 'Command-v' to paste it into the web "
              "browser textbox.");
    w.UsernameClipBButton_MouseExit();
    EXPECT_EQ(w.HelpText.Text(), "");
    w.WebButton_MouseEnter();
    EXPECT_EQ(w.HelpText.Text(), Delivery::kWebButtonHelpLine);
}

using FloaterDeliveryTest = DeliveryTest;

TEST_F(FloaterDeliveryTest, ZeroDelayIsTenMillisecondsForEveryButton) {
    Store::usernamePasswordTransferType = "TimedPaste";
    addSelected("Mail");
    FloaterWindow& f = FloaterWindow_ImplicitInstance();
    for (void (FloaterWindow::*action)() :
         {&FloaterWindow::UsernameClipBButton_Action, &FloaterWindow::PasswordClipBButton_Action,
          &FloaterWindow::TextclipButton_Action}) {
        (f.*action)();
        EXPECT_EQ(main().PasteTimer.period(), 10);
    }
    Store::timedPasteTime = 4;
    f.UsernameClipBButton_Action();
    EXPECT_EQ(main().PasteTimer.period(), 4000);
}

TEST_F(FloaterDeliveryTest, CopiesTheMainWindowsSelectedService) {
    addSelected("One", {{"password", "first"}});
    const int two = addSelected("Two", {{"password", "second"}});
    FloaterWindow_ImplicitInstance().PasswordClipBButton_Action();
    EXPECT_EQ(clipboard.text(), "second");
    EXPECT_EQ(Store::serviceUseCounts[two], 1);
}

TEST_F(FloaterDeliveryTest, TheWebButtonLeavesAPendingPasteAlone) {
    Store::usernamePasswordTransferType = "TimedPaste";
    addSelected("Mail", {{"web", "example.com"}});
    FloaterWindow& f = FloaterWindow_ImplicitInstance();
    f.PasswordClipBButton_Action();
    f.WebButton_Action();
    EXPECT_TRUE(main().PasteTimer.enabled());
    EXPECT_EQ(desktop.urls, std::vector<std::string>{"http://example.com"});
    Store::usernamePasswordTransferType = "DragAndDrop";
    f.PasswordClipBButton_Action();
    EXPECT_FALSE(main().PasteTimer.enabled());
}

TEST_F(FloaterDeliveryTest, TooltipsFollowTheModeFromTheNextHover) {
    addSelected("Mail");
    FloaterWindow& f = FloaterWindow_ImplicitInstance();
    main().PasswordTitleText.setText("PIN:");
    f.PasswordClipBButton_MouseEnter();
    EXPECT_EQ(f.PasswordClipBButton.widget()->toolTip().toStdString(),
              "Copies the 'PIN' to the clipboard. Use 'Command-v' to paste it into the web "
              "browser textbox.");
    Store::usernamePasswordTransferType = "TimedPaste";
    Store::timedPasteTime = 7;
    f.PasswordClipBButton_MouseEnter();
    EXPECT_EQ(f.PasswordClipBButton.widget()->toolTip().toStdString(),
              "Triggers a 'PIN' timed paste after 7 seconds. In that time, place the cursor in "
              "the webpage textbox. Hold 'Ctrl' to force Drag-And-Drop; 'Shift' for "
              "Copy-To-Clipboard.");
}

}  // namespace
