// The "CX Server Connection" window: the server's address and Connect, the
// identity the server reports, this computer's login, name and address, the
// user's details and Register, and a one-line status. The CX Server client
// builds it, hidden, when it first reads or writes its controls; the CX
// Server menu that would show it is removed at start-up.
#pragma once

#include <string>

#include "framework/timer.h"
#include "framework/ui/group_box.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/progress.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class CXServerDialog : public fw::ui::Window {
public:
    CXServerDialog();

    // Controls in creation order.
    fw::ui::GroupBox GroupBox1{*this, "Server Settings"};
    fw::ui::Label Label1{GroupBox1, "IP address:"};
    fw::ui::TextField IPAddressTextField{GroupBox1, "192.168.1.6"};
    fw::ui::PushButton ConnectWithCXSButton{GroupBox1, "Connect"};
    fw::ui::ProgressWheel ConnectProgressWheel{GroupBox1};
    fw::ui::GroupBox GroupBox2{*this, "User Information"};
    fw::ui::Label IPAddressTitleLabel{GroupBox2, "IP Address:"};
    fw::ui::Label IPAddressLabel{GroupBox2, "-"};
    fw::ui::Label LoginTitleLabel{GroupBox2, "User Login:"};
    fw::ui::Label LoginLabel{GroupBox2, "-"};
    fw::ui::Label ComputerIDTitleLabel{GroupBox2, "Computer Name:"};
    fw::ui::Label ComputerNameLabel{GroupBox2, "-"};
    fw::ui::PushButton RegisterWithCXSButton{GroupBox2, "Register"};
    fw::ui::ProgressWheel RegisterProgressWheel{GroupBox2};
    fw::ui::Label EmailAddressTitleLabel{GroupBox2, "Email Address:"};
    fw::ui::Label DeptTitleLabel{GroupBox2, "Department:"};
    fw::ui::Label UserNameTitleLabel{GroupBox2, "User Name:"};
    fw::ui::TextField UserNameTextField{GroupBox2};
    fw::ui::TextField DeptTextField{GroupBox2};
    fw::ui::TextField EmailAddressTextField{GroupBox2};
    fw::ui::GroupBox GroupBox3{*this, "Server Information"};
    fw::ui::Label IPAddressTitleLabel1{GroupBox3, "IP Address:"};
    fw::ui::Label LoginTitleLabel1{GroupBox3, "Server Signature:"};
    fw::ui::Label ComputerIDTitleLabel1{GroupBox3, "Server Name:"};
    fw::ui::Label ServerIPAddressLabel{GroupBox3, "-"};
    fw::ui::Label ServerSignatureLabel{GroupBox3, "-"};
    fw::ui::Label ServerNameLabel{GroupBox3, "-"};
    fw::ui::Label OrganizationTitleLabel{GroupBox3, "Organization:"};
    fw::ui::Label OrganizationLabel{GroupBox3, "-"};
    fw::ui::PushButton DoneButton{*this, "Done"};
    fw::Timer StatusOffTimer{5000};
    fw::ui::Label StatusLabel{*this, "Status:"};
    fw::Timer CXSGetInitialDataTimer{1000};
    fw::ui::PushButton WriteButton{*this, "Write"};
    fw::ui::PushButton ReadButton{*this, "Read"};

    bool IPAddressTextField_KeyDown(const std::string& key);
    void ConnectWithCXSButton_Action();
    void RegisterWithCXSButton_Action();
    bool UserNameTextField_KeyDown(const std::string& key);
    bool DeptTextField_KeyDown(const std::string& key);
    bool EmailAddressTextField_KeyDown(const std::string& key);
    void DoneButton_Action();
    void StatusOffTimer_Action();
    void CXSGetInitialDataTimer_Action();
    void WriteButton_Action();
    void ReadButton_Action();
    void Event_Open() override;

    // "Status: " + text in the status line; starts the status timer.
    void setStatusLabel(const std::string& text);

private:
    // Shows wheel (when given), sends the command as a window command and
    // shows progress, or hides the wheel and tells of a refused address.
    void sendCommand(int code, bool quick, fw::ui::ProgressWheel* shownWheel,
                     fw::ui::ProgressWheel& hiddenOnRefusal, const std::string& progress);
};

CX_IMPLICIT_INSTANCE(CXServerDialog)
