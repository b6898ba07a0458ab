// The "Group Information" window of the group management window: a group's
// name and its three administrators, fixed sample texts.
#pragma once

#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/window.h"

class GroupInfoDialog : public fw::ui::Window {
public:
    GroupInfoDialog();

    fw::ui::Label GroupAdminEmail1Label{*this, "Hanna Storm"};
    fw::ui::Label GroupAdminEmail2Label{*this, "Olof Brandt"};
    fw::ui::Label GroupAdminEmail3Label{*this, "Vera Lund"};
    fw::ui::Label GroupAdminsTitleLabel{*this, "Admins:"};
    fw::ui::Label GroupNameLabel{*this, "admin-ces"};
    fw::ui::Label GroupNameTitleLabel{*this, "Name:"};
};

CX_IMPLICIT_INSTANCE(GroupInfoDialog)
