// The main window's Sync menu: Auto-Distribution opens the job editor.
#include "distribution/auto_distribution_dialog.h"
#include "distribution/distribution_state.h"
#include "distribution/pseudo_jobs.h"
#include "framework/text.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/store_state.h"

namespace {

constexpr int kDialogOffset = 20;

}  // namespace

bool MainWindow::_SyncAutoDistribution_Action() {
    Distribution::removeOnlineSyncJobs();

    AutoDistributionDialog& window = AutoDistributionDialog_ImplicitInstance();
    window.setExportMode(true);
    window.copyImportExportDataToDialog();
    window.rebuildAutoExporterListbox();
    window.enableControls(false);
    window.buildCategoryList();
    window.setExportMode(false);

    window.NameField.setText("");
    window.MasterPasswordField.setText("");
    window.ImportURLField.setText("");
    window.ImportExportFilePathField.setText("");
    window.ImportExportPeriodField.setText("60");
    window.EveryChangeRadioButton.setValue(true);
    window.SrcDstFilePathRadioButton.setValue(true);

    window.AutoDistPasswordPopupMenu.DeleteAllRows();
    for (size_t i = 0; i < Store::serviceNames.size(); ++i) {
        if (fw::equalsCI(Store::serviceCategories.at(i), "CXDistribution") &&
            fw::val(Store::serviceUpdateTimes.at(i)) > 0)
            window.AutoDistPasswordPopupMenu.AddRow(Store::serviceNames[i]);
    }

    window.setLeft(Left() + kDialogOffset);
    window.setTop(Top() + kDialogOffset);

    // No queued job runs while the window is up; its Save, Cancel or close
    // starts the scheduler again. A queued request still open loses its
    // queue entry here, so its reply must not take the head of a later
    // queue.
    QuarterMinuteTimer.setMode(fw::Timer::Mode::Off);
    Distribution::ImportExportQueue.clear();
    Distribution::CurrentJobScheduled = false;
    Distribution::MinuteCounter = 0;
    Distribution::QuarterMinuteCounter = 0;
    Login::isLoginPending = true;
    Login::DialogOpen = true;
    // A run that failed while the window was hidden is told now; anything
    // else is old news.
    if (!fw::startsWithCI(window.StatusText.Text(), "Error:")) window.StatusText.setText("");
    window.ShowModal();
    return false;
}
