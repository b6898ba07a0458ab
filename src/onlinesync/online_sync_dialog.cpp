/*
 * Builds the online account window and connects its controls, socket and timers to their handlers.
 * The constructor first places the controls, then sets their starting contents, limits and
 * masking, and binds the events last, so the set-up itself does not run the handlers. The PIN pad
 * is driven by two tables, one for the places of the keys and one for the text they type, and its
 * typing keys share one path into appendToPIN. The remaining methods pass mouse presses on the two
 * unmask buttons to the buttons' own picture handling.
 */
#include "onlinesync/online_sync_dialog.h"

#include <QLineEdit>

namespace {

// StatusText, 418 by 80 at (20, 478), ends at 438 and 558, so this size leaves a margin of 20 to
// its right and below it. Moving or enlarging it means changing these two as well.
constexpr int kWidth = 458;
constexpr int kHeight = 578;
constexpr int kTextSize = 12;

// The account limit holds for user name and password alike. The longest PIN fits its own limit:
// eight numbers of five digits with seven ", " between them make 40 + 14 = 54 characters.
constexpr int kAccountLimit = 40;
constexpr int kPinLimit = 60;

constexpr int kSocketTimeoutMs = 20000;
// The account requests are answered with one short word.
constexpr long long kMaxAccountReplyBytes = 1 << 20;
// In milliseconds: 15 seconds for the password's timer, a full minute for that of the much longer
// PIN.
constexpr int kDisplayPasswordMs = 15000;
constexpr int kDisplayPinMs = 60000;

// The daily sync times, in menu order: the last row follows "11:00pm".
const char* const kSyncTimes[] = {"7:00am", "8:00am", "9:00am", "10:00am", "11:00am", "12:00pm",
                                  "1:00pm", "2:00pm", "3:00pm", "4:00pm",  "5:00pm",  "6:00pm",
                                  "7:00pm", "8:00pm", "9:00pm", "10:00pm", "11:00pm", "3:00am"};

const char* const kPinRuleText =
    "This PIN must be the same on each computer which synchronizes using this 'Login Username', "
    "and is made up of 8 numbers from 0-65535 separated by commas (similar to a banking PIN).";
const char* const kPinRenewalText =
    "To set a new PIN, press 'Clear Online File' and then 'Generate PIN'. Press 'Print Details' "
    "to help set up sync on another computer, or use the online file as a remote data backup (in "
    "case your hard disk fails).";

// The PIN pad: three columns and four rows of 22-pixel keys.
constexpr int kPadLeft = 345;
constexpr int kPadTop = 132;
// Steps from one key's corner to the next, not gaps: with keys of 22 pixels, 29 across leaves 7
// free and 28 down leaves 6.
constexpr int kPadAcross = 29;
constexpr int kPadDown = 28;
constexpr int kPadKey = 22;

}  // namespace

OnlineSyncDialog::OnlineSyncDialog()
    : Window("OnlineSyncDialog"),
      SocketTimeoutTimer(kSocketTimeoutMs),
      DisplayPasswordTimer(kDisplayPasswordMs),
      DisplayEncryptPasswordTimer(kDisplayPinMs) {
    setTitle("Online Synchronization");
    // A movable modal dialog of fixed size without any title-bar button; it
    // is only ever hidden.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedDesignSize(kWidth, kHeight);
    setKeptOnClose(true);

    setTextSize(kTextSize);

    // Account.
    ExportCategoriesTitleText1.setBounds(20, 14, 140, 20);
    ExportCategoriesTitleText11.setBounds(220, 14, 140, 20);
    UsernameField.setBounds(20, 36, 140, 22);
    PasswordField.setBounds(220, 36, 140, 22);
    DisplayPasswordButton.setBounds(366, 34, 26, 26);
    CreateAccountButton.setBounds(20, 68, 140, 25);
    VerifyLoginButton.setBounds(220, 68, 140, 25);
    // Encryption PIN, with the pad at the right edge.
    ExportCategoriesTitleText111.setBounds(20, 108, 200, 20);
    EncryptPasswordField.setBounds(20, 130, 258, 22);
    DisplayEncryptPasswordButton.setBounds(284, 128, 27, 27);
    ExportCategoriesTitleText1111.setBounds(20, 162, 292, 91);
    GroupBox1.setBounds(337, 108, 101, 141);
    // Rows and columns count from 0. The entries 9, 8, 7 stand in the members' creation order, but
    // the place comes from the numbers alone, so 7 is still the left key of its row.
    const struct {
        fw::ui::BevelButton& key;
        int row;
        int column;
    } pad[] = {{PINPadButton1, 0, 0}, {PINPadButton2, 0, 1},     {PINPadButton3, 0, 2},
               {PINPadButton4, 1, 0}, {PINPadButton5, 1, 1},     {PINPadButton6, 1, 2},
               {PINPadButton9, 2, 2}, {PINPadButton8, 2, 1},     {PINPadButton7, 2, 0},
               {PINPadButton0, 3, 0}, {PINPadButtonComma, 3, 1}, {PINPadButtonBack, 3, 2}};
    for (const auto& place : pad) {
        // PINPadButton6, at row 1 and column 2, lands at 345 + 58 = 403 and 132 + 28 = 160. These
        // are window coordinates like those of GroupBox1, although the keys belong to the box: it
        // is only 101 wide, so 345 cannot count from its corner.
        place.key.setBounds(kPadLeft + place.column * kPadAcross, kPadTop + place.row * kPadDown,
                            kPadKey, kPadKey);
        // A click on a key leaves the keyboard focus where it was, and Tab passes the pad by.
        place.key.widget()->setFocusPolicy(Qt::NoFocus);
    }
    // PIN actions.
    ClearOnlineFileButton.setBounds(20, 262, 140, 25);
    GeneratePINButton.setBounds(172, 262, 140, 25);
    ClearPINButton.setBounds(337, 262, 101, 25);
    ExportCategoriesTitleText.setBounds(20, 300, 305, 86);
    PrintDetailsButton.setBounds(337, 300, 101, 25);
    // Schedule, commands and the status at the bottom.
    SyncEveryDayCheckBox.setBounds(20, 400, 160, 20);
    SyncTimePopupMenu.setBounds(185, 398, 100, 24);
    SyncNowButton.setBounds(20, 436, 140, 25);
    SyncProgressWheel.setBounds(166, 440, 16, 16);
    MyCloseButton.setBounds(337, 436, 101, 25);
    StatusText.setBounds(20, 478, 418, 80);

    // No button of the window is a Cancel button.
    MyCloseButton.setDefault(true);
    for (const char* time : kSyncTimes) {
        SyncTimePopupMenu.AddRow(time);
    }
    // Chosen before the Change handler is bound below, so the starting row does not reach it as if
    // the user had picked it.
    SyncTimePopupMenu.setListIndex(0);
    // The two account fields take Tab: the layer hands every key, Tab
    // included, to KeyDown before the focus moves, so their key handlers
    // deal with it.
    UsernameField.setLimitText(kAccountLimit);
    PasswordField.setPassword(true);
    PasswordField.setLimitText(kAccountLimit);
    StatusText.setMultiline(true);
    // Matches the starting state: the wheel belongs to the time when the controls are disabled.
    SyncProgressWheel.setVisible(false);
    // Only the PIN pad, Generate PIN and Clear PIN change the PIN.
    EncryptPasswordField.setPassword(true);
    EncryptPasswordField.setReadOnly(true);
    EncryptPasswordField.setLimitText(kPinLimit);
    // Leaves out the focus ring that macOS draws around a line edit; the attribute has no effect
    // on other platforms.
    EncryptPasswordField.lineEdit()->setAttribute(Qt::WA_MacShowFocusRect, false);
    ExportCategoriesTitleText1111.setText(kPinRuleText);
    ExportCategoriesTitleText1111.setMultiline(true);
    ExportCategoriesTitleText.setText(kPinRenewalText);
    ExportCategoriesTitleText.setMultiline(true);

    CX_HANDLE(MyCloseButton, Action);
    // The press has to be bound as well as the action: without it isSyncEveryDayCheckbox would
    // stay false and the user's click would be ignored. The same goes for the time menu below.
    CX_HANDLE(SyncEveryDayCheckBox, MouseDown);
    CX_HANDLE(SyncEveryDayCheckBox, Action);
    CX_HANDLE(SyncTimePopupMenu, MouseDown);
    CX_HANDLE(SyncTimePopupMenu, Change);
    CX_HANDLE(SyncNowButton, Action);
    CX_HANDLE(UsernameField, KeyDown);
    CX_HANDLE(PasswordField, KeyDown);
    CX_HANDLE(VerifyLoginButton, Action);
    CX_HANDLE(CreateAccountButton, Action);
    // Set once here, so the limit of 1 << 20 = 1048576 bytes holds for the account requests that
    // share this socket.
    SyncSocket.setMaxBodyBytes(kMaxAccountReplyBytes);
    CX_HANDLE(SyncSocket, PageReceived);
    CX_HANDLE_TIMER(SocketTimeoutTimer);
    CX_HANDLE(DisplayPasswordButton, Action);
    CX_HANDLE(DisplayPasswordButton, MouseUp);
    CX_HANDLE(DisplayPasswordButton, MouseDown);
    CX_HANDLE_TIMER(DisplayPasswordTimer);
    CX_HANDLE(EncryptPasswordField, KeyDown);
    CX_HANDLE_TIMER(DisplayEncryptPasswordTimer);
    CX_HANDLE(DisplayEncryptPasswordButton, Action);
    CX_HANDLE(DisplayEncryptPasswordButton, MouseUp);
    CX_HANDLE(DisplayEncryptPasswordButton, MouseDown);
    CX_HANDLE(ClearOnlineFileButton, Action);
    // The keys that add text to the PIN. PINPadButtonBack is left out because it has no text to
    // add and gets a handler of its own below. The handler names serve only as labels for the
    // binding; the class has no methods so called.
    const struct {
        fw::ui::BevelButton& key;
        const char* text;
        const char* handler;
    } typed[] = {{PINPadButton0, "0", "PINPadButton0_Action"},
                 {PINPadButton1, "1", "PINPadButton1_Action"},
                 {PINPadButton2, "2", "PINPadButton2_Action"},
                 {PINPadButton3, "3", "PINPadButton3_Action"},
                 {PINPadButton4, "4", "PINPadButton4_Action"},
                 {PINPadButton5, "5", "PINPadButton5_Action"},
                 {PINPadButton6, "6", "PINPadButton6_Action"},
                 {PINPadButton7, "7", "PINPadButton7_Action"},
                 {PINPadButton8, "8", "PINPadButton8_Action"},
                 {PINPadButton9, "9", "PINPadButton9_Action"},
                 {PINPadButtonComma, ", ", "PINPadButtonComma_Action"}};
    for (const auto& t : typed) {
        // The lambda keeps its own copy of the text, since the table is gone once the constructor
        // returns while the key can be pressed much later. The comma key hands over two
        // characters, so pressing 1, 2, comma, 3 passes "1", "2", ", " and "3" to appendToPIN.
        const std::string text = t.text;
        t.key.Action.bind(labelOf(t.handler), [this, text] { appendToPIN(text); });
    }
    CX_HANDLE(PINPadButtonBack, Action);
    CX_HANDLE(GeneratePINButton, Action);
    CX_HANDLE(ClearPINButton, Action);
    CX_HANDLE(PrintDetailsButton, Action);
}

// The button's own answer to the press is passed on as the handler's result, so whether the press
// counts is decided in CanvasButtonClass and not here.
bool OnlineSyncDialog::DisplayPasswordButton_MouseDown(int x, int y) {
    return DisplayPasswordButton.setButtonDownPict(x, y);
}

// Counterpart of the press: it changes only the picture, while the unmasking is bound separately
// to the button's Action.
void OnlineSyncDialog::DisplayPasswordButton_MouseUp(int x, int y) {
    DisplayPasswordButton.setButtonUpPict(x, y);
}

// Kept apart from the password's handlers, so that a press on one unmask button leaves the picture
// of the other alone.
bool OnlineSyncDialog::DisplayEncryptPasswordButton_MouseDown(int x, int y) {
    return DisplayEncryptPasswordButton.setButtonDownPict(x, y);
}

void OnlineSyncDialog::DisplayEncryptPasswordButton_MouseUp(int x, int y) {
    DisplayEncryptPasswordButton.setButtonUpPict(x, y);
}
