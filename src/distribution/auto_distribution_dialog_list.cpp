// The working copy of the job table and its views: the copies in and out,
// the entry list's rows, the editor filled from one entry, the category
// ticks, the exporter and importer forms and the run button's enabling.
#include <QPalette>

#include "distribution/auto_distribution_dialog.h"
#include "distribution/job_table.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "framework/ui/unmask_toggle.h"
#include "store/distribution_job_table.h"
#include "store/store_state.h"
#include "util/error_box.h"
#include "util/guard.h"

namespace {

// Keeps a working copy of the job table as six parallel lists, in which one index stands for one
// job and also for its row in the entry list. The copy is taken from the Distribution table,
// edited here and written back whole. Selecting an entry fills the editor from the lists, while
// changed ticks go back into the selected entry and its row is then rewritten. The run button
// follows from the selection and the entry's completeness, so it is worked out again after each
// such step. LoadingControls is raised while code rather than the user changes the controls.
const QColor kHelpTextColor(0, 0, 0);
const QColor kHelpTextDisabledColor(170, 0, 0);

// Whole names only: "Work" does not tick "Wor" or "Workshop".
bool holdsCategory(const std::string& categories, const std::string& name) {
    return fw::findCI(fw::TAB + categories + fw::TAB, fw::TAB + name + fw::TAB) !=
           std::string::npos;
}

// Empty text is answered apart, so an exporter without categories shows "(0)"; two names joined by
// one tab give 2.
int categoryCount(const std::string& categories) {
    return categories.empty() ? 0 : static_cast<int>(fw::countFields(categories, fw::TAB));
}

// Text other than the two fixed words is taken as a timed schedule whose second space-separated
// word is the number of minutes: with "15" there the row reads "Every 15 Minutes".
std::string scheduleText(const std::string& every) {
    if (fw::equalsCI(every, "Manually")) return "Manually";
    if (fw::equalsCI(every, "OnEveryChange")) return "On Every Change";
    return "Every " + fw::nthField(every, " ", 2) + " Minutes";
}

void showFromStart(fw::ui::TextField& field) {
    field.lineEdit()->setCursorPosition(0);
    field.lineEdit()->deselect();
}

}  // namespace

// The name list stands for all six lists here, which holds as long as they are kept at equal
// length.
bool AutoDistributionDialog::isEntry(int index) const {
    return index >= 0 && index < static_cast<int>(AIEDImportExportName.size());
}

// Gives -1 when no row is selected, and also when the selected row has no entry behind it, so
// callers need only test for a negative result.
int AutoDistributionDialog::selectedEntry() const {
    const int row = ImporterExporterListBox.ListIndex();
    return isEntry(row) ? row : -1;
}

// An address field emptied leaves "http://" alone, which names no place.
bool AutoDistributionDialog::isComplete(int index) const {
    // The index is not checked here, so callers must pass a valid entry. A password and a real
    // location are needed by both kinds of job.
    const std::string& location = AIEDImportExportFilePathURL[index];
    if (AIEDImportExportPassword[index].empty() || location.empty() ||
        fw::equalsCI(location, "http://"))
        return false;
    // Only an exporter also needs a category; an importer is complete without one.
    return !fw::equalsCI(AIEDImportExportType[index], "Export") ||
           !AIEDImportExportCategories[index].empty();
}

// Adds to all six lists together. Leaving one out would shift its later values onto the wrong
// jobs.
void AutoDistributionDialog::appendEntry(const std::string& name, const std::string& type,
                                         const std::string& every, const std::string& password,
                                         const std::string& location,
                                         const std::string& categories) {
    AIEDImportExportName.push_back(name);
    AIEDImportExportType.push_back(type);
    AIEDImportExportEvery.push_back(every);
    AIEDImportExportPassword.push_back(password);
    AIEDImportExportFilePathURL.push_back(location);
    AIEDImportExportCategories.push_back(categories);
}

// Besides the captions, this swaps two groups of controls: the change-driven schedule and the
// categories show only for an exporter, the web address only for an importer.
void AutoDistributionDialog::setExportMode(bool exporter) {
    ExportMode = exporter;
    NameTitleText.setText(exporter ? "Name Of Exporter:" : "Name Of Importer:");
    PeriodTitleGroupBox.setCaption(exporter ? "Export" : "Import");
    SrcDstGroupBox.setCaption(exporter ? "Destination" : "Source");
    ImportExportButton.setCaption(exporter ? "Export Now" : "Import Now");
    for (fw::ui::Control* control : std::initializer_list<fw::ui::Control*>{
             &EveryChangeRadioButton, &ExportCategoriesTitleText, &CategoryListBox, &SetAllButton,
             &ClearAllButton})
        control->setVisible(exporter);
    for (fw::ui::Control* control : std::initializer_list<fw::ui::Control*>{
             &SrcDstURLRadioButton, &HTTPTitleText, &ImportURLField})
        control->setVisible(!exporter);
}

void AutoDistributionDialog::setCategoryCheckboxes(bool on) {
    for (int row = 0; row < CategoryListBox.ListCount(); ++row) {
        // "CXDistribution" is left unticked even when all are being set; with on false every row
        // is cleared.
        CategoryListBox.setCellCheck(
            row, 0, on && !fw::equalsCI(CategoryListBox.List(row), "CXDistribution"));
        fw::yieldToEventLoop();
    }
    // The ticks are stored in the entry first, since the row's category count and its "incomplete"
    // mark are read from the entry and not from the tick boxes.
    const int entry = selectedEntry();
    if (entry >= 0) AIEDImportExportCategories[entry] = getCategoriesList();
    setListboxDescription(ImporterExporterListBox.ListIndex());
}

void AutoDistributionDialog::helpEnterText(const std::string& text, bool enabled) {
    Guarded("AutoDistributionDialog.helpEnterText", [&] {
        // The label's palette is copied, changed and set back, so its other colour roles stay as
        // they were.
        QPalette palette = HelpText.label()->palette();
        palette.setColor(QPalette::WindowText, enabled ? kHelpTextColor : kHelpTextDisabledColor);
        HelpText.label()->setPalette(palette);
        HelpText.setText(text);
    });
}

void AutoDistributionDialog::helpExitText() {
    HelpText.setText("");
}

// Discards whatever the working copy held. The name column sets the number of jobs, and at()
// refuses an index that a shorter column lacks instead of reading past its end.
void AutoDistributionDialog::copyImportExportDataToDialog() {
    Guarded("AutoDistributionDialog.copyImportExportDataToDialog", [&] {
        using namespace Distribution;
        AIEDImportExportName.clear();
        AIEDImportExportType.clear();
        AIEDImportExportEvery.clear();
        AIEDImportExportPassword.clear();
        AIEDImportExportFilePathURL.clear();
        AIEDImportExportCategories.clear();
        for (size_t i = 0; i < ImportExportName.size(); ++i) {
            appendEntry(ImportExportName.at(i), ImportExportType.at(i), ImportExportEvery.at(i),
                        ImportExportPassword.at(i), ImportExportFilePathURL.at(i),
                        ImportExportCategories.at(i));
            fw::yieldToEventLoop();
        }
    });
}

// The table is emptied and filled again rather than matched entry by entry, so jobs removed or
// reordered in the dialog come out the same way in the table.
void AutoDistributionDialog::copyImportExportDataFromDialog() {
    Guarded("AutoDistributionDialog.copyImportExportDataFromDialog", [&] {
        using namespace Distribution;
        ImportExportName.clear();
        ImportExportType.clear();
        ImportExportEvery.clear();
        ImportExportPassword.clear();
        ImportExportFilePathURL.clear();
        ImportExportCategories.clear();
        for (size_t i = 0; i < AIEDImportExportName.size(); ++i) {
            ImportExportName.push_back(AIEDImportExportName.at(i));
            ImportExportType.push_back(AIEDImportExportType.at(i));
            ImportExportEvery.push_back(AIEDImportExportEvery.at(i));
            ImportExportPassword.push_back(AIEDImportExportPassword.at(i));
            ImportExportFilePathURL.push_back(AIEDImportExportFilePathURL.at(i));
            ImportExportCategories.push_back(AIEDImportExportCategories.at(i));
            fw::yieldToEventLoop();
        }
    });
}

// Joins the ticked names with single tabs in row order, with none at either end, which is the form
// holdsCategory and categoryCount read. No tick gives empty text, and that makes an exporter
// incomplete.
std::string AutoDistributionDialog::getCategoriesList() const {
    std::string list;
    for (int row = 0; row < CategoryListBox.ListCount(); ++row) {
        if (!CategoryListBox.CellCheck(row, 0)) continue;
        if (!list.empty()) list += fw::TAB;
        list += CategoryListBox.List(row);
    }
    return list;
}

// Rows are added in entry order, because selectedEntry uses the row number directly as the entry's
// index.
void AutoDistributionDialog::rebuildAutoExporterListbox() {
    LoadingControls = true;
    ImporterExporterListBox.DeleteAllRows();
    // Each row is added with its description at once, as setListboxDescription
    // would write it.
    for (size_t i = 0; i < AIEDImportExportName.size(); ++i) {
        ImporterExporterListBox.AddRow(listRowCells(static_cast<int>(i)));
        fw::yieldToEventLoop();
    }
    setImportExportButtonEnabled();
    EveryMinutesRadioButton.setValue(true);
    ImportExportPeriodField.setText("60");
    // No entry counts as loaded in the editor after a rebuild, until loadControlsFromData sets the
    // index again.
    namedEntry_ = -1;
    LoadingControls = false;
}

// An index without an entry, such as -1, blanks the text fields and leaves the editor in its
// importer form. A valid one fills every part of the editor from the six lists.
void AutoDistributionDialog::loadControlsFromData(int index) {
    namedEntry_ = isEntry(index) ? index : -1;
    if (!isEntry(index)) {
        NameField.setText("");
        MasterPasswordField.setText("");
        ImportExportPeriodField.setText("");
        ImportExportFilePathField.setText("");
        ImportURLField.setText("");
        setExportMode(false);
        setImportExportButtonEnabled();
        return;
    }
    // Stays raised until the category loop is done, since that loop yields to the event loop while
    // the editor is only partly filled.
    LoadingControls = true;
    const bool exporter = fw::equalsCI(AIEDImportExportType[index], "Export");
    setExportMode(exporter);
    NameField.setText(AIEDImportExportName[index]);
    MasterPasswordField.setText(AIEDImportExportPassword[index]);

    const std::string& location = AIEDImportExportFilePathURL[index];
    const std::string rest = fw::mid(location, 8);
    if (fw::startsWithCI(location, "file://")) {
        const fw::FolderItem file = Distribution::fileLocationItem(rest);
        ImportExportFilePathField.setText(file.isSet() ? Distribution::folderItemPathText(file)
                                                       : "");
        // Only an importer needs its file to be there already, so an exporter whose file does not
        // resolve just shows an empty path.
        if (!file.isSet() && !exporter)
            CommonModule::showMessage("Error: Import file is missing or inaccessible.");
        if (!exporter) ImportURLField.setText("");
        SrcDstFilePathRadioButton.setValue(true);
    } else if (!exporter && fw::startsWithCI(location, "http://")) {
        ImportURLField.setText(rest);
        showFromStart(ImportURLField);
        ImportExportFilePathField.setText("");
        SrcDstURLRadioButton.setValue(true);
    } else {
        ImportExportFilePathField.setText("");
        if (!exporter) ImportURLField.setText("");
        SrcDstFilePathRadioButton.setValue(true);
    }
    showFromStart(ImportExportFilePathField);

    // Only a timed schedule writes the period field here; for the other two just the radio button
    // is set.
    const std::string& every = AIEDImportExportEvery[index];
    if (fw::equalsCI(every, "Manually")) {
        ManuallyRadioButton.setValue(true);
    } else if (fw::equalsCI(every, "OnEveryChange")) {
        EveryChangeRadioButton.setValue(true);
    } else {
        EveryMinutesRadioButton.setValue(true);
        ImportExportPeriodField.setText(fw::nthField(every, " ", 2));
    }

    // Every row is set, not only the ticked ones, so that no tick of the entry shown before
    // remains.
    for (int row = 0; row < CategoryListBox.ListCount(); ++row) {
        CategoryListBox.setCellCheck(
            row, 0, holdsCategory(AIEDImportExportCategories[index], CategoryListBox.List(row)));
        fw::yieldToEventLoop();
    }
    setImportExportButtonEnabled();
    LoadingControls = false;
    setImportExportButtonEnabled();
}

// An exporter "Backup" with two categories, a 60-minute schedule and no password gives the cells
// "Backup (Export)" and "Every 60 Minutes (2) - incomplete". The index must be a valid entry.
std::vector<std::string> AutoDistributionDialog::listRowCells(int index) const {
    const bool exporter = fw::equalsCI(AIEDImportExportType[index], "Export");
    std::string suffix;
    if (exporter)
        suffix = " (" + std::to_string(categoryCount(AIEDImportExportCategories[index])) + ")";
    if (!isComplete(index)) suffix += " - incomplete";
    return {AIEDImportExportName[index] + (exporter ? " (Export)" : " (Import)"),
            scheduleText(AIEDImportExportEvery[index]) + suffix};
}

void AutoDistributionDialog::setListboxDescription(int index) {
    Guarded("AutoDistributionDialog.setListboxDescription", [&] {
        // The row is tested as well as the entry, because the list box can hold fewer rows than
        // there are entries while it is being filled.
        if (isEntry(index) && index < ImporterExporterListBox.ListCount()) {
            const std::vector<std::string> cells = listRowCells(index);
            ImporterExporterListBox.setCell(index, 0, cells[0]);
            ImporterExporterListBox.setCell(index, 1, cells[1]);
        }
        // Done for an index without an entry too, so the button is also right when nothing is
        // selected.
        setImportExportButtonEnabled();
    });
}

// The unmask button is hidden rather than greyed out. The run button is not simply switched with
// the rest: even with on true it needs a complete selected entry.
void AutoDistributionDialog::enableControls(bool on) {
    NameField.setEnabled(on);
    MasterPasswordField.setEnabled(on);
    AutoDistPasswordPopupMenu.setEnabled(on);
    UnmaskButton.setVisible(on);
    for (fw::ui::Control* control : std::initializer_list<fw::ui::Control*>{
             &ImportURLField, &ImportExportFilePathField, &ExportPathSelectButton,
             &EveryMinutesRadioButton, &ImportExportPeriodField, &EveryChangeRadioButton,
             &ManuallyRadioButton, &CategoryListBox, &SetAllButton, &ClearAllButton, &RemoveButton,
             &SrcDstFilePathRadioButton, &SrcDstURLRadioButton, &HTTPTitleText})
        control->setEnabled(on);
    setImportExportButtonEnabled();
}

// Tries the base name bare, then with 1, 2 and so on, ignoring case: with "Job" and "job 1" taken,
// "Job" gives "Job 2". The loop ends because a finite list cannot hold every numbered name.
std::string AutoDistributionDialog::getUniqueName(const std::string& base) const {
    std::string candidate = base;
    for (int counter = 1;; ++counter) {
        bool taken = false;
        for (const std::string& name : AIEDImportExportName) {
            if (fw::equalsCI(name, candidate)) taken = true;
            fw::yieldToEventLoop();
        }
        if (!taken) return candidate;
        candidate = base + " " + std::to_string(counter);
    }
}

void AutoDistributionDialog::buildCategoryList() {
    CategoryListBox.DeleteAllRows();
    for (const std::string& category : Store::categoryList) {
        if (fw::equalsCI(category, "All")) continue;
        CategoryListBox.AddRow(category);
        // The row is taken from the list box and not from the position in the category list, since
        // the skipped "All" makes the two differ.
        const int row = CategoryListBox.ListCount() - 1;
        CategoryListBox.setCellType(row, 0, fw::ui::ListBox::CellType::CheckBox);
        // Boxes start ticked; loadControlsFromData then sets them to the entry's own categories.
        CategoryListBox.setCellCheck(row, 0, true);
        fw::yieldToEventLoop();
    }
}

void AutoDistributionDialog::setImportExportButtonEnabled() {
    const int entry = selectedEntry();
    // The sign test must come first, as isComplete indexes the lists without a check.
    ImportExportButton.setEnabled(entry >= 0 && isComplete(entry));
}

void AutoDistributionDialog::displayPWTimerAction() {
    fw::ui::maskAgain(MasterPasswordField);
}
