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
