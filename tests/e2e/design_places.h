// Where the story's windows and controls stand, as their window classes
// design them: sizes and places in content coordinates (a menu bar, when a
// window has one, lies above the content). One table, so that a change of
// a window's design is mended in one place.
#pragma once

namespace e2e {

struct DesignWindow {
    int width;
    int height;
};

struct DesignPlace {
    int left;
    int top;
    int width;
    int height;
};

namespace setup {  // MasterRecoveryEntryDialog: the first master password
constexpr const char* kTitle = "Master Password Preferences";
constexpr DesignWindow kWindow{550, 439};
constexpr DesignPlace MasterPasswordField{146, 15, 200, 22};
constexpr DesignPlace SaveButton{340, 404, 90, 25};
}  // namespace setup

namespace login {  // MasterPasswordDialog: titled as the program
constexpr DesignWindow kWindow{262, 114};
constexpr DesignPlace MasterPasswordField{136, 28, 116, 22};
}  // namespace login

namespace mainwin {  // MainWindow: titled as the program
constexpr DesignWindow kWindow{395, 275};
constexpr DesignPlace SearchEditField{150, 5, 56, 22};
constexpr DesignPlace PasswordClipBButton{267, 29, 26, 26};
constexpr DesignPlace LockButton{320, 29, 26, 26};
constexpr DesignPlace AddButton{8, 176, 32, 32};
constexpr DesignPlace OrganizeServiceButton{161, 176, 32, 32};
constexpr DesignPlace CategoryPopupMenu{6, 6, 114, 20};
}  // namespace mainwin

namespace quickstart {  // QuickStartDialog: shown at a first start
constexpr const char* kTitle = "Quick Start";
constexpr DesignWindow kWindow{475, 400};
constexpr DesignPlace MyCloseButton{375, 357, 80, 25};
}  // namespace quickstart

namespace add {  // AddServiceDialog opened by the add button
constexpr const char* kTitle = "Add Service";
constexpr DesignWindow kWindow{616, 340};
constexpr DesignPlace ServiceNameField{144, 14, 195, 22};
constexpr DesignPlace UsernameField{144, 142, 195, 22};
constexpr DesignPlace PasswordField{144, 176, 135, 22};
constexpr DesignPlace SaveButton{358, 297, 69, 25};
}  // namespace add

namespace prefs {  // PreferencesDialog opened by Edit > Preferences
constexpr const char* kTitle = "Preferences";
constexpr DesignWindow kWindow{541, 407};
constexpr DesignPlace NumericRadioButton{35, 62, 140, 20};
constexpr DesignPlace PasswordSizeField{190, 60, 60, 22};
constexpr DesignPlace GetNewsOnLaunchCheckBox{21, 135, 262, 20};
constexpr DesignPlace TransparencySlider{175, 168, 100, 16};
constexpr DesignPlace UserAccountField{35, 224, 200, 22};
constexpr DesignPlace AddUserAccountButton{245, 224, 22, 22};
constexpr DesignPlace DeleteUserAccountButton{245, 259, 22, 22};
constexpr DesignPlace MaskPasswordsCheckBox{303, 12, 220, 20};
constexpr DesignPlace AutoLockTimeField{303, 40, 50, 22};
constexpr DesignPlace DragAndDropRadioButton{317, 162, 190, 20};
constexpr DesignPlace TimedPasteField{430, 185, 24, 22};
constexpr DesignPlace AutoEnterKeyPressCheckBox{335, 214, 180, 20};
constexpr DesignPlace SkinMenu{303, 274, 204, 24};
constexpr DesignPlace ButtonStyleMenu{303, 324, 204, 24};
constexpr DesignPlace PrefCloseButton{427, 362, 80, 25};
}  // namespace prefs

namespace confirmdelete {  // ConfirmDeleteDialog before an account is deleted
constexpr const char* kTitle = "Confirm User Data Deletion";
constexpr DesignWindow kWindow{308, 143};
constexpr DesignPlace YesButton{20, 98, 80, 25};
}  // namespace confirmdelete

namespace summary {  // SyncInfoDialog: the change summary, shown folded
constexpr const char* kSyncTitle = "Synchronization Complete";
constexpr DesignWindow kFolded{556, 287};
constexpr DesignWindow kUnfolded{556, 502};
constexpr DesignPlace OKButton{458, 244, 80, 25};
constexpr DesignPlace DisclosureTriangle1{135, 253, 16, 16};
constexpr DesignPlace CopyToClipboardButton{20, 457, 160, 25};
constexpr const char* kImportTitle = "Import Complete";
}  // namespace summary

namespace importdata {  // ImportCXDataDialog: the portable File > Import
constexpr const char* kTitle = "Import CX Data";
constexpr DesignWindow kWindow{298, 127};
constexpr DesignPlace MasterPasswordField{20, 35, 170, 22};
}  // namespace importdata

namespace importexport {  // ImportExportDialog: File > Import and File > Export
constexpr const char* kImportTitle = "Import";
constexpr const char* kExportTitle = "Export";
constexpr DesignWindow kWindow{470, 363};
constexpr DesignPlace FormatMenu{22, 36, 250, 20};
constexpr DesignPlace ImportExportButton{251, 319, 80, 25};
}  // namespace importexport

namespace organiser {  // OrganizeServicesDialog
constexpr const char* kTitle = "Organize Services";
constexpr DesignWindow kWindow{997, 507};
constexpr DesignPlace CategoryListbox{20, 49, 180, 260};
constexpr DesignPlace ServicesListbox{596, 49, 381, 260};
constexpr DesignPlace DoneButton{897, 462, 80, 25};
// Every list's rows are 19 high, below the list's frame.
constexpr int kRowHeight = 19;
}  // namespace organiser

}  // namespace e2e
