// The auto-distribution window: switches auto-distribution on or off and
// edits the importers and exporters in a working copy of the job table, which
// only Save writes back. The job engine reaches it too: runs started here take
// their job from the working copy, status lines go into StatusText, and the
// merge of a distribution file runs on this window and leaves its counters
// here. Save and Cancel hide it; the close button ends the instance.
#pragma once

#include <string>
#include <vector>

#include "delivery/canvas_button.h"
#include "framework/timer.h"
#include "framework/ui/check_box.h"
#include "framework/ui/group_box.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/list_box.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/push_button.h"
#include "framework/ui/radio_button.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class AutoDistributionDialog : public fw::ui::Window {
public:
    AutoDistributionDialog();

    // True while the editing controls are set up for an exporter.
    bool ExportMode = false;
    // The last merge: services its set declares, added and updated.
    int RecordsCheckedCount = 0;
    int NewCount = 0;
    int UpdatedCount = 0;
    // The working copy of the job table, one element per entry in each,
    // entry i being row i of ImporterExporterListBox.
    std::vector<std::string> AIEDImportExportCategories;
    std::vector<std::string> AIEDImportExportEvery;
    std::vector<std::string> AIEDImportExportFilePathURL;
    std::vector<std::string> AIEDImportExportName;
    std::vector<std::string> AIEDImportExportPassword;
    // True while the window's own code fills controls from the working copy:
    // the handlers that store a control's value then do nothing.
    bool LoadingControls = false;
    std::vector<std::string> AIEDImportExportType;
    // True from a press on AutoDistPasswordPopupMenu until the next release
    // on it or change of it: only then is a change the user's choice.
    bool isMouseHitAutoDistPopup = false;

    // In creation order, which is also the keyboard order in each container.
    fw::ui::PushButton ImportExportButton{*this, "Export Now"};
    fw::ui::PushButton MyCancelButton{*this, "Cancel"};
    fw::ui::Label ListboxTitleText{*this, "Importers / Exporters:"};
    fw::ui::Label ExportCategoriesTitleText{*this, "Categories To Export:"};
    fw::ui::Label HelpText{*this};
    fw::ui::ListBox CategoryListBox{*this, 1};
    fw::ui::TextField MasterPasswordField{*this};
    fw::ui::Label MasterPasswordTitleText{*this, "Password To Use:"};
    fw::ui::PushButton SetAllButton{*this, "Set All"};
    fw::ui::PushButton ClearAllButton{*this, "Clear All"};
    CanvasButtonClass UnmaskButton{*this};
    fw::Timer DisplayPasswordTimer;
    fw::ui::ListBox ImporterExporterListBox{*this, 2};
    fw::ui::GroupBox PeriodTitleGroupBox{*this, "Export"};
    fw::ui::RadioButton EveryChangeRadioButton{PeriodTitleGroupBox, "On Every Change"};
    fw::ui::RadioButton ManuallyRadioButton{PeriodTitleGroupBox, "Manually"};
    fw::ui::RadioButton EveryMinutesRadioButton{PeriodTitleGroupBox, "Every"};
    fw::ui::TextField ImportExportPeriodField{PeriodTitleGroupBox, "30"};
    fw::ui::Label StaticText6{PeriodTitleGroupBox, "Minutes"};
    fw::ui::TextField NameField{*this};
    fw::ui::Label NameTitleText{*this, "Name Of Exporter:"};
    fw::ui::PushButton AddExporterButton{*this, "Add Exporter"};
    fw::ui::PushButton RemoveButton{*this, "Remove"};
    fw::ui::PushButton SaveButton{*this, "Save"};
    fw::Timer UpdateTimer;
    fw::ui::PushButton AddImporterButton{*this, "Add Importer"};
    fw::ui::GroupBox SrcDstGroupBox{*this, "Destination"};
    fw::ui::RadioButton SrcDstURLRadioButton{SrcDstGroupBox, "URL:"};
    fw::ui::TextField ImportURLField{SrcDstGroupBox};
    fw::ui::TextField ImportExportFilePathField{SrcDstGroupBox};
    fw::ui::PushButton ExportPathSelectButton{SrcDstGroupBox, "..."};
    fw::ui::RadioButton SrcDstFilePathRadioButton{SrcDstGroupBox, "File Path:"};
    fw::ui::Label HTTPTitleText{SrcDstGroupBox, "http://"};
    fw::ui::RadioButton SrcDstCXServerRadioButton{SrcDstGroupBox, "CX Server"};
    fw::ui::CheckBox EnableAutoDistributionCheckBox{*this, "Enable Auto-Distribution"};
    fw::ui::Label StatusText{*this, "Label:"};
    fw::ui::PushButton TestCXServerConnectionButton{*this, "Test"};
    fw::ui::TextField CXServerURLField{*this};
    fw::ui::Label CXServerURLTitleText{*this, "CX Server URL:"};
    fw::ui::TextField CXServerPortField{*this, "8080"};
    fw::ui::Label CXServerPortTitleText{*this, "Port:"};
    fw::ui::PopupMenu AutoDistPasswordPopupMenu{*this};

    // Merges the distribution file's services that MainWindow::PortablePrefName
    // holds into the service store in one step, nothing yielding in between;
    // the three counters and ServiceChangeList then tell this merge. True
    // when it ran to its end; a failure shows
    // "AutoDistributionDialog.AIEDupdateServiceArrays" and leaves the
    // store, the categories and the change lines as they were.
    bool AIEDupdateServiceArrays();

    // The unmask button's presses, passed to the picture button.
    bool UnmaskButton_MouseDown(int x, int y);
    void UnmaskButton_MouseUp(int x, int y);

    // The controls' handlers, control by control in creation order.
    void ImportExportButton_MouseExit();
    void ImportExportButton_MouseEnter();
    void ImportExportButton_Action();
    void MyCancelButton_MouseExit();
    void MyCancelButton_MouseEnter();
    void MyCancelButton_Action();
    void CategoryListBox_MouseExit();
    void CategoryListBox_MouseEnter();
    bool CategoryListBox_CellClick(int row, int column, int x, int y);
    void MasterPasswordField_MouseExit();
    void MasterPasswordField_MouseEnter();
    void MasterPasswordField_TextChange();
    void SetAllButton_MouseExit();
    void SetAllButton_MouseEnter();
    void SetAllButton_Action();
    void ClearAllButton_MouseExit();
    void ClearAllButton_MouseEnter();
    void ClearAllButton_Action();
    void UnmaskButton_MouseExit();
    void UnmaskButton_MouseEnter();
    void UnmaskButton_Action();
    void UnmaskButton_Open();
    void DisplayPasswordTimer_Action();
    void ImporterExporterListBox_MouseExit();
    void ImporterExporterListBox_MouseEnter();
    void ImporterExporterListBox_Change();
    void EveryChangeRadioButton_MouseExit();
    void EveryChangeRadioButton_MouseEnter();
    void EveryChangeRadioButton_Action();
    void ManuallyRadioButton_MouseExit();
    void ManuallyRadioButton_MouseEnter();
    void ManuallyRadioButton_Action();
    void EveryMinutesRadioButton_MouseExit();
    void EveryMinutesRadioButton_MouseEnter();
    void EveryMinutesRadioButton_Action();
    void ImportExportPeriodField_MouseExit();
    void ImportExportPeriodField_MouseEnter();
    void ImportExportPeriodField_TextChange();
    bool ImportExportPeriodField_KeyDown(const std::string& key);
    void NameField_MouseExit();
    void NameField_MouseEnter();
    void NameField_LostFocus();
    void AddExporterButton_MouseExit();
    void AddExporterButton_MouseEnter();
    void AddExporterButton_Action();
    void RemoveButton_MouseExit();
    void RemoveButton_MouseEnter();
    void RemoveButton_Action();
    void SaveButton_MouseExit();
    void SaveButton_MouseEnter();
    void SaveButton_Action();
    void UpdateTimer_Action();
    void AddImporterButton_MouseExit();
    void AddImporterButton_MouseEnter();
    void AddImporterButton_Action();
    void SrcDstURLRadioButton_MouseExit();
    void SrcDstURLRadioButton_MouseEnter();
    void SrcDstURLRadioButton_Action();
    void ImportURLField_TextChange();
    void ImportURLField_MouseExit();
    void ImportURLField_MouseEnter();
    void ImportExportFilePathField_MouseExit();
    void ImportExportFilePathField_MouseEnter();
    void ExportPathSelectButton_MouseExit();
    void ExportPathSelectButton_MouseEnter();
    void ExportPathSelectButton_Action();
    void SrcDstFilePathRadioButton_MouseExit();
    void SrcDstFilePathRadioButton_MouseEnter();
    void SrcDstFilePathRadioButton_Action();
    void SrcDstCXServerRadioButton_MouseExit();
    void SrcDstCXServerRadioButton_MouseEnter();
    void SrcDstCXServerRadioButton_Action();
    void EnableAutoDistributionCheckBox_MouseExit();
    void EnableAutoDistributionCheckBox_MouseEnter();
    void EnableAutoDistributionCheckBox_Action();
    void TestCXServerConnectionButton_MouseExit();
    void TestCXServerConnectionButton_MouseEnter();
    void CXServerURLField_TextChange();
    void CXServerURLField_MouseExit();
    void CXServerURLField_MouseEnter();
    void CXServerPortField_TextChange();
    void CXServerPortField_MouseExit();
    void CXServerPortField_MouseEnter();
    void AutoDistPasswordPopupMenu_Change();
    bool AutoDistPasswordPopupMenu_MouseDown(int x, int y);
    bool AutoDistPasswordPopupMenu_MouseUp(int x, int y);

    // The close button: the closing reset; the instance then ends.
    void Event_Close() override;

    // Exporter (true) or importer editing: texts and which controls show.
    void setExportMode(bool exporter);
    // Ticks every category (but "CXDistribution" when on) or none, and
    // stores them as the selected entry's.
    void setCategoryCheckboxes(bool on);
    // HelpText shows text, black for an enabled control, dark red else.
    void helpEnterText(const std::string& text, bool enabled);
    void helpExitText();
    // The working copy from the job table, and back into it (Save).
    void copyImportExportDataToDialog();
    void copyImportExportDataFromDialog();
    // The ticked categories in row order, joined by TAB.
    std::string getCategoriesList() const;
    // One row per working-copy entry; the editor's period back to Every 60.
    void rebuildAutoExporterListbox();
    // Shows entry index in the editing controls; empties them for none.
    void loadControlsFromData(int index);
    // Writes entry index's row: name and kind, schedule, count, " -
    // incomplete".
    void setListboxDescription(int index);
    void enableControls(bool on);
    // base, or base, a blank and the first number no entry's name takes.
    std::string getUniqueName(const std::string& base) const;
    // One ticked row per category but "All".
    void buildCategoryList();
    // Export Now / Import Now only for a selected complete entry.
    void setImportExportButtonEnabled();
    void displayPWTimerAction();

private:
    // The index of the selected entry, or -1 when no row or no entry is.
    int selectedEntry() const;
    // Why entry may not be named name (empty, another entry's name, an
    // engine's prefix), as the status line says it; empty when it may.
    std::string nameRefusal(const std::string& name, int entry) const;
    // The name field's text as the name of the entry it shows, checked
    // whole: stored, clearing a refusal the status shows; or refused, the
    // field showing the stored name again and the status saying why. False
    // when refused.
    bool commitName();
    bool isEntry(int index) const;
    bool isComplete(int index) const;
    // Entry index's two list cells.
    std::vector<std::string> listRowCells(int index) const;
    // Appends one entry to the six arrays, in their column order.
    void appendEntry(const std::string& name, const std::string& type, const std::string& every,
                     const std::string& password, const std::string& location,
                     const std::string& categories);
    // The edited entry's schedule or location, then its row.
    void storeSchedule(const std::string& every);
    void storeWebAddress(const std::string& address);
    void clearLocation();
    // Save's, Cancel's and the close button's common end.
    void closingReset();
    void bindHandlers();
    // The popup's presses and releases reach its MouseDown and MouseUp.
    void bindPopupPresses();

    // The entry whose name NameField shows; -1 for none.
    int namedEntry_ = -1;
    // The last name refusal put into StatusText.
    std::string shownNameRefusal_;
    // The field was left for Save with a refused name: that Save stays open.
    bool nameRefusedOnWayToSave_ = false;
};

CX_IMPLICIT_INSTANCE(AutoDistributionDialog)
