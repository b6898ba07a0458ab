// The add/edit service window: the one window in which a service is added
// ("Save") or edited ("Update"); the Save button's caption is the only mark
// of the mode. Made hidden at start-up, shown modally by its openers and
// hidden again after each use, never destroyed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "delivery/canvas_button.h"
#include "framework/ci_dictionary.h"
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

    // --- State ---
    // The store index of the service being edited.
    int32_t ServiceIndex = 0;
    // True while this is the active window; help lines are written only then.
    bool ForeMost = false;
    // First subcategory level to its entry in LSBDictArray; unset until the
    // first rebuild of the first level.
    std::optional<fw::CIDictionary<int>> MSBSubCategoryDict;
    // Per first level, the second-level names seen under it.
    std::vector<fw::CIDictionary<bool>> LSBDictArray;
    // Set while the subcategory boxes are refilled, so that their change
    // events start no further rebuilds.
    bool isGroupboxBuildInProgress = false;
    bool isUsernamePasswordVisible = true;
    bool isSubCategoriesVisible = true;
    bool isWebAddressVisible = true;
    // Set while the mouse is pressed on the category box: only a pick with
    // the mouse rebuilds the subcategory lists.
    bool isServiceCategoryComboboxMouseDown = false;

    // --- Field behaviour ---
    void helpEnterText(const std::string& text, bool enabled);
    void helpExitText();
    void setControlVisibilityOnCategory();
    void displayPWTimerAction();
    // Shows the password in clear and starts the 15-second re-mask.
    void unmaskPasswordForAWhile();

    void ServiceNameField_MouseEnter();
    void ServiceNameField_MouseExit();
    bool ServiceNameField_KeyDown(const std::string& key);
    void UsernameField_MouseEnter();
    void UsernameField_MouseExit();
    void PasswordField_MouseEnter();
    void PasswordField_MouseExit();
    void WebAddressField_MouseEnter();
    void WebAddressField_MouseExit();
    void NotesField_MouseEnter();
    void NotesField_MouseExit();
    bool NotesField_KeyDown(const std::string& key);
    void CancelButton_MouseEnter();
    void CancelButton_MouseExit();
    void CancelButton_Action();
    void SaveButton_MouseEnter();
    void SaveButton_MouseExit();
    void SaveButton_Action();
    void UsernameTypeMenu_MouseEnter();
    void UsernameTypeMenu_MouseExit();
    void PasswordTypeMenu_MouseEnter();
    void PasswordTypeMenu_MouseExit();
    void DisplayPasswordTimer_Action();
    bool DisplayPasswordButton_MouseDown(int x, int y);
    void DisplayPasswordButton_MouseUp(int x, int y);
    void DisplayPasswordButton_MouseEnter();
    void DisplayPasswordButton_MouseExit();
    void DisplayPasswordButton_Action();
    void TextclipCheckBox_Action();
    void TextclipCheckBox_MouseEnter();
    void TextclipCheckBox_MouseExit();
    // A paste or a typed key that a field's limit cut: said in a message box.
    void ServiceNameField_LimitCut();
    void UsernameField_LimitCut();
    void PasswordField_LimitCut();
    void WebAddressField_LimitCut();
    void NotesField_LimitCut();
    // Installs the dialogs' Edit menu bar in builds that ask for it.
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Deactivate() override;
    void Event_Moved() override;
    void Event_Close() override;

    // --- Category and subcategory boxes ---
    bool isAllowedCategoryCharacter(const std::string& key) const;
    void rebuildMSBSubCategoryCombobox(const std::string& name);
    void rebuildLSBSubCategoryCombobox();

    void ServiceCategoryComboBox_MouseEnter();
    void ServiceCategoryComboBox_MouseExit();
    void ServiceCategoryComboBox_Change();
    void ServiceCategoryComboBox_TextChanged();
    bool ServiceCategoryComboBox_KeyDown(const std::string& key);
    bool ServiceCategoryComboBox_MouseDown(int x, int y);
    void ServiceCategoryComboBox_MouseUp(int x, int y);
    void CategoryMSBSubComboBox_MouseEnter();
    void CategoryMSBSubComboBox_MouseExit();
    void CategoryMSBSubComboBox_Change();
    void CategoryLSBSubComboBox_MouseEnter();
    void CategoryLSBSubComboBox_MouseExit();

    // --- Password generator ---
    std::string generatePassword(const std::string& type, int32_t length);
    void GenerateRandomButton_Action();
    bool GenerateRandomButton_MouseDown(int x, int y);
    void GenerateRandomButton_MouseUp(int x, int y);
    void GenerateRandomButton_MouseEnter();
    void GenerateRandomButton_MouseExit();
    // One entry of the contextual menu: its text and its tag ("Special-12").
    struct GeneratorMenuEntry {
        std::string text;
        std::string tag;
        std::vector<GeneratorMenuEntry> subEntries;
    };
    // The contextual menu's entries, built anew for every contextual click.
    static std::vector<GeneratorMenuEntry> generatorMenuEntries();
    // The chosen entry; answers whether it was handled.
    bool GenerateRandomButton_ContextualMenuAction(const GeneratorMenuEntry& chosen);

private:
    void bindHandlers();
    void bindLimitReports();
    // Leaves the window after Cancel, a close or an add: back to the floater
    // after a drop on it, and the drop flags cleared.
    void finishDropBoxAdd();
    void showGeneratorMenu();
};

CX_IMPLICIT_INSTANCE(AddServiceDialog)
