// The "User Information" window of the group management window: one user's
// details (sample values) above this machine's computer ID, login and
// address. Save and Cancel only hide it.
#pragma once

#include <string>

#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class UserInfoDialog : public fw::ui::Window {
public:
    UserInfoDialog();

    std::string UserName;
    std::string UserDept;
    std::string UserEmailAddress;
    bool isEditButtonOn = false;

    // Controls in creation order. The machine labels' texts are replaced
    // when the window opens.
    fw::ui::Label ComputerIDTitleLabel{*this, "Computer ID:"};
    fw::ui::Label ComputerIDLabel{*this, "-"};
    fw::ui::Label LoginTitleLabel{*this, "Login:"};
    fw::ui::Label LoginLabel{*this, "-"};
    fw::ui::Label EmailAddressTitleLabel{*this, "Email Address:"};
    fw::ui::Label IPAddressLabel{*this, "-"};
    fw::ui::Label IPAddressTitleLabel{*this, "IP Address:"};
    fw::ui::Label UserNameTitleLabel{*this, "User Name:"};
    fw::ui::Label DeptTitleLabel{*this, "Department:"};
    fw::ui::PushButton CancelPushButton{*this, "Cancel"};
    fw::ui::TextField UserNameTextField{*this};
    fw::ui::TextField DeptTextField{*this};
    fw::ui::TextField EmailAddressTextField{*this};
    fw::ui::PushButton SavePushButton{*this, "Save"};

    void CancelPushButton_Action();
    void SavePushButton_Action();
    void Event_Open() override;
};

CX_IMPLICIT_INSTANCE(UserInfoDialog)
