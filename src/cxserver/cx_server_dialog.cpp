/*
 * Runs the window in which a user connects to a CX Server, registers and fetches data. The
 * constructor lays out the controls and ties their events to handlers. The key handlers filter
 * typing; the command buttons and the initial-data timer go through sendCommand, which reads the
 * address field, hands the command to doWindowCXSCommand and reports in the status line. A wheel
 * shown for a posted command stays visible when the handler ends, and is hidden by a refusal or by
 * code such as showCXServerUnreachable.
 */
#include "cxserver/cx_server_dialog.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <initializer_list>

#include "cxserver/cx_server_address.h"
#include "cxserver/cx_server_command.h"
#include "cxserver/cx_server_request.h"
#include "cxserver/cx_server_state.h"
#include "platform/system_identity.h"
#include "util/key_utils.h"

namespace {

constexpr int kWidth = 411;
constexpr int kHeight = 627;
constexpr int kArialSize = 14;
// Leaves room for four three-digit fields, three dots, a colon and a five-digit port: 12 + 3 + 1 +
// 5 = 21 characters.
constexpr int kAddressLimit = 22;
constexpr int kUserFieldLimit = 100;

void arial(fw::ui::Control& control) {
    // Works on a copy of the widget's current font, so attributes other than the family carry
    // over.
    QFont font = control.widget()->font();
    font.setFamily(QStringLiteral("Arial"));
    control.widget()->setFont(font);
    control.setTextSize(kArialSize);
}

void alignRight(fw::ui::Label& label) {
    label.label()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// A placeholder is a hint and not content: a field that shows one still counts as empty, so an
// untouched address field is refused as invalid.
void cue(fw::ui::TextField& field, const char* text) {
    field.lineEdit()->setPlaceholderText(QString::fromUtf8(text));
}

}  // namespace

CXServerDialog::CXServerDialog() : Window("CXServerDialog") {
    setTitle("CX Server Connection");
    // No close box and no window buttons: Done hides it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedDesignSize(kWidth, kHeight);
    // Together with the Done button, which just hides the window, this keeps the same window and
    // its controls in use between showings.
    setKeptOnClose(true);

    GroupBox1.setBounds(20, 14, 370, 75);
    Label1.setBounds(33, 50, 73, 20);
    IPAddressTextField.setBounds(109, 49, 152, 22);
    IPAddressTextField.setHelpTag(
        "Enter the IP address of the CX Server (your CX Server administrator can provide you "
        "with this information)");
    cue(IPAddressTextField, "192.168.1.6");
    IPAddressTextField.setLimitText(kAddressLimit);
    ConnectWithCXSButton.setBounds(274, 47, 80, 25);
    ConnectProgressWheel.setBounds(364, 52, 16, 16);
    // The wheels start hidden and are shown while a command is under way.
    ConnectProgressWheel.setVisible(false);

    GroupBox2.setBounds(20, 255, 370, 264);
    IPAddressTitleLabel.setBounds(33, 330, 120, 20);
    IPAddressLabel.setBounds(169, 330, 201, 20);
    LoginTitleLabel.setBounds(33, 286, 120, 20);
    LoginLabel.setBounds(169, 286, 201, 20);
    ComputerIDTitleLabel.setBounds(33, 308, 120, 20);
    ComputerNameLabel.setBounds(169, 308, 201, 20);
    RegisterWithCXSButton.setBounds(274, 477, 80, 25);
    // Disabled at first, so user details cannot be sent from here until the button has been
    // enabled.
    RegisterWithCXSButton.setEnabled(false);
    RegisterProgressWheel.setBounds(365, 479, 16, 16);
    RegisterProgressWheel.setVisible(false);
    EmailAddressTitleLabel.setBounds(53, 422, 100, 20);
    DeptTitleLabel.setBounds(53, 392, 100, 20);
    UserNameTitleLabel.setBounds(53, 362, 100, 20);
    UserNameTextField.setBounds(169, 363, 202, 22);
    cue(UserNameTextField, "Nora Quist");
    DeptTextField.setBounds(169, 393, 202, 22);
    cue(DeptTextField, "Admin/Accounting");
    EmailAddressTextField.setBounds(169, 422, 202, 22);
    cue(EmailAddressTextField, "nora@example.com");
    // The three user fields share one limit and font. The address field is left out because it has
    // its own, shorter limit.
    for (fw::ui::TextField* field : {&UserNameTextField, &DeptTextField, &EmailAddressTextField}) {
        field->setLimitText(kUserFieldLimit);
        arial(*field);
    }

    GroupBox3.setBounds(19, 106, 370, 134);
    IPAddressTitleLabel1.setBounds(32, 203, 120, 20);
    LoginTitleLabel1.setBounds(32, 181, 120, 20);
    ComputerIDTitleLabel1.setBounds(32, 159, 120, 20);
    ServerIPAddressLabel.setBounds(167, 203, 201, 20);
    ServerSignatureLabel.setBounds(167, 181, 201, 20);
    ServerNameLabel.setBounds(167, 158, 201, 20);
    OrganizationTitleLabel.setBounds(32, 137, 120, 20);
    OrganizationLabel.setBounds(167, 136, 201, 20);

    DoneButton.setBounds(274, 582, 80, 25);
    StatusLabel.setBounds(20, 536, 365, 20);
    WriteButton.setBounds(20, 582, 80, 25);
    // Hidden but still tied to its handler below, as is ReadButton, so making it visible is enough
    // to put it to use.
    WriteButton.setVisible(false);
    ReadButton.setBounds(112, 582, 80, 25);
    ReadButton.setVisible(false);

    // The font is set label by label, so a label added to the window has to be added to this list
    // as well, and to the next one if it is a title.
    for (fw::ui::Label* label :
         {&IPAddressTitleLabel, &IPAddressLabel, &LoginTitleLabel, &LoginLabel,
          &ComputerIDTitleLabel, &ComputerNameLabel, &EmailAddressTitleLabel, &DeptTitleLabel,
          &UserNameTitleLabel, &IPAddressTitleLabel1, &LoginTitleLabel1, &ComputerIDTitleLabel1,
          &ServerIPAddressLabel, &ServerSignatureLabel, &ServerNameLabel, &OrganizationTitleLabel,
          &OrganizationLabel, &StatusLabel})
        arial(*label);
    for (fw::ui::Label* title :
         {&IPAddressTitleLabel, &LoginTitleLabel, &ComputerIDTitleLabel, &EmailAddressTitleLabel,
          &DeptTitleLabel, &UserNameTitleLabel, &IPAddressTitleLabel1, &LoginTitleLabel1,
          &ComputerIDTitleLabel1, &OrganizationTitleLabel})
        alignRight(*title);

    // The text fields in the design's focus order.
    setTabOrder(IPAddressTextField.widget(), UserNameTextField.widget());
    // Qt builds the focus order pair by pair, so the second field of one call has to be the first
    // of the next; reordering the calls would break the chain.
    setTabOrder(UserNameTextField.widget(), DeptTextField.widget());
    setTabOrder(DeptTextField.widget(), EmailAddressTextField.widget());

    // Each pair of control and event corresponds to a method whose name joins the two with an
    // underscore, such as IPAddressTextField_KeyDown, so a renamed control needs its handler
    // renamed too.
    CX_HANDLE(IPAddressTextField, KeyDown);
    CX_HANDLE(ConnectWithCXSButton, Action);
    CX_HANDLE(RegisterWithCXSButton, Action);
    CX_HANDLE(UserNameTextField, KeyDown);
    CX_HANDLE(DeptTextField, KeyDown);
    CX_HANDLE(EmailAddressTextField, KeyDown);
    CX_HANDLE(DoneButton, Action);
    CX_HANDLE_TIMER(StatusOffTimer);
    CX_HANDLE_TIMER(CXSGetInitialDataTimer);
    CX_HANDLE(WriteButton, Action);
    CX_HANDLE(ReadButton, Action);
}

// Fills in the user's side of the window. The local address is looked up for the server address
// that stands in the field at this moment, so a later edit of the field does not change the label
// by itself.
void CXServerDialog::Event_Open() {
    LoginLabel.setDataText(platform::userFullName());
    IPAddressLabel.setDataText(CXServer::socketLocalAddress(IPAddressTextField.Text()));
    ComputerNameLabel.setDataText(platform::computerName());
}

// Each field takes a typed key its filter passes, and the editing keys.
bool CXServerDialog::IPAddressTextField_KeyDown(const std::string& key) {
    // True refuses the key. "5" passes the filter and gives false; a letter fails it and is
    // refused unless itsAControlKey accepts it.
    return !CXServer::isAddressCharacter(key) && !Module1::itsAControlKey(key);
}

bool CXServerDialog::UserNameTextField_KeyDown(const std::string& key) {
    // isForbiddenCharacter is true when the key holds none of the forbidden characters, so the
    // negation is needed: for "<" it returns false, and the key is refused.
    return !CXServer::isForbiddenCharacter(key) && !Module1::itsAControlKey(key);
}

bool CXServerDialog::DeptTextField_KeyDown(const std::string& key) {
    return !CXServer::isForbiddenCharacter(key) && !Module1::itsAControlKey(key);
}

bool CXServerDialog::EmailAddressTextField_KeyDown(const std::string& key) {
    // This filter lists what is allowed instead of what is forbidden, so a space or an accented
    // letter is refused here though the name field takes it.
    return !CXServer::isUserNameCharacter(key) && !Module1::itsAControlKey(key);
}

// shownWheel may be null when no wheel is to be shown or the caller has shown it already;
// hiddenOnRefusal is required, because a command that was not sent gets no reply that could end
// the wait.
void CXServerDialog::sendCommand(int code, bool quick, fw::ui::ProgressWheel* shownWheel,
                                 fw::ui::ProgressWheel& hiddenOnRefusal,
                                 const std::string& progress) {
    // The wheel is shown before the command is sent, so the refusal branch below can hide it
    // again.
    if (shownWheel != nullptr) shownWheel->setVisible(true);
    if (CXServer::doWindowCXSCommand(code, IPAddressTextField.Text(), quick)) {
        setStatusLabel(progress);
    } else {
        hiddenOnRefusal.setVisible(false);
        setStatusLabel("Invalid IP address entered");
    }
}

void CXServerDialog::ConnectWithCXSButton_Action() {
    ConnectProgressWheel.setVisible(true);
    // Set before the command goes out, so the flag is already in place when the reply is handled.
    CXServer::cxsFirstContact = true;
    sendCommand(CXServer::CXServerValidate, true, nullptr, ConnectProgressWheel,
                "Attempting to connect to CX Server...");
}

void CXServerDialog::RegisterWithCXSButton_Action() {
    // The key filters judge typed keys only; a pasted "<" or ">" would make
    // fields of its own in the tagged request.
    for (const fw::ui::TextField* field :
         {&UserNameTextField, &DeptTextField, &EmailAddressTextField}) {
        if (field->Text().find_first_of("<>") != std::string::npos) {
            setStatusLabel("User details may not contain \"<\" or \">\"");
            // Returning here leaves the wheel hidden and sends nothing; the user can correct the
            // field and press the button again.
            return;
        }
    }
    sendCommand(CXServer::CXUserLogin, true, &RegisterProgressWheel, RegisterProgressWheel,
                "Registering user details with CX Server...");
}

// Passes false for quick, so the initial data has 120,000 ms to arrive, against the 2,000 ms that
// ReadButton allows for the same command.
void CXServerDialog::CXSGetInitialDataTimer_Action() {
    sendCommand(CXServer::CXReadData, false, &RegisterProgressWheel, RegisterProgressWheel,
                "Retrieving user data from CX Server...");
}

void CXServerDialog::WriteButton_Action() {
    sendCommand(CXServer::CXWriteData, true, nullptr, RegisterProgressWheel,
                "Attempting to ping CX Server...");
}

// No wheel is shown for this command; the status line alone tells that it is under way.
void CXServerDialog::ReadButton_Action() {
    sendCommand(CXServer::CXReadData, true, nullptr, RegisterProgressWheel,
                "Attempting to read data from CX Server...");
}

// Hiding does not cancel a command already posted; its reply or time-out may still write to this
// window.
void CXServerDialog::DoneButton_Action() {
    Hide();
}

// The status stays until the next one.
void CXServerDialog::StatusOffTimer_Action() {}

// The prefix is added here, so callers pass the bare message: "Invalid IP address entered" is
// shown as "Status: Invalid IP address entered".
void CXServerDialog::setStatusLabel(const std::string& text) {
    // The status may carry the server's own words.
    StatusLabel.setDataText("Status: " + text);
    StatusOffTimer.setMode(fw::Timer::Mode::Single);
}
