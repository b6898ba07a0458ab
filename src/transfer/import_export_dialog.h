// The import/export window: one window for both directions, whose format
// menu offers the import formats or the export formats. Each format's row in
// the current mode is held in its own property (-1 for a format the mode does
// not offer), and everything that acts on the chosen row compares with them.
// The button-style routine reaches it at start-up, so it exists, hidden, in
// both editions from then on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "delivery/canvas_button.h"
#include "framework/timer.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/list_box.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class ImportExportDialog : public fw::ui::Window {
public:
    ImportExportDialog();

    // True in export mode. The rows of the formats in the current mode.
    bool ExportMode = false;
    int32_t RecordsCheckedCount = 0;
    int32_t NewCount = 0;
    int32_t UpdatedCount = 0;
    int32_t PasswordDepotItem = 0;
    int32_t WebConfidentialItem = 0;
    int32_t URLManagerProItem = 0;
    int32_t TitledCustomItem = 0;

    // Controls in creation order, which is also the tab order.
    fw::ui::ListBox ServiceDataFieldsListBox{*this, 1};
    fw::ui::PushButton ImportExportButton{*this, "Export"};
    fw::ui::PushButton CancelButton{*this, "Cancel"};
    fw::ui::PopupMenu FormatMenu{*this};
    fw::ui::Label StaticText1{*this, "File Format:"};
    fw::ui::Label ServiceTitleText{*this, "Service:"};
    fw::ui::Label HelpText{*this};
    fw::ui::ListBox CategoryListBox{*this, 1};
    fw::ui::TextField MasterPasswordField{*this};
    fw::ui::Label MasterPasswordTitleText{*this, "Master Password To Include:"};
    fw::ui::PushButton SetAllButton{*this, "Set All"};
    fw::ui::PushButton ClearAllButton{*this, "Clear All"};
    CanvasButtonClass UnmaskButton{*this};
    fw::Timer DisplayPasswordTimer{15000};
    fw::ui::PopupMenu SeparatorPopupMenu{*this};
    fw::ui::Label SeparatorTitleText{*this, "Separator:"};

    bool UnmaskButton_MouseDown(int x, int y);
    void UnmaskButton_MouseUp(int x, int y);
    // Runs the chosen exporter, or makes the pre-import backup and runs the
    // chosen importer.
    void ImportExportButton_Action();
    void CancelButton_Action();
    void FormatMenu_Change();
    void SetAllButton_Action();
    void ClearAllButton_Action();
    // Shows the typed password in clear for 15 seconds, or masks it again.
    void UnmaskButton_Action();
    void DisplayPasswordTimer_Action();
    void Event_Open() override;
    void Event_Close() override;

    // The mode's title, caption, format rows, checked categories and an
    // empty password field: the master password in force is never shown.
    void setExportMode(bool exportMode);
    // Lays the window out for the selected format.
    void formatMenuChange();
    // true: every field row but "Name", "Username" and "Password" gets a
    // check box (states kept); false: none has one.
    void enableCheckboxes(bool enable);
    void displayPWTimerAction();

    // The exporters: each asks for its file, writes it whole and owner-only,
    // and reports only a file it could not write.
    void exportAsCXText();
    void exportAsPrintableText();
    void exportAsPWText();
    void exportAsCustomText();

    // The importers, run by the button in import mode.
    void importAsCXText();
    void importAsPWText();
    // true: the Password Depot text; false: the custom text.
    void importAsCustomText(bool passwordDepot);
    void importAsWebBookmarks();
    void importAsWCText();
    void importAsURLManagerPro();
    void importAsTitledCustomText();

    // The merge of an imported data file: merges the data set that the main
    // window's PortablePrefName holds into the service store and sets
    // RecordsCheckedCount, NewCount and UpdatedCount (declared above) to the
    // records the set announces and the services added and updated. The
    // merge runs in one step, no event handled in between, and a merge that
    // changed the store writes the data file. A failure part way, or a save
    // that fails, puts the store back as it was and says so (the merge's
    // under "ImportExportDialog.updateServiceArrays"), leaves the added and
    // updated counts 0 and answers false.
    bool updateServiceArrays();

protected:
    int32_t PrintableItem = 0;
    int32_t CXTabItem = 0;
    int32_t CXEncryptedItem = 0;
    int32_t PasswordWalletItem = 0;
    int32_t CustomItem = 0;
    int32_t WebBookmarkItem = 0;

    void setCategoryCheckboxes(bool checked);

private:
    // The encrypted file's password: the one typed, or the master password
    // in force where the field is left empty (empty only where none is in
    // force).
    std::string filePassword() const;
    // Every checked category, then "Deleted", for the encrypted export.
    std::vector<std::string> checkedCategoriesFilter();
    // The field rows included in the custom export, top to bottom.
    std::vector<std::string> includedFieldRows() const;
    void writePreImportBackup();
};

CX_IMPLICIT_INSTANCE(ImportExportDialog)
