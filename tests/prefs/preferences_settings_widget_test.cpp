// The settings of the preferences window, opened from Edit > Preferences:
// the controls that store their value at once, the fields stored at Close
// with its two checks, the close box, and the data file read back by a new
// start of the program.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editing/add_service_dialog.h"
#include "framework/text.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "prefs/preferences_dialog.h"
#include "prefs/prefs_fixture.h"
#include "store/preferences_state.h"
#include "store/session_state.h"
#include "support/press.h"

namespace {

using testsupport::click;
using testsupport::replaceText;
using PreferencesSettingsTest = testsupport::PrefsRunTest;

// Each test starts the program with launchNew, then hands inPreferences a lambda that presses and
// types while the preferences window is open. The lambda has to put the window away itself, by the
// close box (w.Close()) or by a press on PrefCloseButton. The checks read the settings from the
// globals in Store and Login, inside the lambda for what is stored at once and after it for what
// closing did. Tests that call relaunch check the same values once more after the data file has
// been read back.
constexpr const char* kAutoLockRefused =
    "The minimum auto-lock time is 20 seconds, and the maximum is 1800 seconds (30 minutes). "
    "Enter '0' to disable the auto-lock.";
// Handed to dialogs.expectMessage before the press that brings it up; an empty field and a typed 0
// get this same text.
constexpr const char* kSizeRefused = "The password size must be between 1 and 1000 characters.";

// Covers two settings kept as text, the generator type and the transfer type. Each case opens the
// window afresh and leaves by the close box, so the value cannot have come from PrefCloseButton.
TEST_F(PreferencesSettingsTest, ButtonsAndCheckBoxesStoreTheirValueAtOnce) {
    launchNew();
    // The control is looked up in the window the lambda receives, and stored is a function so that
    // the setting is read at the moment of the call, once before and once after closing.
    const struct {
        const char* what;
        std::function<fw::ui::Control&(PreferencesDialog&)> control;
        std::function<std::string()> stored;
        std::string expected;
    } cases[] = {
        {"hexadecimal",
         [](PreferencesDialog& w) -> fw::ui::Control& { return w.HexadecimalRadioButton; },
         [] { return Store::passwordGeneratorType; }, "Hexadecimal"},
        {"numeric", [](PreferencesDialog& w) -> fw::ui::Control& { return w.NumericRadioButton; },
         [] { return Store::passwordGeneratorType; }, "Numeric"},
        {"alphanumeric",
         [](PreferencesDialog& w) -> fw::ui::Control& { return w.AlphanumericRadioButton; },
         [] { return Store::passwordGeneratorType; }, "AlphaNumeric"},
        {"drag", [](PreferencesDialog& w) -> fw::ui::Control& { return w.DragAndDropRadioButton; },
         [] { return Store::usernamePasswordTransferType; }, "DragAndDrop"},
        {"copy",
         [](PreferencesDialog& w) -> fw::ui::Control& { return w.CopyToClipboardRadioButton; },
         [] { return Store::usernamePasswordTransferType; }, "CopyToClipboard"},
        {"timed", [](PreferencesDialog& w) -> fw::ui::Control& { return w.TimedPasteRadioButton; },
         [] { return Store::usernamePasswordTransferType; }, "TimedPaste"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stays empty if the lambda never runs, so the comparison below then fails instead of
        // passing unnoticed.
        std::string seenOpen;
        inPreferences([&](PreferencesDialog& w) {
            EXPECT_TRUE(click(c.control(w)));
            seenOpen = c.stored();
            w.Close();
        });
        EXPECT_EQ(seenOpen, c.expected) << "stored while the window is still open";
        EXPECT_EQ(c.stored(), c.expected) << "the close box keeps it";
    }
}

// Unlike the radio buttons, a check box can be turned both ways, so each one is pressed in two
// separate openings of the window.
TEST_F(PreferencesSettingsTest, CheckBoxesStoreTheirValueAtOnce) {
    launchNew();
    const struct {
        const char* what;
        std::function<fw::ui::CheckBox&(PreferencesDialog&)> box;
        // A reference to the Store variable itself: the table is const, yet reading the field
        // gives the current setting.
        bool& stored;
    } cases[] = {
        {"mask", [](PreferencesDialog& w) -> fw::ui::CheckBox& { return w.MaskPasswordsCheckBox; },
         Store::maskPasswords},
        {"enter",
         [](PreferencesDialog& w) -> fw::ui::CheckBox& { return w.AutoEnterKeyPressCheckBox; },
         Store::autoEnterKeyPress},
        {"news",
         [](PreferencesDialog& w) -> fw::ui::CheckBox& { return w.GetNewsOnLaunchCheckBox; },
         Store::getNewsOnLaunch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Two passes try both directions: a setting that starts true goes to false, then back to
        // true, and so ends as it began.
        for (int press = 0; press < 2; ++press) {
            inPreferences([&](PreferencesDialog& w) {
                // Taken before the press, because both the check of the shown state and the
                // expected opposite depend on it.
                const bool before = c.box(w).Value();
                EXPECT_EQ(c.stored, before) << "the box shows the setting";
                EXPECT_TRUE(click(c.box(w)));
                EXPECT_EQ(c.stored, !before) << "stored while the window is open";
                w.Close();
            });
        }
    }
}

// Needs a service with a known password in the main window first, so that there is a text to mask.
TEST_F(PreferencesSettingsTest, MaskingChangesTheShownPasswordAtOnce) {
    launchNew();
    // Registered before AddButton is pressed, since the modal dialog is answered during that
    // press.
    dialogs.onModal<AddServiceDialog>([](AddServiceDialog& w) {
        testsupport::typeInto(w.ServiceNameField, "Bank");
        testsupport::typeInto(w.PasswordField, "pw42");
        click(w.SaveButton);
    });
    testsupport::clickPicture(MainWindow_ImplicitInstance().AddButton);
    const fw::ui::Label& shown = MainWindow_ImplicitInstance().PasswordText;
    inPreferences([&](PreferencesDialog& w) {
        // Turns masking off if it was on, so the next press on the box turns it on whatever the
        // starting value.
        if (w.MaskPasswordsCheckBox.Value()) click(w.MaskPasswordsCheckBox);
        EXPECT_EQ(shown.Text(), "pw42");
        click(w.MaskPasswordsCheckBox);
        EXPECT_NE(shown.Text(), "pw42") << "masked before the window closes";
        // Masking replaces the characters but keeps their number: pw42 has four, and so has the
        // text shown for it.
        EXPECT_EQ(fw::len(shown.Text()), 4);
        click(w.PrefCloseButton);
    });
}

// The field holds seconds and Login::autoLockTime milliseconds, so 20 becomes 20000. The table
// sits on both edges of the range: 19 and 1801 are refused, 20 and 1800 accepted, and an empty
// field or 0 gives 0.
TEST_F(PreferencesSettingsTest, CloseChecksTheAutoLockTime) {
    launchNew();
    const struct {
        const char* typed;
        bool accepted;
        double milliseconds;
    } cases[] = {
        {"", true, 0},       {"0", true, 0},          {"19", false, 0},
        {"20", true, 20000}, {"1800", true, 1800000}, {"1801", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A value that no case leads to, so an accepted empty field passes only if Close really
        // writes the 0.
        Login::autoLockTime = 123000;
        if (!c.accepted) dialogs.expectMessage(kAutoLockRefused);
        bool stayedOpen = false;
        inPreferences([&](PreferencesDialog& w) {
            replaceText(w.AutoLockTimeField, c.typed);
            click(w.PrefCloseButton);
            // Read straight after the press: a window still visible means that Close refused the
            // time.
            stayedOpen = w.Visible();
            if (stayedOpen) {
                // The user mends the field; Close then stores it all.
                replaceText(w.AutoLockTimeField, "600");
                click(w.PrefCloseButton);
            }
        });
        EXPECT_EQ(stayedOpen, !c.accepted);
        // A refused case ends with the mended value: for 19 the field is changed to 600, which is
        // stored as 600000.
        EXPECT_DOUBLE_EQ(Login::autoLockTime, c.accepted ? c.milliseconds : 600000);
        EXPECT_FALSE(Login::DialogOpen);
    }
}

// The size is refused while the auto-lock time beside it is valid, which shows that one bad field
// holds back the other as well.
TEST_F(PreferencesSettingsTest, CloseRefusesAPasswordSizeOutsideOneToAThousand) {
    launchNew();
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty" : "0");
        // Set on each pass, because the pass before leaves 999 behind.
        Store::passwordSize = 12;
        dialogs.expectMessage(kSizeRefused);
        inPreferences([&](PreferencesDialog& w) {
            replaceText(w.AutoLockTimeField, "30");
            if (empty) {
                testsupport::cutAll(w.PasswordSizeField);
            } else {
                replaceText(w.PasswordSizeField, "0");
            }
            click(w.PrefCloseButton);
            EXPECT_TRUE(w.Visible()) << "the window stays open";
            EXPECT_EQ(Store::passwordSize, 12);
            // The 30 typed above would be stored as 30000; 0 shows that the refusal came before
            // the time was written.
            EXPECT_DOUBLE_EQ(Login::autoLockTime, 0) << "nothing is stored";
            replaceText(w.PasswordSizeField, "999");
            click(w.PrefCloseButton);
        });
        EXPECT_EQ(Store::passwordSize, 999);
        EXPECT_DOUBLE_EQ(Login::autoLockTime, 30000);
        // The second pass again expects 0 after its refusal, so the 30000 of this pass must not
        // remain.
        Login::autoLockTime = 0;
    }
}

// Two ways out of the window are compared: the close box leaves the settings alone but keeps the
// typed text, and PrefCloseButton later stores that text without it being typed again.
TEST_F(PreferencesSettingsTest, TheCloseBoxKeepsTheWindowAndCloseThenSavesWhatItHolds) {
    launchNew();
    // Held from before the first opening, so that the address of the window opened later can be
    // compared with it.
    PreferencesDialog& window = prefs();
    inPreferences([&](PreferencesDialog& w) {
        replaceText(w.PasswordSizeField, "40");
        replaceText(w.TimedPasteField, "7");
        replaceText(w.AutoLockTimeField, "300");
        testsupport::choosePopupRow(w.ButtonStyleMenu, "Sketch");
        w.Close();
    });
    EXPECT_FALSE(Login::DialogOpen);
    EXPECT_EQ(Store::passwordSize, 12) << "the close box stores nothing typed";
    EXPECT_DOUBLE_EQ(Login::autoLockTime, 0);
    inPreferences([&](PreferencesDialog& w) {
        EXPECT_EQ(&w, &window) << "the same window, with what the user left in it";
        EXPECT_EQ(w.PasswordSizeField.Text(), "40");
        EXPECT_EQ(w.TimedPasteField.Text(), "7");
        EXPECT_EQ(w.ButtonStyleMenu.Text(), "Sketch");
        click(w.PrefCloseButton);
    });

    // From here the values have to come from the data file, not from what the first run left in
    // memory.
    relaunch();
    EXPECT_EQ(Store::passwordSize, 40);
    EXPECT_EQ(Store::timedPasteTime, 7);
    EXPECT_DOUBLE_EQ(Login::autoLockTime, 300000);
    EXPECT_EQ(Store::buttonStyleName, "Sketch");
    // The window is not opened after the restart, so its controls must already be filled from the
    // stored settings.
    EXPECT_EQ(prefs().PasswordSizeField.Text(), "40");
    EXPECT_EQ(prefs().TimedPasteField.Text(), "7");
    EXPECT_EQ(prefs().AutoLockTimeField.Text(), "300");
    EXPECT_EQ(prefs().ButtonStyleMenu.Text(), "Sketch");
}

TEST_F(PreferencesSettingsTest, EverySettingIsThereAfterARestart) {
    launchNew();
    bool masked = false;
    bool autoEnter = false;
    inPreferences([&](PreferencesDialog& w) {
        // The opposite of what each box shows, noted before the presses, so the values looked for
        // after the restart differ from the starting ones.
        masked = !w.MaskPasswordsCheckBox.Value();
        autoEnter = !w.AutoEnterKeyPressCheckBox.Value();
        click(w.HexadecimalRadioButton);
        click(w.DragAndDropRadioButton);
        click(w.MaskPasswordsCheckBox);
        click(w.AutoEnterKeyPressCheckBox);
        replaceText(w.PasswordSizeField, "64");
        replaceText(w.TimedPasteField, "0");
        replaceText(w.AutoLockTimeField, "0");
        testsupport::choosePopupRow(w.SkinMenu, "White Marble");
        click(w.PrefCloseButton);
    });
    // This box is not pressed here; its value is noted before the restart to show that saving the
    // others leaves it as it was.
    const bool news = Store::getNewsOnLaunch;
    relaunch();
    PreferencesDialog& w = prefs();
    EXPECT_TRUE(w.HexadecimalRadioButton.Value());
    EXPECT_TRUE(w.DragAndDropRadioButton.Value());
    EXPECT_EQ(w.MaskPasswordsCheckBox.Value(), masked);
    EXPECT_EQ(Store::maskPasswords, masked);
    EXPECT_EQ(w.AutoEnterKeyPressCheckBox.Value(), autoEnter);
    EXPECT_EQ(w.PasswordSizeField.Text(), "64");
    // Compared as a number, so the way the zero is written in the field does not matter.
    EXPECT_EQ(fw::val(w.TimedPasteField.Text()), 0);
    // A stored 0 is shown as an empty field, which Close in turn accepts as 0.
    EXPECT_EQ(w.AutoLockTimeField.Text(), "");
    EXPECT_EQ(w.SkinMenu.Text(), "White Marble");
    EXPECT_EQ(w.GetNewsOnLaunchCheckBox.Value(), news);
    EXPECT_EQ(Store::passwordGeneratorType, "Hexadecimal");
    EXPECT_EQ(Store::usernamePasswordTransferType, "DragAndDrop");
    EXPECT_EQ(Store::timedPasteTime, 0);
    EXPECT_DOUBLE_EQ(Login::autoLockTime, 0);
}

TEST_F(PreferencesSettingsTest, TheNewsCheckBoxShowsTheStoredChoice) {
    launchNew();
    inPreferences([&](PreferencesDialog& w) {
        const bool before = w.GetNewsOnLaunchCheckBox.Value();
        // Compared with the store and not with a fixed value, so the test holds whichever default
        // is in force.
        EXPECT_EQ(before, Store::getNewsOnLaunch)
            << "the defaults reach it through the quick start";
        click(w.GetNewsOnLaunchCheckBox);
        EXPECT_EQ(Store::getNewsOnLaunch, !before);
        click(w.PrefCloseButton);
    });
    // Read before relaunch, so the reloaded setting is compared with the choice made in the first
    // run.
    const bool chosen = Store::getNewsOnLaunch;
    relaunch();
    EXPECT_EQ(Store::getNewsOnLaunch, chosen);
    EXPECT_EQ(prefs().GetNewsOnLaunchCheckBox.Value(), chosen);
}

}  // namespace
