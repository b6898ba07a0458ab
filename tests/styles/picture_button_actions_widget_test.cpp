// Every picture button whose Action is built, pressed as a person presses it
// in its shown window after the start-up's style run: a press on white does
// nothing, a press on the drawn part does what the button is for.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPoint>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/copy_prefs_dialog.h"
#include "delivery/delivery_fixture.h"
#include "delivery/floater_window.h"
#include "editing/add_service_dialog.h"
#include "editing/remove_confirm_dialog.h"
#include "login/master_password_dialog.h"
#include "login/master_password_state.h"
#include "login/master_recovery_entry_dialog.h"
#include "login/master_recovery_user_dialog.h"
#include "store/main_window_in_use.h"
#include "store/preferences_state.h"
#include "store/session_state.h"
#include "styles/button_styles.h"
#include "support/picture_buttons.h"
#include "support/press.h"

namespace {

// One button with the proof that its Action ran. The test calls arrange, clicks on white, expects
// done() to be false, clicks on the picture and expects true, so done() must not hold already once
// arrange has run.
struct Press {
    const char* name;
    std::function<CanvasButtonClass&()> button;
    // What the Action does, seen from outside; false until it has run.
    std::function<bool()> done;
    // Readies what the press needs (a script for the window it opens).
    std::function<void()> arrange = [] {};
};

// One window with its buttons. The window is shown once and the presses run in list order, so what
// one press changes is still there for the next.
struct WindowCase {
    const char* name;
    std::function<fw::ui::Window&()> show;
    std::vector<Press> presses;
};

// Reads the echo mode of the Qt line edit itself, so it tells what a person sees in the field and
// not what the program has noted about it.
bool unmasked(const fw::ui::TextField& field) {
    return field.lineEdit()->echoMode() == QLineEdit::Normal;
}

// The parameter is the name of a window case. The fixture provides two services, an unlocked login
// and dressed buttons, and the helpers below build the arrange and done parts of the presses.
class PictureButtonActionsTest : public deliverytest::DeliveryTest,
                                 public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        // Mail is added after Clip and is therefore the selected service at the start: the copy
        // buttons are expected to give "alice" and "pw". Clip holds the notes that the text clip
        // button copies.
        addSelected("Clip",
                    {{"user", "NoUsername"}, {"password", "NoPassword"}, {"notes", "clip"}});
        addSelected("Mail", {{"user", "alice"}, {"password", "pw"}, {"web", "example.com"}});
        Login::masterPassword = "pw";
        Login::isUnlocked = true;
        Login::recoveryQuestions = {"First pet?"};
        // The buttons need their pictures before a press, since the test clicks once beside the
        // drawn part and once on it.
        testsupport::dressPictureButtons();
    }
    void TearDown() override {
        // The login values are globals that outlive the fixture, so they are reset here for the
        // next test.
        Login::masterPassword.clear();
        Login::isUnlocked = false;
        Login::recoveryQuestions.clear();
        DeliveryTest::TearDown();
    }

    // A modal window the press opens: marks it shown and closes it.
    template <class W>
    std::function<void()> opens(bool& shown) {
        // The flag is held by reference and written when the window opens, which is after this
        // function has returned. It therefore has to live as long as the fixture, as modalShown_
        // does.
        return [this, &shown] {
            shown = false;
            dialogs.onModal<W>([&shown](W& w) {
                // Takes the window's real visibility instead of a plain true, so a window that is
                // opened but not visible does not count. Hiding it then ends the modal run,
                // without which the click would not return.
                shown = w.Visible();
                w.Hide();
            });
        };
    }
    // The picker's choice of another service.
    std::function<void()> selects(const char* service) {
        // The choice stays in force after the press. Buttons that expect the data of Mail must
        // therefore come before the one that uses this.
        return [this, service] {
            picker.selectedService = service;
            main().changeServiceLabels();
        };
    }
    // The window again, as the login after the lock shows it.
    static std::function<void()> reshown(fw::ui::Window& window) {
        // Needed for the expand buttons, which follow the lock button in their lists. Their done()
        // also asks which of the two windows is visible, so the pressed one must be showing first.
        return [&window] { window.Show(); };
    }
    // The test empties the clipboard before each press, so text left by an earlier button cannot
    // satisfy this.
    std::function<bool()> copied(const char* text) {
        return [this, text] { return clipboard.text() == text; };
    }
    std::function<bool()> opened() {
        return [this] { return !desktop.urls.empty(); };
    }

    // Builds the cases of all six windows, whichever one the parameter names. The lambdas outlive
    // this call; that works because m, f and the other names are references, so the captures refer
    // to the windows themselves. A plain local captured by reference would dangle.
    std::vector<WindowCase> windowCases() {
        MainWindow& m = main();
        FloaterWindow& f = FloaterWindow_ImplicitInstance();
        AddServiceDialog& add = AddServiceDialog_ImplicitInstance();
        MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
        MasterRecoveryEntryDialog& editor = MasterRecoveryEntryDialog_ImplicitInstance();
        CopyPrefsDialog& copy = CopyPrefsDialog_ImplicitInstance();
        const auto locked = [] { return !Login::isUnlocked; };
        // The order inside a list matters. The text clip button comes after the buttons that need
        // Mail, and the expand button comes last because it swaps the main window and the floater.
        return {
            {"MainWindow",
             [&]() -> fw::ui::Window& { return shownMain(); },
             {{"WebButton", [&]() -> CanvasButtonClass& { return m.WebButton; }, opened()},
              {"UsernameClipBButton", [&]() -> CanvasButtonClass& { return m.UsernameClipBButton; },
               copied("alice")},
              {"PasswordClipBButton", [&]() -> CanvasButtonClass& { return m.PasswordClipBButton; },
               copied("pw")},
              {"UnmaskButton", [&]() -> CanvasButtonClass& { return m.UnmaskButton; },
               [&] { return m.PasswordText.Text() == "pw"; }},
              {"AddButton", [&]() -> CanvasButtonClass& { return m.AddButton; },
               [this] { return modalShown_; }, opens<AddServiceDialog>(modalShown_)},
              {"EditButton", [&]() -> CanvasButtonClass& { return m.EditButton; },
               [this] { return modalShown_; }, opens<AddServiceDialog>(modalShown_)},
              {"RemoveButton", [&]() -> CanvasButtonClass& { return m.RemoveButton; },
               [this] { return modalShown_; }, opens<RemoveConfirmDialog>(modalShown_)},
              {"MasterPasswordButton",
               [&]() -> CanvasButtonClass& { return m.MasterPasswordButton; },
               [this] { return modalShown_; }, opens<MasterRecoveryEntryDialog>(modalShown_)},
              {"TextclipButton", [&]() -> CanvasButtonClass& { return m.TextclipButton; },
               copied("clip"), selects("Clip")},
              {"LockButton", [&]() -> CanvasButtonClass& { return m.LockButton; }, locked,
               opens<MasterPasswordDialog>(modalShown_)},
              {"ExpandButton", [&]() -> CanvasButtonClass& { return m.ExpandButton; },
               [&] { return f.Visible() && !m.Visible(); }, reshown(m)}}},
            {"FloaterWindow",
             [&]() -> fw::ui::Window& {
                 // The flag has to change before the buttons are dressed again, because the run in
                 // SetUp() took place with the earlier value.
                 MainWindowState::mainWindowInUse = false;
                 testsupport::dressPictureButtons();
                 return shownFloater();
             },
             {{"WebButton", [&]() -> CanvasButtonClass& { return f.WebButton; }, opened()},
              {"UsernameClipBButton", [&]() -> CanvasButtonClass& { return f.UsernameClipBButton; },
               copied("alice")},
              {"PasswordClipBButton", [&]() -> CanvasButtonClass& { return f.PasswordClipBButton; },
               copied("pw")},
              {"TextclipButton", [&]() -> CanvasButtonClass& { return f.TextclipButton; },
               copied("clip"), selects("Clip")},
              {"LockButton", [&]() -> CanvasButtonClass& { return f.LockButton; }, locked,
               opens<MasterPasswordDialog>(modalShown_)},
              {"ExpandButton", [&]() -> CanvasButtonClass& { return f.ExpandButton; },
               [&] { return m.Visible() && !f.Visible(); }, reshown(f)}}},
            {"AddServiceDialog",
             [&]() -> fw::ui::Window& {
                 // Two presses follow in this window. The second one's arrange empties the
                 // password field, so any text found there afterwards comes from the press.
                 add.Show();
                 return add;
             },
             {{"DisplayPasswordButton",
               [&]() -> CanvasButtonClass& { return add.DisplayPasswordButton; },
               [&] { return unmasked(add.PasswordField); }},
              {"GenerateRandomButton",
               [&]() -> CanvasButtonClass& { return add.GenerateRandomButton; },
               [&] { return !add.PasswordField.Text().empty(); },
               [&] { add.PasswordField.setText(""); }}}},
            {"MasterPasswordDialog",
             [&]() -> fw::ui::Window& {
                 // Shown as a lock shows it while clues exist.
                 login.MasterPasswordRecoveryButton.setVisible(true);
                 login.Show();
                 return login;
             },
             {{"MasterPasswordRecoveryButton",
               [&]() -> CanvasButtonClass& { return login.MasterPasswordRecoveryButton; },
               [this] { return modalShown_; }, opens<MasterRecoveryUserDialog>(modalShown_)}}},
            {"MasterRecoveryEntryDialog",
             [&]() -> fw::ui::Window& {
                 editor.Show();
                 return editor;
             },
             {{"DisplayPasswordButton",
               [&]() -> CanvasButtonClass& { return editor.DisplayPasswordButton; },
               [&] { return unmasked(editor.MasterPasswordField); }}}},
            {"CopyPrefsDialog",
             [&]() -> fw::ui::Window& {
                 copy.Show();
                 return copy;
             },
             {{"UnmaskButton", [&]() -> CanvasButtonClass& { return copy.UnmaskButton; },
               [&] { return unmasked(copy.PasswordField); }}}},
        };
    }

    // Shared by the presses that open a modal window: the script from opens() sets it and done()
    // reads it.
    bool modalShown_ = false;
};

TEST_P(PictureButtonActionsTest, APressOnWhiteDoesNothingAndOnThePictureActs) {
    // Must stay alive for the whole test, because found points into it.
    std::vector<WindowCase> cases = windowCases();
    const WindowCase* found = nullptr;
    // GetParam() is a std::string, so this compares the characters and not two pointers.
    for (const WindowCase& c : cases)
        if (c.name == GetParam()) found = &c;
    ASSERT_NE(found, nullptr) << GetParam();
    found->show();
    for (const Press& p : found->presses) {
        SCOPED_TRACE(p.name);
        // Clears the traces of the previous press. This comes before arrange(), so that whatever
        // arrange() prepares is kept.
        clipboard.putFromOutside("");
        desktop.urls.clear();
        modalShown_ = false;
        p.arrange();
        CanvasButtonClass& button = p.button();
        ASSERT_TRUE(testsupport::clickWhite(button));
        EXPECT_FALSE(p.done()) << "a press on white reaches no Action";
        ASSERT_TRUE(testsupport::clickPicture(button));
        EXPECT_TRUE(p.done()) << "the press on the picture reached the Action";
        // The lock button leaves this false. Without setting it back, the expand button after it
        // would be pressed in a locked program.
        Login::isUnlocked = true;
    }
}

// Each value must equal the name of a WindowCase, or the test stops at its check for null. It also
// becomes part of the test's name, where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, PictureButtonActionsTest,
                         ::testing::Values("MainWindow", "FloaterWindow", "AddServiceDialog",
                                           "MasterPasswordDialog", "MasterRecoveryEntryDialog",
                                           "CopyPrefsDialog"),
                         [](const auto& info) { return info.param; });

// The login window's key, pressed in the middle of its symbol (the middle of
// its drawn extent) in each built-in look, as a new user presses it to
// recover a forgotten master password: the press reaches the recovery.
class LoginKeyMiddleTest : public PictureButtonActionsTest {
protected:
    void TearDown() override {
        Store::buttonStyleName.clear();
        PictureButtonActionsTest::TearDown();
    }
};

// Finds the smallest rectangle around the pixels that are not white and returns its centre. Drawn
// columns 4 to 21 give x = 25 / 2 = 12. The centre may itself be white, for example in a hole of
// the symbol, and a press there is expected to work as well.
QPoint middleOfDrawnPart(const fw::Picture& picture) {
    // Drawing onto a fresh picture replaces transparent parts by its background, and the scan
    // relies on that background being white.
    fw::Picture flat(picture.width(), picture.height(), 32);
    flat.drawPicture(picture, 0, 0);
    // The limits start outside the picture on the opposite sides, so the first drawn pixel sets
    // all four.
    int left = flat.width(), top = flat.height(), right = -1, bottom = -1;
    for (int y = 0; y < flat.height(); ++y)
        for (int x = 0; x < flat.width(); ++x)
            if (flat.pixel(x, y) != fw::kWhite) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {(left + right) / 2, (top + bottom) / 2};
}

TEST_P(LoginKeyMiddleTest, APressInTheMiddleOfTheKeyOpensTheRecovery) {
    // The look must be stored before applyButtonStyle() runs, since SetUp() has already dressed
    // the buttons without it.
    Store::buttonStyleName = GetParam();
    Module1::applyButtonStyle();
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    login.MasterPasswordRecoveryButton.setVisible(true);
    login.Show();
    CanvasButtonClass& key = login.MasterPasswordRecoveryButton;
    // An empty picture has no drawn part, and the centre computed from it would mean nothing.
    ASSERT_FALSE(key.Backdrop().isNull());
    const QPoint middle = middleOfDrawnPart(key.Backdrop());
    // The second pair of parentheses runs the returned function at once, so the script is
    // registered before the click opens the window.
    opens<MasterRecoveryUserDialog>(modalShown_)();
    ASSERT_TRUE(testsupport::clickAt(key, middle));
    EXPECT_TRUE(modalShown_) << "the press at " << middle.x() << "," << middle.y()
                             << " reached the recovery";
}

// The inherited parameter is the name of a look here, not of a window.
INSTANTIATE_TEST_SUITE_P(Looks, LoginKeyMiddleTest, ::testing::Values("Aqua", "WinXP", "Sketch"),
                         [](const auto& info) { return info.param; });

}  // namespace
