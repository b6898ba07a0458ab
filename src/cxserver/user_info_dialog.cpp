/*
 * Shows one user's details in editable fields, with facts about this machine below them. The
 * constructor only places, styles and binds the controls; Event_Open supplies the contents,
 * reading the machine's identifier, login name and address and writing the sample user into the
 * fields. Both buttons end in Hide, which leaves the window object and its texts in place.
 */
#include "cxserver/user_info_dialog.h"

#include <QFont>
#include <QLabel>
#include <initializer_list>

#include "crypto/salted_digest.h"
#include "platform/system_identity.h"

namespace {

constexpr int kArialSize = 14;

// Takes any control, so labels and text fields can share it. The control's own font is copied and
// only its family and size change.
void arial(fw::ui::Control& control) {
    QFont font = control.widget()->font();
    font.setFamily(QStringLiteral("Arial"));
    control.widget()->setFont(font);
    control.setTextSize(kArialSize);
}

}  // namespace

UserInfoDialog::UserInfoDialog() : Window("UserInfoDialog") {
    setTitle("User Information");
    setWidth(458);
    setHeight(307);
    setMinimumSize(64, 64);

    ComputerIDTitleLabel.setBounds(52, 136, 100, 20);
    ComputerIDLabel.setBounds(164, 136, 274, 20);
    LoginTitleLabel.setBounds(52, 158, 100, 20);
    LoginLabel.setBounds(164, 158, 274, 20);
    EmailAddressTitleLabel.setBounds(52, 91, 100, 20);
    IPAddressLabel.setBounds(164, 180, 274, 20);
    IPAddressTitleLabel.setBounds(52, 180, 100, 20);
    UserNameTitleLabel.setBounds(52, 31, 100, 20);
    DeptTitleLabel.setBounds(52, 61, 100, 20);
    CancelPushButton.setBounds(306, 262, 100, 25);
    UserNameTextField.setBounds(160, 32, 246, 22);
    // The department and e-mail fields are shown: their titles stand beside
    // them and the window fills them.
    DeptTextField.setBounds(160, 62, 246, 22);
    EmailAddressTextField.setBounds(160, 92, 246, 22);
    SavePushButton.setBounds(160, 262, 100, 25);

    for (fw::ui::Label* label : {&ComputerIDTitleLabel, &ComputerIDLabel, &LoginTitleLabel,
                                 &LoginLabel, &EmailAddressTitleLabel, &IPAddressLabel,
                                 &IPAddressTitleLabel, &UserNameTitleLabel, &DeptTitleLabel})
        arial(*label);
    arial(UserNameTextField);
    // The titles span x 52 to 152, so right alignment puts their ends just before the fields at
    // 160 and the machine values at 164.
    for (fw::ui::Label* title : {&ComputerIDTitleLabel, &LoginTitleLabel, &EmailAddressTitleLabel,
                                 &IPAddressTitleLabel, &UserNameTitleLabel, &DeptTitleLabel})
        title->label()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    CX_HANDLE(CancelPushButton, Action);
    CX_HANDLE(SavePushButton, Action);
}

void UserInfoDialog::Event_Open() {
    // The first and last four digits of the machine identifier's digest.
    const std::string digest = CommonModule::saltedMD5Hex(platform::machineID());
    // Of a 32-character digest this joins positions 0 to 3 and 28 to 31, eight characters in all.
    // The digest must have at least four characters: with fewer, size() - 4 wraps round to a huge
    // position and substr throws.
    ComputerIDLabel.setText(digest.substr(0, 4) + digest.substr(digest.size() - 4));
    LoginLabel.setDataText(platform::loginName());
    IPAddressLabel.setDataText(platform::localAddressTowards(""));

    // Written each time this handler runs, so it replaces whatever was typed into the three fields
    // before.
    UserName = "Jonas Ekberg";
    UserDept = "Finance/Receivables";
    UserEmailAddress = "j.ekberg@example.com";
    UserNameTextField.setText(UserName);
    DeptTextField.setText(UserDept);
    EmailAddressTextField.setText(UserEmailAddress);
}

void UserInfoDialog::CancelPushButton_Action() {
    Hide();
}

void UserInfoDialog::SavePushButton_Action() {
    Hide();
}
