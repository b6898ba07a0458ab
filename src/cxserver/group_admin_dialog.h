// The CX Server client's group management window: a groups list and a users
// list, each with Add, Edit and Remove picture buttons, and the details of
// one group and one user. It holds sample content only and no part of the
// program shows it; the button-style routine reaches it through its accessor
// to give the six buttons their pictures, which makes it, hidden.
#pragma once

#include <cstdint>
#include <string>

#include "delivery/canvas_button.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/style_grid.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class GroupAdminDialog : public fw::ui::Window {
public:
    enum UserTypeEnum : int32_t { ViewGroups = 0, ManageGroups = 1, ManageAll = 2 };

    GroupAdminDialog();

    int32_t UserType = ViewGroups;
    std::string GroupName;
    std::string UserName;
    std::string UserDept;
    std::string UserEmail;
    bool isEditUserButtonOn = false;
    bool isEditGroupButtonOn = false;

    // Controls in creation order.
    fw::ui::StyleGrid GroupsStyleGrid{*this};
    fw::ui::StyleGrid UsersStyleGrid{*this};
    fw::ui::Label GroupNameTitleLabel{*this, "Name:"};
    fw::ui::Label GroupNameLabel{*this, "admin-ces"};
    fw::ui::Label GroupAdminsTitleLabel{*this, "Admins:"};
    fw::ui::Label GroupAdminEmail1Label{*this, "Alice Marsh"};
    fw::ui::Label GroupAdminEmail2Label{*this, "Tomas Brede"};
    fw::ui::Label GroupAdminEmail3Label{*this, "Ines Varga"};
    fw::ui::Label UserNameTitleLabel{*this, "Name:"};
    fw::ui::Label UserNameLabel{*this, "Peter Holm"};
    fw::ui::Label UserDeptTitleLabel{*this, "Dept:"};
    fw::ui::Label UserDeptLabel{*this, "Main Office"};
    fw::ui::Label UserEmailTitleLabel{*this, "Email:"};
    fw::ui::Label UserEmailLabel{*this, "p.holm@example.com"};
    fw::ui::Label GroupHeadingLabel{*this, "Groups"};
    fw::ui::Label UserHeadingLabel{*this, "Users"};
    CanvasButtonClass AddGroupButton{*this};
    CanvasButtonClass EditGroupButton{*this};
    CanvasButtonClass RemoveGroupButton{*this};
    CanvasButtonClass AddUserButton{*this};
    CanvasButtonClass EditUserButton{*this};
    CanvasButtonClass RemoveUserButton{*this};
    fw::ui::TextField GroupSearchTextField{*this};
    fw::ui::TextField UserSearchTextField{*this};
    fw::ui::Label IPAddressTitleLabel{*this, "IP Address:"};
    fw::ui::Label IPAddressLabel{*this, "192.0.2.41"};
    fw::ui::Label LoginLabel{*this, "pholm"};
    fw::ui::Label ComputerIDTitleLabel{*this, "Device ID:"};
    fw::ui::Label ComputerIDLabel{*this, "ED67D89"};
    fw::ui::Label LoginTitleLabel{*this, "Login:"};

    void AddGroupButton_Action();
    bool AddGroupButton_MouseDown(int x, int y);
    void AddGroupButton_MouseUp(int x, int y);
    void EditGroupButton_Action();
    bool EditGroupButton_MouseDown(int x, int y);
    void EditGroupButton_MouseUp(int x, int y);
    bool RemoveGroupButton_MouseDown(int x, int y);
    void RemoveGroupButton_MouseUp(int x, int y);
    void AddUserButton_Action();
    bool AddUserButton_MouseDown(int x, int y);
    void AddUserButton_MouseUp(int x, int y);
    void EditUserButton_Action();
    bool EditUserButton_MouseDown(int x, int y);
    void EditUserButton_MouseUp(int x, int y);
    bool RemoveUserButton_MouseDown(int x, int y);
    void RemoveUserButton_MouseUp(int x, int y);
    void Event_Open() override;

    // Stores the user type, shows the panels it may see (any other value
    // changes no control), then shows the window, not modally.
    void displayUserWindow(int32_t userType);

private:
    void bindButtonHandlers();
};

CX_IMPLICIT_INSTANCE(GroupAdminDialog)
