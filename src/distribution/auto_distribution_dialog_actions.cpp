// The job list's actions: add, remove, run the selected entry at once, follow
// the selection, store a category click, and the three ways out (Save,
// Cancel, the close button) with their common reset.
#include <utility>

#include "distribution/auto_distribution_dialog.h"
#include "distribution/distribution_state.h"
#include "distribution/job_runner.h"
#include "distribution/job_table.h"
#include "distribution/scheduler.h"
#include "framework/text.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/jobs_file.h"
#include "store/session_state.h"
#include "util/error_box.h"

namespace {

// The main window when it exists: the close button also runs while the
// program quits, when no main window may be made any more.
MainWindow* existingMainWindow() {
    for (fw::ui::Window* window : fw::ui::allWindows())
        if (auto* main = dynamic_cast<MainWindow*>(window)) return main;
    return nullptr;
}

}  // namespace

void AutoDistributionDialog::AddExporterButton_Action() {
    // Those who import the file need its password: the user's master
    // password is never handed out unless typed here.
    appendEntry(getUniqueName("Untitled"), "Export", "OnEveryChange", "", "", "");
    for (int row = 0; row < CategoryListBox.ListCount(); ++row)
        CategoryListBox.setCellCheck(row, 0,
                                     !fw::equalsCI(CategoryListBox.List(row), "CXDistribution"));
    AIEDImportExportCategories.back() = getCategoriesList();
    LoadingControls = true;
    SrcDstFilePathRadioButton.setValue(true);
    LoadingControls = false;
    setExportMode(true);
    ImporterExporterListBox.AddRow("");
    const int last = static_cast<int>(AIEDImportExportName.size()) - 1;
    setListboxDescription(last);
    ImporterExporterListBox.setListIndex(last);
}

void AutoDistributionDialog::AddImporterButton_Action() {
    // The password field and its eye show what a job keeps: a new importer
    // keeps no copy of the master password in force, which is never shown.
    appendEntry(getUniqueName("Untitled"), "Import", "Every 60", "", "", "");
    setExportMode(false);
    ImporterExporterListBox.AddRow("");
    const int last = static_cast<int>(AIEDImportExportName.size()) - 1;
    setListboxDescription(last);
    ImporterExporterListBox.setListIndex(last);
}

void AutoDistributionDialog::RemoveButton_Action() {
    const int entry = selectedEntry();
    if (entry < 0) return;
    // The name shown goes with its entry, unchecked.
    namedEntry_ = -1;
    for (auto* column :
         {&AIEDImportExportName, &AIEDImportExportType, &AIEDImportExportEvery,
          &AIEDImportExportPassword, &AIEDImportExportFilePathURL, &AIEDImportExportCategories})
        column->erase(column->begin() + entry);
    // No other row takes the selection, nor is shown in the editor on the
    // way (the list would select a neighbour as the row goes).
    LoadingControls = true;
    ImporterExporterListBox.RemoveRow(entry);
    ImporterExporterListBox.setListIndex(-1);
    LoadingControls = false;
    // The editor follows the empty selection once, whether or not the list
    // reported a change.
    ImporterExporterListBox_Change();
}

void AutoDistributionDialog::ImporterExporterListBox_Change() {
    if (LoadingControls) return;
    // The name typed belongs to the entry shown before.
    commitName();
    const int row = ImporterExporterListBox.ListIndex();
    LoadingControls = true;
    loadControlsFromData(row);
    LoadingControls = false;
    enableControls(row >= 0);
}

void AutoDistributionDialog::UpdateTimer_Action() {
    const int entry = selectedEntry();
    if (entry < 0) return;
    AIEDImportExportCategories[entry] = getCategoriesList();
    setListboxDescription(entry);
}

void AutoDistributionDialog::ImportExportButton_Action() {
    const int row = ImporterExporterListBox.ListIndex();
    if (row < 0) return;
    StatusText.setText("");
    Distribution::runDistributionJobs(row, false, false);
}

void AutoDistributionDialog::closingReset() {
    // Whatever it says has been seen: the next opening shows only what runs
    // report while the window is hidden.
    StatusText.setText("");
    shownNameRefusal_.clear();
    nameRefusedOnWayToSave_ = false;
    Distribution::ImportedTimestampList.clear();
    Distribution::ExportedSinceChangeList.clear();
    MainWindow* main = existingMainWindow();
    // A CX Server request keeps its time-out and the pending mark: its reply
    // or time-out still comes and ends it. Only the web request dropped here
    // would otherwise hold the queue for good.
    const bool cxServerRequestOpen = main && main->CXServerSocket.isBusy();
    if (!cxServerRequestOpen) {
        if (main) main->ImportTimeoutTimer.setMode(fw::Timer::Mode::Off);
        Distribution::RequestPending = false;
    }
    if (main) main->ImportHTTPSocket.Close();
    Login::DialogOpen = false;
    if (main) Distribution::alignSchedulerCounters();
}

void AutoDistributionDialog::SaveButton_Action() {
    // A refused name is never saved, nor does the window close on it: the
    // field shows the stored name again and the status says why.
    const bool refusedOnTheWay = std::exchange(nameRefusedOnWayToSave_, false);
    if (!commitName() || refusedOnTheWay) return;
    // A file exported under no password opens for anyone who finds it, and
    // an importer without one opens no file. The engine's own jobs keep the
    // passwords it gave them.
    for (size_t i = 0; i < AIEDImportExportName.size(); ++i) {
        const std::string& name = AIEDImportExportName[i];
        if (!AIEDImportExportPassword[i].empty() || !Distribution::engineJobPrefix(name).empty())
            continue;
        if (fw::equalsCI(AIEDImportExportType[i], "Export")) {
            CommonModule::showMessage("Error: Exporter '" + name +
                                      "' has no password. Enter the password that those who "
                                      "import its file will use.");
            return;
        }
        if (fw::equalsCI(AIEDImportExportType[i], "Import")) {
            CommonModule::showMessage("Error: Importer '" + name +
                                      "' has no password. Enter the password its file was "
                                      "exported under.");
            return;
        }
    }
    copyImportExportDataFromDialog();
    CommonModule::saveImportExportPrefs();
    closingReset();
    Hide();
}

void AutoDistributionDialog::MyCancelButton_Action() {
    closingReset();
    Hide();
}

void AutoDistributionDialog::Event_Close() {
    closingReset();
}
