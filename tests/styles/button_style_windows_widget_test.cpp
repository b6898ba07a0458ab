// After a style run every picture button and drop box of every window shows
// its picture, and each button answers the user's mouse on its drawn part
// only: a press there shows the down picture, a press on white is refused,
// and a release over the picture reaches the button's Action.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/copy_prefs_dialog.h"
#include "cxserver/group_admin_dialog.h"
#include "delivery/floater_window.h"
#include "distribution/auto_distribution_dialog.h"
#include "editing/add_service_dialog.h"
#include "login/master_password_dialog.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/main_window.h"
#include "misc/import_cx_data_dialog.h"
#include "onlinesync/online_sync_dialog.h"
#include "store/main_window_in_use.h"
#include "styles/style_fixture.h"
#include "transfer/import_export_dialog.h"

namespace {

using stylestest::press;
using stylestest::release;

// Runs the same checks over a table of windows. windowCases() describes each window by functions
// that reach its controls, and StyledWindowTest picks one row by the window name given as test
// parameter. Each test then applies the button style and either inspects the pictures or presses
// the buttons with the mouse. Since the controls are reached only when such a function is called,
// building the table touches no window.
struct Button {
    const char* name;
    std::function<CanvasButtonClass&()> control;
    int pictureSize;  // a 27 x 27 button keeps a last row and column outside
};

struct WindowCase {
    const char* name;
    std::function<fw::ui::Window&()> window;
    std::vector<Button> buttons;
    // Empty for windows without a drop box, whose loop in the picture test then does nothing.
    std::vector<std::function<fw::ui::Canvas&()>> dropBoxes = {};
    // A button whose Action is built and can be seen, and how it shows.
    const char* actionButton = nullptr;
    // Has to be set whenever actionButton is, because calling an empty std::function throws.
    std::function<bool()> actionDone = {};
};

// Adapts the accessor of a concrete window class to one returning the common base, so that all
// rows share one type. W is deduced from the function pointer.
template <class W>
std::function<fw::ui::Window&()> accessor(W& (*get)()) {
    return [get]() -> fw::ui::Window& { return get(); };
}

// Builds a Button from a window and a member name. CX_BUTTON(MainWindow, LockButton, 26) gives the
// name "LockButton" and a function returning MainWindow_ImplicitInstance().LockButton. An
// actionButton text must therefore equal the member's name exactly.
#define CX_BUTTON(Window, Control, size)                                                           \
    Button {                                                                                       \
#Control, []() -> CanvasButtonClass& { return Window##_ImplicitInstance().Control; }, size \
    }

std::vector<WindowCase> windowCases() {
    return {
        {"MainWindow",
         accessor(&MainWindow_ImplicitInstance),
         {CX_BUTTON(MainWindow, OrganizeServiceButton, 32), CX_BUTTON(MainWindow, WebButton, 26),
          CX_BUTTON(MainWindow, TextclipButton, 26), CX_BUTTON(MainWindow, UsernameClipBButton, 26),
          CX_BUTTON(MainWindow, PasswordClipBButton, 26), CX_BUTTON(MainWindow, LockButton, 26),
          CX_BUTTON(MainWindow, ExpandButton, 26), CX_BUTTON(MainWindow, AddButton, 32),
          CX_BUTTON(MainWindow, EditButton, 32), CX_BUTTON(MainWindow, RemoveButton, 32),
          CX_BUTTON(MainWindow, MasterPasswordButton, 32), CX_BUTTON(MainWindow, UnmaskButton, 26)},
         {[]() -> fw::ui::Canvas& { return MainWindow_ImplicitInstance().DropCanvas; }},
         "ExpandButton",
         [] {
             // Expanding from the main window swaps the two: the floater appears and the main
             // window is no longer in use. The floater's row below checks the reverse.
             return FloaterWindow_ImplicitInstance().Visible() && !MainWindowState::mainWindowInUse;
         }},
        {"FloaterWindow",
         accessor(&FloaterWindow_ImplicitInstance),
         {CX_BUTTON(FloaterWindow, WebButton, 26), CX_BUTTON(FloaterWindow, TextclipButton, 26),
          CX_BUTTON(FloaterWindow, UsernameClipBButton, 26),
          CX_BUTTON(FloaterWindow, PasswordClipBButton, 26),
          CX_BUTTON(FloaterWindow, LockButton, 26), CX_BUTTON(FloaterWindow, ExpandButton, 26)},
         {[]() -> fw::ui::Canvas& { return FloaterWindow_ImplicitInstance().DropCanvas; }},
         "ExpandButton",
         [] {
             return MainWindowState::mainWindowInUse && !FloaterWindow_ImplicitInstance().Visible();
         }},
        {"GroupAdminDialog",
         accessor(&GroupAdminDialog_ImplicitInstance),
         {CX_BUTTON(GroupAdminDialog, AddGroupButton, 32),
          CX_BUTTON(GroupAdminDialog, EditGroupButton, 32),
          CX_BUTTON(GroupAdminDialog, RemoveGroupButton, 32),
          CX_BUTTON(GroupAdminDialog, AddUserButton, 32),
          CX_BUTTON(GroupAdminDialog, EditUserButton, 32),
          CX_BUTTON(GroupAdminDialog, RemoveUserButton, 32)}},
        {"MasterPasswordDialog",
         accessor(&MasterPasswordDialog_ImplicitInstance),
         {CX_BUTTON(MasterPasswordDialog, MasterPasswordRecoveryButton, 32)}},
        {"AddServiceDialog",
         accessor(&AddServiceDialog_ImplicitInstance),
         {CX_BUTTON(AddServiceDialog, DisplayPasswordButton, 26),
          CX_BUTTON(AddServiceDialog, GenerateRandomButton, 26)},
         {},
         "DisplayPasswordButton",
         [] {
             // The Action leaves the display timer in single-shot mode, which serves as the
             // visible trace that it ran.
             return AddServiceDialog_ImplicitInstance().DisplayPasswordTimer.mode() ==
                    fw::Timer::Mode::Single;
         }},
        {"MasterRecoveryEntryDialog",
         accessor(&MasterRecoveryEntryDialog_ImplicitInstance),
         {CX_BUTTON(MasterRecoveryEntryDialog, DisplayPasswordButton, 26),
          CX_BUTTON(MasterRecoveryEntryDialog, PasswordAdviceURLButton, 26)},
         {},
         "DisplayPasswordButton",
         [] {
             return MasterRecoveryEntryDialog_ImplicitInstance().DisplayPasswordTimer.mode() ==
                    fw::Timer::Mode::Single;
         }},
        {"ImportExportDialog",
         accessor(&ImportExportDialog_ImplicitInstance),
         {CX_BUTTON(ImportExportDialog, UnmaskButton, 26)}},
        {"ImportCXDataDialog",
         accessor(&ImportCXDataDialog_ImplicitInstance),
         {CX_BUTTON(ImportCXDataDialog, UnmaskButton, 26)}},
        {"AutoDistributionDialog",
         accessor(&AutoDistributionDialog_ImplicitInstance),
         {CX_BUTTON(AutoDistributionDialog, UnmaskButton, 26)}},
        {"OnlineSyncDialog",
         accessor(&OnlineSyncDialog_ImplicitInstance),
         {CX_BUTTON(OnlineSyncDialog, DisplayPasswordButton, 26),
          CX_BUTTON(OnlineSyncDialog, DisplayEncryptPasswordButton, 26)}},
        {"CopyPrefsDialog",
         accessor(&CopyPrefsDialog_ImplicitInstance),
         {CX_BUTTON(CopyPrefsDialog, UnmaskButton, 26)},
         {},
         "UnmaskButton",
         [] {
             return CopyPrefsDialog_ImplicitInstance().DisplayPasswordTimer.mode() ==
                    fw::Timer::Mode::Single;
         }},
    };
}

#undef CX_BUTTON

// The parameter is only the window's name, which also serves as the test's name; the full row is
// looked up inside the test.
class StyledWindowTest : public stylestest::StyleTest,
                         public ::testing::WithParamInterface<std::string> {
protected:
    WindowCase windowCase() const {
        // The temporary vector lives until the loop ends, and the matching row is returned as a
        // copy, so the reference never outlives it.
        for (WindowCase& c : windowCases())
            if (c.name == GetParam()) return c;
        // A fatal assertion needs a function returning void, so this records the failure and hands
        // back an empty case.
        ADD_FAILURE() << "no case " << GetParam();
        return {};
    }
};

TEST_P(StyledWindowTest, EveryPictureButtonAndDropBoxShowsItsPicture) {
    const WindowCase c = windowCase();
    Module1::applyButtonStyle();
    for (const Button& b : c.buttons) {
        SCOPED_TRACE(b.name);
        const CanvasButtonClass& button = b.control();
        // Fatal, since the size checks below mean nothing for a null picture.
        ASSERT_FALSE(button.ButtonUpPict.isNull());
        EXPECT_EQ(button.ButtonUpPict.width(), b.pictureSize);
        EXPECT_EQ(button.ButtonUpPict.height(), b.pictureSize);
        EXPECT_EQ(button.ButtonDownPict.width(), b.pictureSize);
        // A picture may be smaller than its button, as 26 is on a 27 pixel wide one, but never
        // wider.
        EXPECT_LE(b.pictureSize, button.Width());
        // Either form is accepted: the state the fixture recognises as up, or a separate backdrop
        // picture of the same look.
        EXPECT_TRUE(stylestest::showsUpPicture(button) ||
                    stylestest::sameLook(button.Backdrop(), button.ButtonUpPict))
            << "right after a run the button shows its up picture";
        EXPECT_TRUE(button.ButtonUpPict.transparent());
    }
    for (const auto& dropBox : c.dropBoxes) {
        const fw::ui::Canvas& box = dropBox();
        ASSERT_FALSE(box.Backdrop().isNull());
        // Unlike a button, a drop box must be filled exactly by its picture.
        EXPECT_EQ(box.Backdrop().width(), box.Width());
        EXPECT_EQ(box.Backdrop().height(), box.Height());
    }
}

// Two passes. The first presses every visible button but always releases outside, so no Action
// runs and the window stays as it was. The second clicks the one button whose Action leaves a
// trace.
TEST_P(StyledWindowTest, OnlyADrawnPixelTakesTheUsersPress) {
    const WindowCase c = windowCase();
    Module1::applyButtonStyle();
    fw::ui::Window& window = c.window();
    window.Show();
    int pressed = 0;
    for (const Button& b : c.buttons) {
        SCOPED_TRACE(b.name);
        CanvasButtonClass& button = b.control();
        // Skipped buttons are not counted, and the check after the loop makes sure that at least
        // one was really pressed.
        if (!button.widget()->isVisible()) continue;  // the design hides it for now
        const std::optional<QPoint> drawn = stylestest::drawnPoint(button);
        ASSERT_TRUE(drawn.has_value());
        // Kept to compare by identity: a refused press must leave this very picture in place, not
        // just one that looks the same.
        const fw::Picture up = button.Backdrop();

        press(button, stylestest::whitePoint(button));
        release(button, stylestest::whitePoint(button));
        EXPECT_EQ(button.Backdrop().impl(), up.impl()) << "a press on white is refused";

        press(button, *drawn);
        EXPECT_TRUE(stylestest::showsDownPicture(button));
        // Released away from the button: the up picture, and no Action.
        release(button, QPoint(-3, -3));
        EXPECT_TRUE(stylestest::showsUpPicture(button));
        ++pressed;
    }
    EXPECT_GT(pressed, 0);
    // Windows without an observable Action end here, before actionDone could be called.
    if (c.actionButton == nullptr) return;

    for (const Button& b : c.buttons) {
        // The std::string makes this a comparison of the text rather than of two pointers.
        if (std::string(b.name) != c.actionButton) continue;
        CanvasButtonClass& button = b.control();
        // The click on white comes first, because actionDone reads a lasting state. Once the drawn
        // part has been clicked, it could no longer show that white was refused.
        press(button, stylestest::whitePoint(button));
        release(button, stylestest::whitePoint(button));
        EXPECT_FALSE(c.actionDone()) << "a click on white reaches no Action";
        const QPoint drawn = *stylestest::drawnPoint(button);
        press(button, drawn);
        release(button, drawn);
        EXPECT_TRUE(c.actionDone()) << b.name << " reached its Action";
    }
}

// Each name must match a row of windowCases(), and a new row is tested only once its name is added
// here too. The last argument uses the name as the test suffix, which works because these names
// contain only letters.
INSTANTIATE_TEST_SUITE_P(Windows, StyledWindowTest,
                         ::testing::Values("MainWindow", "FloaterWindow", "GroupAdminDialog",
                                           "MasterPasswordDialog", "AddServiceDialog",
                                           "MasterRecoveryEntryDialog", "ImportExportDialog",
                                           "ImportCXDataDialog", "AutoDistributionDialog",
                                           "OnlineSyncDialog", "CopyPrefsDialog"),
                         [](const auto& info) { return info.param; });

}  // namespace
