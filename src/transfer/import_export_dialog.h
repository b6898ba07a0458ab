// The import/export window: one window for both directions, whose format
// menu offers the import formats or the export formats. Its controls stand
// as designed; the modes, the layout of each format, the importers and the
// exporters come with their own work. The button-style routine reaches it at
// start-up, so it exists, hidden, in both editions from then on.
#pragma once

#include <cstdint>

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

    // The merge of an imported data file: merges the data set that the main
    // window's PortablePrefName holds into the service store and sets
    // RecordsCheckedCount, NewCount and UpdatedCount (declared above) to the
    // records the set announces and the services added and updated.
    void updateServiceArrays();

protected:
    int32_t PrintableItem = 0;
    int32_t CXTabItem = 0;
    int32_t CXEncryptedItem = 0;
    int32_t PasswordWalletItem = 0;
    int32_t CustomItem = 0;
    int32_t WebBookmarkItem = 0;
};

CX_IMPLICIT_INSTANCE(ImportExportDialog)
