// The delivery buttons of the main window and the floater: the effective
// action by mode and keys, drags, help lines and tooltips, and the
// floater's differences.
#include <gtest/gtest.h>

#include <utility>

#include "delivery/delivery_fixture.h"
#include "delivery/floater_window.h"
#include "delivery/paste_sequence.h"
#include "login/master_password_state.h"
#include "support/press.h"
#include "delivery/paste_cancel.h"

namespace {

using deliverytest::DeliveryTest;
using ButtonsTest = DeliveryTest;
using testsupport::clickPicture;
using testsupport::Held;

Held heldKeys(bool shift, bool control) {
    Held held;
    held.setFlag(Qt::ShiftModifier, shift);
    held.setFlag(Qt::ControlModifier, control);
    return held;
}

// Each outcome leaves its own trace for the test to look for: text on the clipboard, a recorded
// drag, a running PasteTimer, or none of these.
enum class Outcome { Copy, Drag, Paste, Nothing };

TEST_F(ButtonsTest, TheActionFollowsTheModeShiftCopiesControlDrags) {
    // Shift turns a drag or a timed paste into a copy. Control turns a timed paste into a drag but
    // leaves copy mode copying. An unknown mode does nothing by itself, yet Control still drags in
    // it.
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
        // Starts each row with an empty store, so the service added next has index 0 and a use
        // count of 0.
        Module1::clearServiceStore();
        const int i = addSelected("Mail", {{"password", "pw"}});
        // Removes the "pw" of an earlier copy, which would otherwise be taken for this row's
        // result.
        clipboard.putFromOutside("");
        drags.drags.clear();
        Store::usernamePasswordTransferType = c.mode;
        // Zeroed so that a positive value afterwards can only come from this row's press, which
        // restarts the auto-lock when it acts.
        Login::autoLockDeadline = 0;
        clickPicture(shownMain().PasswordClipBButton, heldKeys(c.shift, c.control));
        // A drag starts at the press and takes the release with it, so
        // neither a drag nor a press that does nothing reaches the Action.
        const bool acted = c.outcome == Outcome::Copy || c.outcome == Outcome::Paste;
        // After a timed paste press the clipboard is still empty, because the press has only
        // started the timer.
        EXPECT_EQ(clipboard.text(), c.outcome == Outcome::Copy ? "pw" : "");
        EXPECT_EQ(main().PasteTimer.enabled(), c.outcome == Outcome::Paste);
        // A timed paste counts as a use at the press, before anything has been pasted.
        EXPECT_EQ(Store::serviceUseCounts[i], acted ? 1 : 0);
        EXPECT_EQ(Login::autoLockDeadline > 0, acted);
        EXPECT_EQ(drags.drags.size(), c.outcome == Outcome::Drag ? 1u : 0u);
        // A paste still waiting would leave PasteTimer running into the next row.
        Module1::cancelPendingPaste();
    }
}

TEST_F(ButtonsTest, APressInDragModeDragsTheButtonsTextFromItsRectangle) {
    Store::usernamePasswordTransferType = "DragAndDrop";
    // Added before Mail because addSelected selects what it adds, and the first two presses are
    // meant for Mail.
    addSelected("Clip", {{"user", "NoUsername"}, {"password", "NoPassword"}, {"notes", "a\tb"}});
    const int i = addSelected("Mail", {{"user", "alice # bob"}});
    MainWindow& w = shownMain();
    clickPicture(w.UsernameClipBButton);
    clickPicture(w.PasswordClipBButton);
    picker.selectedService = "Clip";
    w.changeServiceLabels();
    clickPicture(w.TextclipButton);
    ASSERT_EQ(drags.drags.size(), 3u);
    // The dragged text follows the same rules as a copied one: the remark after the name is cut
    // off, and the tab in the notes becomes a carriage return.
    EXPECT_EQ(drags.drags[0].text, "alice");
    EXPECT_EQ(drags.drags[0].window, &w);
    EXPECT_EQ(drags.drags[0].rect.left, w.UsernameClipBButton.Left());
    EXPECT_EQ(drags.drags[0].rect.width, 26);
    EXPECT_EQ(drags.drags[1].text, "pw");
    EXPECT_EQ(drags.drags[2].text, "a\rb");
    // The drag ends in the press: no use is recorded and nothing is cancelled.
    EXPECT_EQ(Store::serviceUseCounts[i], 0);
    // The history would also show a text that was put on the clipboard and replaced again, so a
    // drag does not pass through the clipboard at all.
    EXPECT_TRUE(clipboard.history().empty());

    // With nothing selected the button is gone; the press routine's own
    // guard, which no press reaches then, drags nothing either.
    picker.selectedService = " ";
    w.changeServiceLabels();
    EXPECT_FALSE(w.PasswordClipBButton.Visible());
    EXPECT_FALSE(w.PasswordClipBButton_MouseDown(5, 5));
    EXPECT_EQ(drags.drags.size(), 3u);
}

TEST_F(ButtonsTest, ACopyOrPastePressDoesNotDrag) {
    addSelected("Mail");
    for (const char* mode : {"CopyToClipboard", "TimedPaste"}) {
        Store::usernamePasswordTransferType = mode;
        clickPicture(shownMain().UsernameClipBButton);
        // Ends the paste that the TimedPaste pass leaves waiting; in copy mode there is none to
        // end.
        Module1::cancelPendingPaste();
    }
    EXPECT_TRUE(drags.drags.empty());
}

TEST_F(ButtonsTest, HelpLinesFollowTheModeAndTheFieldTitle) {
    addSelected("Mail");
    MainWindow& w = main();
    // This test does not show the window, so ForeMost is set by hand and the hover handlers are
    // called directly.
    w.ForeMost = true;
    // The help line quotes the title without its colon: "Username:" appears as 'Username'.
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
    // A text clip is needed as well, since a service with a username and password does not offer
    // the TextclipButton.
    addSelected("Clip", {{"user", "NoUsername"}, {"password", "NoPassword"}, {"notes", "clip"}});
    addSelected("Mail");
    FloaterWindow& f = shownFloater();
    for (const auto& [service, button] : {std::pair{"Mail", &FloaterWindow::UsernameClipBButton},
                                          std::pair{"Mail", &FloaterWindow::PasswordClipBButton},
                                          std::pair{"Clip", &FloaterWindow::TextclipButton}}) {
        SCOPED_TRACE(service);
        // The selection is made through the main window, and the floater's buttons deliver from
        // it.
        picker.selectedService = service;
        main().changeServiceLabels();
        clickPicture(f.*button);
        // The fixture's delay of 0 seconds becomes a period of 10 milliseconds, while the 4
        // seconds set below become 4 * 1000 = 4000. The timer belongs to the main window even when
        // the press is in the floater.
        EXPECT_EQ(main().PasteTimer.period(), 10);
    }
    picker.selectedService = "Mail";
    main().changeServiceLabels();
    Store::timedPasteTime = 4;
    clickPicture(f.UsernameClipBButton);
    EXPECT_EQ(main().PasteTimer.period(), 4000);
}

TEST_F(FloaterDeliveryTest, CopiesTheMainWindowsSelectedService) {
    addSelected("One", {{"password", "first"}});
    // The service added last is the selected one. The floater is given no selection of its own, so
    // "second" must come from the main window's.
    const int two = addSelected("Two", {{"password", "second"}});
    clickPicture(shownFloater().PasswordClipBButton);
    EXPECT_EQ(clipboard.text(), "second");
    EXPECT_EQ(Store::serviceUseCounts[two], 1);
}

TEST_F(FloaterDeliveryTest, TheWebButtonLeavesAPendingPasteAlone) {
    Store::usernamePasswordTransferType = "TimedPaste";
    addSelected("Mail", {{"web", "example.com"}});
    FloaterWindow& f = shownFloater();
    clickPicture(f.PasswordClipBButton);
    clickPicture(f.WebButton);
    EXPECT_TRUE(main().PasteTimer.enabled());
    EXPECT_EQ(desktop.urls, std::vector<std::string>{"http://example.com"});
    // A delivery press does cancel it.
    Store::usernamePasswordTransferType = "CopyToClipboard";
    // Without the cancelling, the paste started earlier would still go off after this copy.
    clickPicture(f.PasswordClipBButton);
    EXPECT_FALSE(main().PasteTimer.enabled());
}

TEST_F(FloaterDeliveryTest, AWebAddressThatNothingOpensSaysSo) {
    addSelected("Script", {{"web", "javascript:alert(1)"}});
    // The desktop double now reports failure, so the message comes from the attempt to open the
    // address and not from a refusal beforehand.
    desktop.succeeds = false;
    dialogs.expectMessage(
        "The address \"http://javascript:alert(1)\" could not be opened: no web browser, mail "
        "program or viewer took it.");
    clickPicture(shownFloater().WebButton);
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(FloaterDeliveryTest, TooltipsFollowTheModeFromTheNextHover) {
    addSelected("Mail");
    FloaterWindow& f = FloaterWindow_ImplicitInstance();
    // The floater's tooltip takes the field's name from the main window's title text, again
    // without the colon.
    main().PasswordTitleText.setText("PIN:");
    f.PasswordClipBButton_MouseEnter();
    EXPECT_EQ(f.PasswordClipBButton.widget()->toolTip().toStdString(),
              "Copies the 'PIN' to the clipboard. Use 'Command-v' to paste it into the web "
              "browser textbox.");
    Store::usernamePasswordTransferType = "TimedPaste";
    Store::timedPasteTime = 7;
    // The tooltip is built on entering the button, so the new mode and the 7 seconds show only
    // after this second call.
    f.PasswordClipBButton_MouseEnter();
    EXPECT_EQ(f.PasswordClipBButton.widget()->toolTip().toStdString(),
              "Triggers a 'PIN' timed paste after 7 seconds. In that time, place the cursor in "
              "the webpage textbox. Hold 'Ctrl' to force Drag-And-Drop; 'Shift' for "
              "Copy-To-Clipboard.");
}

}  // namespace
