// The add/edit service window: the one window in which a service is added
// ("Save") or edited ("Update"); the Save button's caption is the only mark
// of the mode. Made hidden at start-up, shown modally by its openers and
// hidden again after each use, never destroyed.
#pragma once

#include "delivery/canvas_button.h"
#include "framework/timer.h"
#include "framework/ui/check_box.h"
#include "framework/ui/combo_box.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_area.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class AddServiceDialog : public fw::ui::Window {
public:
    AddServiceDialog();

    // Controls in creation order.
    fw::ui::TextField ServiceNameField{*this};
    // Rows come from the category list; the box completes nothing.
    fw::ui::ComboBox ServiceCategoryComboBox{*this};
    fw::ui::TextField UsernameField{*this};
    fw::ui::TextField PasswordField{*this};
    fw::ui::TextField WebAddressField{*this};
    fw::ui::TextArea NotesField{*this};
    fw::ui::Label StaticText1{*this, "Name:"};
    fw::ui::Label NotesTitleText{*this, "Notes:"};
    fw::ui::PushButton CancelButton{*this, "Cancel"};
    fw::ui::PushButton SaveButton{*this, "Save"};
    fw::ui::Label HelpText{*this};
    fw::ui::Label WebAddressTitleText{*this, "Web Address:"};
    fw::ui::Label StaticText3{*this, "Category:"};
    fw::ui::PopupMenu UsernameTypeMenu{*this};
    fw::ui::PopupMenu PasswordTypeMenu{*this};
    fw::ui::Label LastModifiedText{*this, "Last Modified:"};
    // Masks the shown password again after 15 seconds.
    fw::Timer DisplayPasswordTimer{15000};
    CanvasButtonClass DisplayPasswordButton{*this};
    CanvasButtonClass GenerateRandomButton{*this};
    // Never shown; holds the same rows as ServiceCategoryComboBox.
    fw::ui::PopupMenu ServiceCategoryPopupMenu{*this};
    // The two subcategory levels, hidden until a category has subcategories.
    fw::ui::ComboBox CategoryMSBSubComboBox{*this};
    fw::ui::ComboBox CategoryLSBSubComboBox{*this};
    fw::ui::CheckBox TextclipCheckBox{*this, "Textclip"};
};

CX_IMPLICIT_INSTANCE(AddServiceDialog)
