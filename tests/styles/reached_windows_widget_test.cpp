// The windows that the button-style routine is the first to reach: each is
// made hidden by its accessor with its designed controls, and the group
// management window runs its open steps.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "cxserver/group_admin_dialog.h"
#include "misc/import_cx_data_dialog.h"
#include "styles/style_fixture.h"
#include "support/design_facts.h"
#include "transfer/import_export_dialog.h"

namespace {

// An empty text, the default, means that the control's text is not compared. The control is held
// by reference, so a table must not outlive the window whose controls it lists.
struct Place {
    const char* name;
    const fw::ui::Control& control;
    int left, top, width, height;
    std::string text = "";
};

// Uses EXPECT checks, so one wrong edge does not hide the others, and the trace adds the control's
// name to each failure.
void expectPlaces(const std::vector<Place>& places) {
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control.Left(), p.left);
        EXPECT_EQ(p.control.Top(), p.top);
        EXPECT_EQ(p.control.Width(), p.width);
        EXPECT_EQ(p.control.Height(), p.height);
        // A row that gives "" and a row that gives no text are treated alike: GroupSearchTextField
        // and MasterPasswordField have only their place checked.
        if (!p.text.empty()) {
            EXPECT_EQ(testsupport::shownText(p.control), p.text);
        }
    }
}

using ReachedWindowsTest = stylestest::StyleTest;

// windowExists looks through the windows already there and makes none, so it can tell whether the
// style run itself made them.
TEST_F(ReachedWindowsTest, TheStyleRunMakesThemHiddenAndTheTestsEndThem) {
    Module1::applyButtonStyle();
    for (const char* name : {"GroupAdminDialog", "ImportExportDialog", "ImportCXDataDialog"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(stylestest::windowExists(name));
    }
    // These accessors make a window that is missing, so they can come only after the existence
    // checks above.
    EXPECT_FALSE(GroupAdminDialog_ImplicitInstance().Visible());
    EXPECT_FALSE(ImportExportDialog_ImplicitInstance().Visible());
    EXPECT_FALSE(ImportCXDataDialog_ImplicitInstance().Visible());
    // From here on the windows are looked up by class name alone; an accessor would make a new one
    // and hide the result of the destruction.
    fw::ui::destroyImplicitInstances();
    EXPECT_FALSE(stylestest::windowExists("GroupAdminDialog"));
    EXPECT_FALSE(stylestest::windowExists("ImportExportDialog"));
    EXPECT_FALSE(stylestest::windowExists("ImportCXDataDialog"));
}

// The accessor alone makes the window here, without a style run, so the sample rows and names come
// from the window's own opening.
TEST_F(ReachedWindowsTest, GroupManagementHoldsItsSampleContent) {
    GroupAdminDialog& w = GroupAdminDialog_ImplicitInstance();
    EXPECT_EQ(w.Title(), "Group Management");
    EXPECT_EQ(w.Width(), 812);
    EXPECT_EQ(w.Height(), 648);
    EXPECT_EQ(w.GroupsStyleGrid.CellText(1, 1), "admin-cep");
    EXPECT_EQ(w.GroupsStyleGrid.CellTopIndent(1, 1), 3);
    EXPECT_EQ(w.GroupsStyleGrid.CellLeftIndent(1, 1), 10);
    EXPECT_EQ(w.GroupsStyleGrid.ColumnWidth(1), 300);
    EXPECT_EQ(w.UsersStyleGrid.ColumnWidth(1), 300);
    EXPECT_FALSE(w.UsersStyleGrid.CellText(1, 1).empty());
    // GroupName and UserDept are checked here as values and again below as the texts of their
    // labels, so a label that does not follow its value fails.
    EXPECT_EQ(w.GroupName, "admin-ces");
    EXPECT_EQ(w.UserDept, "Main Office");
    EXPECT_EQ(w.UserType, GroupAdminDialog::ViewGroups);
    // The user buttons repeat the group buttons 320 pixels to the right at the same height: 44, 92
    // and 238 become 364, 412 and 558.
    expectPlaces({{"GroupNameLabel", w.GroupNameLabel, 102, 465, 220, 20, "admin-ces"},
                  {"UserDeptLabel", w.UserDeptLabel, 433, 495, 300, 20, "Main Office"},
                  {"GroupHeadingLabel", w.GroupHeadingLabel, 39, 20, 208, 20, "Groups"},
                  {"ComputerIDLabel", w.ComputerIDLabel, 433, 583, 274, 20, "ED67D89"},
                  {"AddGroupButton", w.AddGroupButton, 44, 404, 32, 32},
                  {"EditGroupButton", w.EditGroupButton, 92, 404, 32, 32},
                  {"RemoveGroupButton", w.RemoveGroupButton, 238, 404, 32, 32},
                  {"AddUserButton", w.AddUserButton, 364, 404, 32, 32},
                  {"EditUserButton", w.EditUserButton, 412, 404, 32, 32},
                  {"RemoveUserButton", w.RemoveUserButton, 558, 404, 32, 32},
                  {"GroupSearchTextField", w.GroupSearchTextField, 218, 19, 80, 22, ""}});
}

TEST_F(ReachedWindowsTest, ImportExportWindowStandsAsDesigned) {
    ImportExportDialog& w = ImportExportDialog_ImplicitInstance();
    EXPECT_EQ(w.Title(), "Export");
    EXPECT_TRUE(testsupport::hasFixedSize(w, 470, 363));
    EXPECT_EQ(w.ServiceDataFieldsListBox.ListCount(), 8);
    EXPECT_EQ(w.ServiceDataFieldsListBox.List(7), "Notes");
    EXPECT_FALSE(w.CategoryListBox.Visible());
    EXPECT_EQ(w.SeparatorPopupMenu.ListCount(), 4);
    EXPECT_EQ(w.SeparatorPopupMenu.Text(), ";");
    EXPECT_EQ(w.DisplayPasswordTimer.period(), 15000);
    expectPlaces({{"ImportExportButton", w.ImportExportButton, 251, 319, 80, 25, "Export"},
                  {"CancelButton", w.CancelButton, 370, 320, 80, 25, "Cancel"},
                  {"FormatMenu", w.FormatMenu, 22, 36, 250, 20},
                  {"StaticText1", w.StaticText1, 22, 14, 100, 20, "File Format:"},
                  {"MasterPasswordTitleText", w.MasterPasswordTitleText, 22, 300, 200, 20,
                   "Master Password To Include:"},
                  {"UnmaskButton", w.UnmaskButton, 198, 319, 26, 26},
                  {"SeparatorTitleText", w.SeparatorTitleText, 284, 14, 100, 20, "Separator:"}});
    // Compares addresses, so it must be this very button and not another with the same caption.
    EXPECT_EQ(w.defaultButton(), &w.ImportExportButton);
    EXPECT_EQ(w.cancelButton(), nullptr) << "Escape presses nothing";
}

TEST_F(ReachedWindowsTest, ImportDataPasswordWindowStandsAsDesigned) {
    ImportCXDataDialog& w = ImportCXDataDialog_ImplicitInstance();
    EXPECT_EQ(w.Title(), "Import CX Data");
    EXPECT_EQ(w.Width(), 298);
    EXPECT_EQ(w.Height(), 127);
    expectPlaces(
        {{"ImportButton", w.ImportButton, 20, 86, 80, 25, "Import"},
         {"CancelButton", w.CancelButton, 197, 87, 80, 25, "Cancel"},
         // 30 wider than designed, so that Linux's fonts fit.
         {"ServiceTitleText", w.ServiceTitleText, 20, 15, 200, 20, "Master Password Of File:"},
         {"MasterPasswordField", w.MasterPasswordField, 20, 35, 170, 22, ""},
         {"UnmaskButton", w.UnmaskButton, 196, 33, 26, 26}});
    // The echo mode is read from the Qt line edit under the control, so this checks that typed
    // characters are really masked.
    EXPECT_EQ(w.MasterPasswordField.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.defaultButton(), &w.ImportButton);
    // The window has a button named CancelButton, yet it is not registered as the cancel button,
    // so null is expected.
    EXPECT_EQ(w.cancelButton(), nullptr);
    EXPECT_EQ(w.DisplayPasswordTimer.mode(), fw::Timer::Mode::Off);
}

}  // namespace
