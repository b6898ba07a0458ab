// Timed and paced paste on the main window's timers: what is typed, when
// (through the clock), what the clipboard holds at each paste, its clearing
// at the end, and nothing typed while the focus is the program's own.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWindow>
#include <map>
#include <string>

#include "delivery/delivery_fixture.h"
#include "platform/key_press.h"
#include "support/press.h"
#include "support/text_fit.h"
#include "delivery/paste_cancel.h"
#include "framework/program_focus.h"
#include "util/shell_state.h"

namespace {

using deliverytest::DeliveryTest;
using Strings = std::vector<std::string>;
using testsupport::clickPicture;

class TimedPasteTest : public DeliveryTest {
protected:
    TimedPasteTest() { Store::usernamePasswordTransferType = "TimedPaste"; }

    // Runs the paced paste to its end, each tick after its period.
    void typeAll() {
        elapse(main().PasteTimer);
        while (main().PacedPasteTimer.enabled())
            elapse(main().PacedPasteTimer);
    }
};

TEST_F(TimedPasteTest, UserNameAndPasswordOneElementEvery400MsThenTheClipboardIsCleared) {
    Store::timedPasteTime = 3;
    Store::autoEnterKeyPress = true;
    const int i = addSelected("Mail", {{"user", "U"}, {"password", "P"}});
    const int64_t start = fw::microseconds();

    clickPicture(shownMain().UsernameClipBButton);
    EXPECT_EQ(Store::serviceUseCounts[i], 1);
    EXPECT_EQ(main().PasteTimer.period(), 3000);
    EXPECT_EQ(main().PasteTimer.mode(), fw::Timer::Mode::Single);
    elapse(main().PasteTimer);
    EXPECT_EQ(Delivery::pacedPasteQueue, (Strings{"U", "\t", "P", "\r"}));
    EXPECT_TRUE(keysTyped.presses.empty());
    while (main().PacedPasteTimer.enabled())
        elapse(main().PacedPasteTimer);

    EXPECT_EQ(keysTyped.typed(), (Strings{"Paste:U", "Tab", "Paste:P", "Return"}));
    for (size_t k = 0; k < keysTyped.presses.size(); ++k)
        EXPECT_EQ(keysTyped.presses[k].micros - start, 3'000'000 + 400'000 * int64_t(k + 1));
    EXPECT_EQ(clipboard.history(), (Strings{"U", "P", ""}));
    EXPECT_EQ(clipboard.text(), "");
    EXPECT_EQ(MainWindowState::LastClipboardCopy, "");
    EXPECT_FALSE(main().PacedPasteTimer.enabled());
}

TEST_F(TimedPasteTest, ThePastedTextsAreMarkedSecret) {
    addSelected("Mail", {{"password", "P"}});
    clickPicture(shownMain().PasswordClipBButton);
    elapse(main().PasteTimer);
    elapse(main().PacedPasteTimer);
    EXPECT_EQ(clipboard.text(), "P");
    EXPECT_EQ(clipboard.data("x-kde-passwordManagerHint"), "secret");
}

TEST_F(TimedPasteTest, TextClipIsOnePasteWithCrLineBreaks) {
    Store::autoEnterKeyPress = true;
    addSelected("Clip",
                {{"user", "NoUsername"}, {"password", "NoPassword"}, {"notes", "one\ttwo\tthree"}});
    clickPicture(shownMain().TextclipButton);
    typeAll();
    EXPECT_EQ(keysTyped.typed(), (Strings{"Paste:one\rtwo\rthree"}));
}

TEST_F(TimedPasteTest, AnEmptyPasswordMarkerIsNeverTyped) {
    Store::autoEnterKeyPress = true;
    addSelected("Login", {{"user", "U"}, {"password", "NoPassword"}});
    clickPicture(shownMain().UsernameClipBButton);
    typeAll();
    EXPECT_EQ(keysTyped.typed(), (Strings{"Paste:U", "Tab", "Return"}));
}

TEST_F(TimedPasteTest, ZeroDelayPeriodsAndTheSetDelay) {
    using Fields = std::map<std::string, std::string>;
    const Fields login;
    const Fields textclip = {{"user", "NoUsername"}, {"password", "NoPassword"}, {"notes", "clip"}};
    const struct {
        const char* name;
        CanvasButtonClass MainWindow::*button;
        const Fields& service;
        int zeroDelay;
    } buttons[] = {{"Mail", &MainWindow::UsernameClipBButton, login, 50},
                   {"Bank", &MainWindow::PasswordClipBButton, login, 10},
                   {"Clip", &MainWindow::TextclipButton, textclip, 50}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        addSelected(b.name, b.service);
        Store::timedPasteTime = 0;
        clickPicture(shownMain().*b.button);
        EXPECT_EQ(main().PasteTimer.period(), b.zeroDelay);
        Store::timedPasteTime = 5;
        clickPicture(shownMain().*b.button);
        EXPECT_EQ(main().PasteTimer.period(), 5000);
    }
}

TEST_F(TimedPasteTest, APasswordClickReplacesAWaitingUserNamePaste) {
    Store::timedPasteTime = 2;
    Store::autoEnterKeyPress = true;
    addSelected("Mail", {{"user", "U"}, {"password", "P"}});
    clickPicture(shownMain().UsernameClipBButton);
    clock.advanceSeconds(1);
    clickPicture(shownMain().PasswordClipBButton);
    EXPECT_EQ(main().PasteTimer.period(), 2000);
    typeAll();
    EXPECT_EQ(keysTyped.typed(), (Strings{"Paste:P"}));
}

TEST_F(TimedPasteTest, CancellingStopsBeforeTheNextElement) {
    Store::autoEnterKeyPress = true;
    addSelected("Mail", {{"user", "U"}, {"password", "P"}});
    clickPicture(shownMain().UsernameClipBButton);
    Module1::cancelPendingPaste();
    EXPECT_FALSE(main().PasteTimer.enabled());
    EXPECT_TRUE(keysTyped.presses.empty());

    clickPicture(shownMain().UsernameClipBButton);
    elapse(main().PasteTimer);
    elapse(main().PacedPasteTimer);
    Module1::cancelPendingPaste();
    EXPECT_FALSE(main().PacedPasteTimer.enabled());
    EXPECT_EQ(keysTyped.typed(), (Strings{"Paste:U"}));
    // The element already pasted stays on the clipboard.
    EXPECT_EQ(clipboard.text(), "U");
}

TEST_F(TimedPasteTest, AUserCopyBetweenElementsIsKeptWhenTheLastElementWasNotText) {
    Store::autoEnterKeyPress = true;
    addSelected("Mail", {{"user", "U"}, {"password", "P"}});
    clickPicture(shownMain().UsernameClipBButton);
    elapse(main().PasteTimer);
    elapse(main().PacedPasteTimer);  // U
    clipboard.putFromOutside("mine");
    elapse(main().PacedPasteTimer);  // Tab
    elapse(main().PacedPasteTimer);  // P overwrites it
    EXPECT_EQ(clipboard.text(), "P");
    elapse(main().PacedPasteTimer);  // Return
    clipboard.putFromOutside("mine again");
    elapse(main().PacedPasteTimer);  // the end
    EXPECT_EQ(clipboard.text(), "mine again");
}

TEST_F(TimedPasteTest, WhereTypingIsUnavailableItSaysSoAndArmsNothing) {
    keysTyped.isAvailable = false;
    const int i = addSelected("Mail");
    dialogs.expectMessage(Platform::kTypingUnavailableMessage);
    clickPicture(shownMain().PasswordClipBButton);
    EXPECT_FALSE(main().PasteTimer.enabled());
    EXPECT_EQ(Store::serviceUseCounts[i], 0);
}

const std::string kFocusHelpLine =
    "The timed paste stopped: " + App::programTitle() +
    " had the focus, and nothing was typed into it. Click in the other program's field during "
    "the wait.";

// The user presses the password button and leaves the focus in the main
// window: the window system says so (no double), and at the end of the wait
// nothing is typed into the program's own field, nothing of the password is
// left on the clipboard, and the help line says why.
TEST_F(TimedPasteTest, NothingIsTypedWhileTheProgramKeepsTheFocus) {
    fw::setProgramFocus(nullptr);  // the window system's answer; the fixture puts its double back
    Store::timedPasteTime = 2;
    addSelected("Bank", {{"password", "secret"}});
    MainWindow& w = shownMain();
    w.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QGuiApplication::focusWindow(), w.windowHandle());

    clickPicture(w.PasswordClipBButton);
    ASSERT_TRUE(w.PasteTimer.enabled());
    elapse(w.PasteTimer);

    EXPECT_TRUE(keysTyped.presses.empty());
    EXPECT_FALSE(w.PacedPasteTimer.enabled());
    EXPECT_TRUE(Delivery::pacedPasteQueue.empty());
    EXPECT_EQ(Delivery::pasteSequence, "");
    EXPECT_TRUE(clipboard.history().empty());
    EXPECT_EQ(w.HelpText.Text(), kFocusHelpLine);
    testsupport::expectTextsFit(w);
}

// The counterpart: the user clicked into another program's field during the
// wait, so the keys are sent there.
TEST_F(TimedPasteTest, TheKeysGoToAnotherProgramsWindow) {
    focus.inProgram = false;
    addSelected("Bank", {{"password", "secret"}});
    clickPicture(shownMain().PasswordClipBButton);
    typeAll();
    EXPECT_EQ(keysTyped.typed(), (Strings{"Paste:secret"}));
    EXPECT_NE(main().HelpText.Text(), kFocusHelpLine);
}

// The focus comes back to the program while the elements are typed: the
// rest is not typed, and the element pasted last leaves the clipboard.
TEST_F(TimedPasteTest, AFocusBackInTheProgramStopsTheRestOfThePaste) {
    Store::autoEnterKeyPress = true;
    addSelected("Mail", {{"user", "U"}, {"password", "P"}});
    clickPicture(shownMain().UsernameClipBButton);
    elapse(main().PasteTimer);
    elapse(main().PacedPasteTimer);  // U, into the other program
    focus.inProgram = true;
    elapse(main().PacedPasteTimer);

    EXPECT_EQ(keysTyped.typed(), (Strings{"Paste:U"}));
    EXPECT_FALSE(main().PacedPasteTimer.enabled());
    EXPECT_TRUE(Delivery::pacedPasteQueue.empty());
    EXPECT_EQ(clipboard.text(), "");
    EXPECT_EQ(MainWindowState::LastClipboardCopy, "");
    EXPECT_EQ(main().HelpText.Text(), kFocusHelpLine);
}

}  // namespace
