// The auto-distribution window as designed: hidden at 610 x 605, Save as the
// default button and no Cancel button, the exporter texts, the category list
// and the six CX Server controls hidden, the field limits, both timers off,
// and a new instance's working copy and counters empty.
#include "distribution/auto_distribution_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>

#include "framework/text.h"
#include "support/design_facts.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

using testsupport::shownText;
using AutoDistributionDialogTest = testsupport::WidgetTest;

// The window is never shown here, so each expectation reads the state that construction alone
// leaves behind.
TEST_F(AutoDistributionDialogTest, WindowIsMadeHiddenAndEndsWhenClosed) {
    AutoDistributionDialog& window = AutoDistributionDialog_ImplicitInstance();
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(window.Title(), "Auto-Distribution");
    EXPECT_TRUE(testsupport::hasFixedSize(window, 610, 605));
    EXPECT_TRUE(testsupport::hasTitleButton(window, Qt::WindowCloseButtonHint));
    EXPECT_FALSE(testsupport::hasTitleButton(window, Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(testsupport::hasTitleButton(window, Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window.keptOnClose());
    EXPECT_TRUE(window.SaveButton.Default());
    // The window does hold a button captioned "Cancel", MyCancelButton, but it is not registered
    // as the window's cancel button, so the null pointer does not contradict the table in the next
    // test.
    EXPECT_EQ(window.cancelButton(), nullptr) << "Escape presses no button";
}

TEST_F(AutoDistributionDialogTest, ControlsHaveTheirDesignTextsAndVisibility) {
    AutoDistributionDialog& window = AutoDistributionDialog_ImplicitInstance();
    // The rows refer to the controls through their base class, so that buttons, fields, lists and
    // labels fit one table. The window itself stays hidden while most rows expect true: Visible()
    // on a control therefore reports the control's own setting, where QWidget::isVisible() would
    // be false under a hidden parent.
    const struct {
        const fw::ui::Control& control;
        const char* text;
        bool visible;
    } cases[] = {
        {window.ImportExportButton, "Export Now", true},
        {window.MyCancelButton, "Cancel", true},
        {window.ListboxTitleText, "Importers / Exporters:", true},
        {window.ExportCategoriesTitleText, "Categories To Export:", true},
        {window.CategoryListBox, "", false},
        {window.MasterPasswordField, "", true},
        {window.MasterPasswordTitleText, "Password To Use:", true},
        {window.SetAllButton, "Set All", true},
        {window.ClearAllButton, "Clear All", true},
        {window.UnmaskButton, "", true},
        {window.ImporterExporterListBox, "", true},
        {window.PeriodTitleGroupBox, "Export", true},
        {window.EveryChangeRadioButton, "On Every Change", true},
        {window.ManuallyRadioButton, "Manually", true},
        {window.EveryMinutesRadioButton, "Every", true},
        {window.ImportExportPeriodField, "30", true},
        {window.StaticText6, "Minutes", true},
        {window.NameField, "", true},
        {window.NameTitleText, "Name Of Exporter:", true},
        {window.AddExporterButton, "Add Exporter", true},
        {window.RemoveButton, "Remove", true},
        {window.SaveButton, "Save", true},
        {window.AddImporterButton, "Add Importer", true},
        {window.SrcDstGroupBox, "Destination", true},
        {window.SrcDstURLRadioButton, "URL:", true},
        {window.ImportURLField, "", true},
        {window.ImportExportFilePathField, "", true},
        {window.ExportPathSelectButton, "...", true},
        {window.SrcDstFilePathRadioButton, "File Path:", true},
        {window.HTTPTitleText, "http://", true},
        {window.SrcDstCXServerRadioButton, "CX Server", false},
        {window.EnableAutoDistributionCheckBox, "Enable Auto-Distribution", true},
        {window.StatusText, "Label:", true},
        {window.TestCXServerConnectionButton, "Test", false},
        {window.CXServerURLField, "", false},
        {window.CXServerURLTitleText, "CX Server URL:", false},
        {window.CXServerPortField, "8080", false},
        {window.CXServerPortTitleText, "Port:", false},
        {window.AutoDistPasswordPopupMenu, "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownText(c.control), c.text);
        // The design text names the failing row, since the loop gives no index. Rows whose text is
        // empty have to be told apart by their other expectations.
        EXPECT_EQ(c.control.Visible(), c.visible) << c.text;
        EXPECT_TRUE(c.control.Enabled()) << c.text;
    }
    // The help text is compared outside the table because its paragraphs are joined with fw::CR at
    // run time, which does not fit the table's const char* column.
    EXPECT_EQ(window.HelpText.Text(),
              "Select the categories and master password you want included in the exported "
              "file." +
                  fw::CR + fw::CR +
                  "This allows you to securely create a password collection containing selected "
                  "categories for subsequent distribution to other users (eg. via email, or "
                  "download)." +
                  fw::CR);
}

// Several checks go through lineEdit(), tree() and widget() to the Qt widgets underneath, so they
// prove what the user meets and not just what the wrapper remembers.
TEST_F(AutoDistributionDialogTest, FieldsListsAndTimersAsTheEditorUsesThem) {
    AutoDistributionDialog& window = AutoDistributionDialog_ImplicitInstance();
    EXPECT_EQ(window.MasterPasswordField.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window.MasterPasswordField.LimitText(), 100);
    EXPECT_EQ(window.NameField.LimitText(), 100);
    // Six characters allow at most 999999 minutes. The lower bound is no matter of length; it is
    // applied when the period is stored.
    EXPECT_EQ(window.ImportExportPeriodField.LimitText(), 6);
    EXPECT_EQ(window.ImportURLField.LimitText(), 1000);
    EXPECT_EQ(window.ImportExportFilePathField.LimitText(), 1000);
    // A read-only QLineEdit refuses typing and pasting but still takes setText(), so a path can
    // reach this field through code only.
    EXPECT_TRUE(window.ImportExportFilePathField.lineEdit()->isReadOnly());

    EXPECT_EQ(window.ImporterExporterListBox.ColumnCount(), 2);
    EXPECT_EQ(window.ImporterExporterListBox.tree()->columnWidth(0), 200);
    EXPECT_EQ(window.CategoryListBox.ColumnCount(), 1);
    EXPECT_EQ(window.AutoDistPasswordPopupMenu.ListCount(), 0);
    // With Qt::NoFocus, a click on the picture leaves the keyboard focus where it was, so a user
    // can unmask the password in the middle of typing it.
    EXPECT_EQ(window.UnmaskButton.widget()->focusPolicy(), Qt::NoFocus);

    // Construction switches no radio button on. The schedule is chosen once there is an entry to
    // edit: a new exporter gets On Every Change and a new importer gets Every.
    for (const fw::ui::RadioButton* radio :
         {&window.EveryChangeRadioButton, &window.ManuallyRadioButton,
          &window.EveryMinutesRadioButton, &window.SrcDstURLRadioButton,
          &window.SrcDstFilePathRadioButton, &window.SrcDstCXServerRadioButton}) {
        EXPECT_FALSE(radio->Value()) << radio->Caption();
    }
    EXPECT_FALSE(window.EnableAutoDistributionCheckBox.Value());

    // Both timers carry their periods while they are off. The 15000 ms are the fifteen seconds a
    // password stays unmasked, and the 10 ms are the short wait between a click on a category box
    // and the storing of the ticks.
    EXPECT_EQ(window.DisplayPasswordTimer.mode(), fw::Timer::Mode::Off);
    EXPECT_EQ(window.DisplayPasswordTimer.period(), 15000);
    EXPECT_EQ(window.UpdateTimer.mode(), fw::Timer::Mode::Off);
    EXPECT_EQ(window.UpdateTimer.period(), 10);
}

// Qt treats auto-exclusive radio buttons with the same parent as one group, so a change of parent
// could merge schedule and location. The location is clicked first, which gives both later
// schedule clicks the chance to clear it wrongly; only Manually may go off.
TEST_F(AutoDistributionDialogTest, ScheduleAndLocationButtonsAreTwoGroups) {
    AutoDistributionDialog& window = AutoDistributionDialog_ImplicitInstance();
    window.Show();
    testsupport::click(window.SrcDstFilePathRadioButton);
    testsupport::click(window.ManuallyRadioButton);
    testsupport::click(window.EveryChangeRadioButton);
    EXPECT_FALSE(window.ManuallyRadioButton.Value());
    EXPECT_TRUE(window.SrcDstFilePathRadioButton.Value());
}

TEST_F(AutoDistributionDialogTest, NewInstanceHasAnEmptyWorkingCopy) {
    AutoDistributionDialog& window = AutoDistributionDialog_ImplicitInstance();
    EXPECT_FALSE(window.ExportMode);
    EXPECT_FALSE(window.LoadingControls);
    EXPECT_FALSE(window.isMouseHitAutoDistPopup);
    EXPECT_EQ(window.RecordsCheckedCount, 0);
    EXPECT_EQ(window.NewCount, 0);
    EXPECT_EQ(window.UpdatedCount, 0);
    // These arrays run in parallel: one index stands for the same entry in each of them and for
    // its row in the list. They therefore have to start empty together, or the first entry added
    // would be spread over different indices.
    EXPECT_TRUE(window.AIEDImportExportName.empty());
    EXPECT_TRUE(window.AIEDImportExportType.empty());
    EXPECT_TRUE(window.AIEDImportExportEvery.empty());
    EXPECT_TRUE(window.AIEDImportExportPassword.empty());
    EXPECT_TRUE(window.AIEDImportExportFilePathURL.empty());
    EXPECT_TRUE(window.AIEDImportExportCategories.empty());
}

}  // namespace
