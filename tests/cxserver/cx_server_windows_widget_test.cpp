// The CX Server client's other windows: the monitor, the group management
// window with its user and group information windows, and a start-up that
// shows none of them.
#include <QApplication>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "app/program_run_fixture.h"
#include "crypto/salted_digest.h"
#include "cxserver/cx_server_dialog.h"
#include "cxserver/cx_server_monitor_dialog.h"
#include "cxserver/group_admin_dialog.h"
#include "cxserver/group_info_dialog.h"
#include "cxserver/user_info_dialog.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/main_window.h"
#include "platform/system_identity.h"
#include "support/picture_buttons.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

using testsupport::click;
using testsupport::clickPicture;
using testsupport::replaceText;

using CXWindowsTest = testsupport::WidgetTest;

// Counts shown windows only. A window that an accessor has made but nobody has shown counts as 0,
// and top-level widgets that are not the framework's windows fail the cast and are passed over.
int windowsNamed(const std::string& className) {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<fw::ui::Window*>(widget);
            window != nullptr && window->className() == className && !window->isHidden())
            ++count;
    return count;
}

TEST_F(CXWindowsTest, TheMonitorKeepsLinesOnlyWhileItIsShown) {
    CXServerMonitorDialog& monitor = CXServerMonitorDialog_ImplicitInstance();
    EXPECT_FALSE(monitor.Visible());
    monitor.WriteMessage("dropped");
    monitor.Show();
    EXPECT_EQ(monitor.MsgField.Text(), "");
    monitor.WriteMessage("one");
    monitor.WriteMessage("");
    monitor.WriteMessage("two\rthree");
    // Each message is followed by a return, so the empty one leaves a blank line and the return
    // inside the last message stays as it is. "dropped" is missing because it came before the
    // window was shown.
    EXPECT_EQ(monitor.MsgField.Text(), "one\r\rtwo\rthree\r");
    ASSERT_TRUE(click(monitor.ClearMonButton));
    EXPECT_EQ(monitor.MsgField.Text(), "");
    monitor.WriteMessage("after");
    EXPECT_EQ(monitor.MsgField.Text(), "after\r");
    // Only the height follows the user.
    monitor.resize(900, 600);
    EXPECT_EQ(monitor.Width(), 600);
    // The window is laid out for a height of 400, with a field 300 high and the button at 355.
    // Both take up the whole difference: at 600 the field would be 500 high and the button at 555.
    // The actual height is used, so the check holds even if the window ends up at another one.
    EXPECT_EQ(monitor.MsgField.Height(), 300 + monitor.Height() - 400);
    EXPECT_EQ(monitor.ClearMonButton.Top(), 355 + monitor.Height() - 400);
    ASSERT_TRUE(click(monitor.DoneButton));
    EXPECT_EQ(windowsNamed("CXServerMonitorDialog"), 0);
}

TEST_F(CXWindowsTest, EachUserTypeShowsItsPanels) {
    testsupport::dressPictureButtons();
    GroupAdminDialog& admin = GroupAdminDialog_ImplicitInstance();
    EXPECT_FALSE(admin.Visible()) << "the accessor never shows it";
    EXPECT_EQ(admin.GroupsStyleGrid.CellText(1, 1), "admin-cep");
    EXPECT_EQ(admin.GroupsStyleGrid.CellTopIndent(1, 1), 3);
    EXPECT_EQ(admin.GroupsStyleGrid.CellLeftIndent(1, 1), 10);
    EXPECT_EQ(admin.GroupsStyleGrid.ColumnWidth(1), 300);
    EXPECT_EQ(admin.GroupNameLabel.Text(), "admin-ces");

    const std::vector<fw::ui::Control*> userButtons = {&admin.AddUserButton, &admin.EditUserButton,
                                                       &admin.RemoveUserButton};
    const std::vector<fw::ui::Control*> groupButtons = {
        &admin.EditGroupButton, &admin.AddGroupButton, &admin.RemoveGroupButton};
    const std::vector<fw::ui::Control*> usersPanel = {
        &admin.UserHeadingLabel,    &admin.UsersStyleGrid,     &admin.UserNameTitleLabel,
        &admin.UserNameLabel,       &admin.UserDeptTitleLabel, &admin.UserDeptLabel,
        &admin.UserEmailTitleLabel, &admin.UserEmailLabel};
    const std::vector<fw::ui::Control*> always = {
        &admin.GroupHeadingLabel,   &admin.GroupsStyleGrid, &admin.GroupSearchTextField,
        &admin.UserSearchTextField, &admin.GroupNameLabel,  &admin.GroupAdminEmail1Label,
        &admin.LoginLabel,          &admin.ComputerIDLabel, &admin.IPAddressLabel};
    // The cases run in this order on one window. Type 5 can be told from 2 only by what was shown
    // before it, and the closing 0 shows that buttons and panel are hidden again after having been
    // visible.
    struct Case {
        int type;
        bool users, groups, panel;
    };
    // 5 changes no control: it keeps what 2 showed.
    for (const Case c :
         {Case{0, false, false, false}, Case{1, false, true, true}, Case{2, true, true, true},
          Case{5, true, true, true}, Case{0, false, false, false}}) {
        admin.displayUserWindow(c.type);
        EXPECT_TRUE(admin.Visible());
        // The type is recorded even when, as for 5, it changes no control.
        EXPECT_EQ(admin.UserType, c.type);
        for (fw::ui::Control* control : userButtons)
            EXPECT_EQ(control->Visible(), c.users) << c.type;
        for (fw::ui::Control* control : groupButtons)
            EXPECT_EQ(control->Visible(), c.groups) << c.type;
        for (fw::ui::Control* control : usersPanel)
            EXPECT_EQ(control->Visible(), c.panel) << c.type;
        for (fw::ui::Control* control : always)
            EXPECT_TRUE(control->Visible()) << c.type;
    }
}

TEST_F(CXWindowsTest, AddAndEditOpenOneInformationWindowOfEachKind) {
    testsupport::dressPictureButtons();
    GroupAdminDialog& admin = GroupAdminDialog_ImplicitInstance();
    // This type shows the user buttons and the group buttons alike, so both kinds can be pressed
    // below.
    admin.displayUserWindow(GroupAdminDialog::ManageAll);
    ASSERT_TRUE(clickPicture(admin.AddGroupButton));
    EXPECT_TRUE(GroupInfoDialog_ImplicitInstance().Visible());
    // Edit and Add share one window: three presses leave a single one open, not one for each
    // press.
    ASSERT_TRUE(clickPicture(admin.EditGroupButton));
    ASSERT_TRUE(clickPicture(admin.AddGroupButton));
    EXPECT_EQ(windowsNamed("GroupInfoDialog"), 1);
    GroupInfoDialog& group = GroupInfoDialog_ImplicitInstance();
    EXPECT_EQ(group.GroupNameTitleLabel.Text(), "Name:");
    EXPECT_EQ(group.GroupNameLabel.Text(), "admin-ces");
    EXPECT_EQ(group.GroupAdminsTitleLabel.Text(), "Admins:");
    EXPECT_EQ(group.Width(), 600);
    EXPECT_EQ(group.Height(), 400);

    EXPECT_EQ(windowsNamed("UserInfoDialog"), 0);
    ASSERT_TRUE(clickPicture(admin.AddUserButton));
    ASSERT_TRUE(clickPicture(admin.EditUserButton));
    EXPECT_EQ(windowsNamed("UserInfoDialog"), 1);
    EXPECT_TRUE(UserInfoDialog_ImplicitInstance().Visible());

    // The Remove buttons take the press and open nothing.
    ASSERT_TRUE(clickPicture(admin.RemoveUserButton));
    ASSERT_TRUE(clickPicture(admin.RemoveGroupButton));
    EXPECT_EQ(windowsNamed("UserInfoDialog"), 1);
    EXPECT_EQ(windowsNamed("GroupInfoDialog"), 1);
}

TEST_F(CXWindowsTest, TheUserWindowShowsThisMachineAndKeepsWhatWasTyped) {
    UserInfoDialog& user = UserInfoDialog_ImplicitInstance();
    EXPECT_FALSE(user.Visible());
    const std::string digest = CommonModule::saltedMD5Hex(platform::machineID());
    // The shown ID is the first four and the last four of the digest's 32 hexadecimal digits,
    // positions 0 to 3 and 28 to 31, eight characters in all.
    EXPECT_EQ(user.ComputerIDLabel.Text(), digest.substr(0, 4) + digest.substr(28, 4));
    EXPECT_EQ(user.LoginLabel.Text(), platform::loginName());
    EXPECT_EQ(user.IPAddressLabel.Text(), platform::localAddressTowards(""));
    EXPECT_EQ(user.DeptTextField.Text(), "Finance/Receivables");
    EXPECT_FALSE(user.UserNameTextField.Text().empty());

    user.Show();
    ASSERT_TRUE(replaceText(user.UserNameTextField, "Ida Marsh"));
    // Save hides the window without destroying it, so the typed name is still there when it is
    // shown again.
    ASSERT_TRUE(click(user.SavePushButton));
    EXPECT_FALSE(user.Visible());
    user.Show();
    EXPECT_EQ(user.UserNameTextField.Text(), "Ida Marsh");
    ASSERT_TRUE(replaceText(user.UserNameTextField, "Someone"));
    ASSERT_TRUE(click(user.CancelPushButton));
    EXPECT_FALSE(user.Visible());
    // Cancel does not put the old name back: it hides the window just as Save does, and the typed
    // text stays.
    EXPECT_EQ(UserInfoDialog_ImplicitInstance().UserNameTextField.Text(), "Someone");

    // Closed, it comes back with its sample values.
    user.Show();
    user.Close();
    // Close, unlike the two buttons, gives up the window's state, so the next access does not
    // bring the typed name back.
    EXPECT_NE(UserInfoDialog_ImplicitInstance().UserNameTextField.Text(), "Someone");
}

// Uses the fixture that launches the whole program, because the test is about what a start-up
// leaves alone.
class CXStartupTest : public testsupport::ProgramRunTest {};

TEST_F(CXStartupTest, StartUpShowsNoneOfTheCXServerWindowsNorPreparesTheSocket) {
    // The handler has to be registered before launch(), since the modal window comes up during the
    // launch and needs someone to fill it in and save, or the start-up could not go on.
    dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& w) {
        testsupport::replaceText(w.MasterPasswordField, "Correct horse 9");
        testsupport::click(w.SaveButton);
    });
    launch();
    for (const char* name : {"CXServerDialog", "CXServerMonitorDialog", "GroupAdminDialog",
                             "UserInfoDialog", "GroupInfoDialog"})
        EXPECT_EQ(windowsNamed(name), 0) << name;
    // A handler bound to the socket's event would mean that the CX Server socket had been set up,
    // which is left until a command needs it.
    EXPECT_FALSE(MainWindow_ImplicitInstance().CXServerSocket.PageReceived.isBound());
    EXPECT_EQ(Menu_ImplicitInstance().findMenu("CXServerMenu"), nullptr);
}

}  // namespace
