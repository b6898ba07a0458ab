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

    // The unmask button's presses; what it shows comes with the job editing.
    bool UnmaskButton_MouseDown(int x, int y);
    void UnmaskButton_MouseUp(int x, int y);
};

CX_IMPLICIT_INSTANCE(AutoDistributionDialog)
