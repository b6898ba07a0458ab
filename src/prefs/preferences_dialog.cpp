#include "prefs/preferences_dialog.h"

#include "util/shell_state.h"
#include "login/master_password_state.h"

namespace {

constexpr int kWidth = 541;
constexpr int kHeight = 407;
constexpr int kTextSize = 12;

constexpr int kAccountNameLimit = 20;
constexpr int kAutoLockLimit = 4;
// Three digits can be typed, though a stored size of 1000 is shown.
constexpr int kPasswordSizeLimit = 3;
constexpr int kTimedPasteLimit = 1;

// Window transparency in steps of 10%, 0 to 60.
constexpr int kTransparencySteps = 6;
constexpr int kTransparencyPageStep = 20;

}  // namespace

PreferencesDialog::PreferencesDialog() : Window("PreferencesDialog") {
    setTitle("Preferences");
    // A document window of fixed size with a close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedDesignSize(kWidth, kHeight);
    // Its controls hold the loaded settings: closing only hides it.
    setKeptOnClose(true);

    // 12 everywhere but in the account group, which keeps the system's size
    // (its four controls take the group's font).
    setTextSize(kTextSize);
    UserAccountGroupBox.setTextSize(0);

    // Left column: the generator group, the news check box, transparency,
    // the account group and the help line.
    GroupBox2.setBounds(21, 12, 262, 113);
    AlphanumericRadioButton.setBounds(35, 36, 140, 20);
    NumericRadioButton.setBounds(35, 62, 140, 20);
    HexadecimalRadioButton.setBounds(35, 88, 140, 20);
    StaticText3.setBounds(190, 36, 70, 20);
    PasswordSizeField.setBounds(190, 60, 60, 22);
    GetNewsOnLaunchCheckBox.setBounds(21, 135, 262, 20);
    TransparencyTitleText.setBounds(21, 166, 150, 20);
    TransparencySlider.setBounds(175, 168, 100, 16);
    UserAccountGroupBox.setBounds(21, 199, 262, 98);
    UserAccountField.setBounds(35, 224, 200, 22);
    AddUserAccountButton.setBounds(245, 224, 22, 22);
    UserAccountPopupMenu.setBounds(35, 258, 200, 24);
    DeleteUserAccountButton.setBounds(245, 259, 22, 22);
    HelpText.setBounds(21, 317, 270, 70);

    // Right column: mask, auto-lock, auto-sync, the transfer group, skin,
    // button style and Close.
    MaskPasswordsCheckBox.setBounds(303, 12, 220, 20);
    AutoLockTimeField.setBounds(303, 40, 50, 22);
    AutoLockTimeText.setBounds(359, 41, 170, 20);
    AutoSyncCheckBox.setBounds(303, 74, 220, 20);
    GroupBox3.setBounds(303, 114, 220, 134);
    CopyToClipboardRadioButton.setBounds(317, 138, 190, 20);
    DragAndDropRadioButton.setBounds(317, 162, 190, 20);
    TimedPasteRadioButton.setBounds(317, 186, 110, 20);
    TimedPasteField.setBounds(430, 185, 24, 22);
    SecondsText.setBounds(460, 186, 50, 20);
    AutoEnterKeyPressCheckBox.setBounds(335, 214, 180, 20);
    StaticText2.setBounds(303, 254, 204, 20);
    SkinMenu.setBounds(303, 274, 204, 24);
    StaticText4.setBounds(303, 304, 204, 20);
    ButtonStyleMenu.setBounds(303, 324, 204, 24);
    PrefCloseButton.setBounds(427, 362, 80, 25);

    AddUserAccountButton.widget()->setFocusPolicy(Qt::NoFocus);
    UserAccountField.setLimitText(kAccountNameLimit);
    DeleteUserAccountButton.widget()->setFocusPolicy(Qt::NoFocus);
    SkinMenu.AddRow("Brushed Platinum");
    SkinMenu.AddRow("White Marble");
    SkinMenu.setListIndex(0);
    HelpText.setMultiline(true);
    // The window has no Cancel button.
    PrefCloseButton.setDefault(true);
    AutoLockTimeField.setLimitText(kAutoLockLimit);
    PasswordSizeField.setLimitText(kPasswordSizeLimit);
    TimedPasteField.setLimitText(kTimedPasteLimit);
    ButtonStyleMenu.AddRow("Aqua");
    ButtonStyleMenu.AddRow("Sketch");
    ButtonStyleMenu.AddRow("WinXP");
    ButtonStyleMenu.setListIndex(0);

    TransparencySlider.setMinimum(0);
    TransparencySlider.setMaximum(kTransparencySteps);
    TransparencySlider.setValue(0);
    TransparencySlider.slider()->setSingleStep(1);
    TransparencySlider.slider()->setPageStep(kTransparencyPageStep);
    TransparencySlider.slider()->setTickPosition(QSlider::NoTicks);
    // Every change while the knob is dragged.
    TransparencySlider.slider()->setTracking(true);

    CX_HANDLE(UserAccountPopupMenu, Change);
    CX_HANDLE(AddUserAccountButton, Action);
    CX_HANDLE(UserAccountField, KeyDown);
    CX_HANDLE(DeleteUserAccountButton, Action);
    CX_HANDLE(SkinMenu, Change);
    CX_HANDLE(MaskPasswordsCheckBox, Action);
    CX_HANDLE(AutoSyncCheckBox, Action);
    CX_HANDLE(PrefCloseButton, Action);
    CX_HANDLE(AutoLockTimeField, KeyDown);
    CX_HANDLE(PasswordSizeField, KeyDown);
    CX_HANDLE(HexadecimalRadioButton, Action);
    CX_HANDLE(AlphanumericRadioButton, Action);
    CX_HANDLE(NumericRadioButton, Action);
    CX_HANDLE(CopyToClipboardRadioButton, Action);
    CX_HANDLE(DragAndDropRadioButton, Action);
    CX_HANDLE(TimedPasteRadioButton, Action);
    CX_HANDLE(TimedPasteField, KeyDown);
    CX_HANDLE(AutoEnterKeyPressCheckBox, Action);
    CX_HANDLE(GetNewsOnLaunchCheckBox, Action);
    CX_HANDLE(ButtonStyleMenu, Change);
    CX_HANDLE(TransparencySlider, ValueChanged);
    bindHelpHandlers();
}

void PreferencesDialog::Event_Open() {
    // A window made after start-up (none is, as the close box keeps it)
    // takes the skins and the other settings; start-up fills the first.
    if (!App::isStoreLoaded) return;
    buildSkinsMenu();
    setOtherPrefControls();
}

void PreferencesDialog::Event_Close() {
    Login::DialogOpen = false;
}
