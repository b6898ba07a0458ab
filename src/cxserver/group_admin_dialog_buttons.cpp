// The six picture buttons: each forwards its canvas's press and release to
// the picture button, which swaps its pictures and raises Action.
#include "cxserver/group_admin_dialog.h"
#include "cxserver/group_info_dialog.h"
#include "cxserver/user_info_dialog.h"

// Ties each event to the method named after the button and the event, so AddGroupButton with
// MouseUp leads to AddGroupButton_MouseUp. A new handler needs its line here as well as its
// declaration. The Remove buttons have mouse handlers only, as the class declares no Action method
// for them.
void GroupAdminDialog::bindButtonHandlers() {
    CX_HANDLE(AddGroupButton, Action);
    CX_HANDLE(AddGroupButton, MouseUp);
    CX_HANDLE(AddGroupButton, MouseDown);
    CX_HANDLE(EditGroupButton, Action);
    CX_HANDLE(EditGroupButton, MouseUp);
    CX_HANDLE(EditGroupButton, MouseDown);
    CX_HANDLE(RemoveGroupButton, MouseUp);
    CX_HANDLE(RemoveGroupButton, MouseDown);
    CX_HANDLE(AddUserButton, Action);
    CX_HANDLE(AddUserButton, MouseUp);
    CX_HANDLE(AddUserButton, MouseDown);
    CX_HANDLE(EditUserButton, Action);
    CX_HANDLE(EditUserButton, MouseUp);
    CX_HANDLE(EditUserButton, MouseDown);
    CX_HANDLE(RemoveUserButton, MouseUp);
    CX_HANDLE(RemoveUserButton, MouseDown);
}

// Add and Edit open the same information window, passing it nothing.
void GroupAdminDialog::AddGroupButton_Action() {
    // The accessor hands out one shared window, so Add and Edit bring up the same object.
    GroupInfoDialog_ImplicitInstance().Show();
}
void GroupAdminDialog::EditGroupButton_Action() {
    GroupInfoDialog_ImplicitInstance().Show();
}
void GroupAdminDialog::AddUserButton_Action() {
    UserInfoDialog_ImplicitInstance().Show();
}
void GroupAdminDialog::EditUserButton_Action() {
    UserInfoDialog_ImplicitInstance().Show();
}

// The result tells whether the press hit the drawn part of the down picture; on a miss the button
// keeps the picture it had.
bool GroupAdminDialog::AddGroupButton_MouseDown(int x, int y) {
    return AddGroupButton.setButtonDownPict(x, y);
}
// The up picture comes back wherever the mouse is released. Action is raised from inside this
// call, so AddGroupButton_Action runs before it returns.
void GroupAdminDialog::AddGroupButton_MouseUp(int x, int y) {
    AddGroupButton.setButtonUpPict(x, y);
}
bool GroupAdminDialog::EditGroupButton_MouseDown(int x, int y) {
    return EditGroupButton.setButtonDownPict(x, y);
}
void GroupAdminDialog::EditGroupButton_MouseUp(int x, int y) {
    EditGroupButton.setButtonUpPict(x, y);
}
bool GroupAdminDialog::RemoveGroupButton_MouseDown(int x, int y) {
    return RemoveGroupButton.setButtonDownPict(x, y);
}
void GroupAdminDialog::RemoveGroupButton_MouseUp(int x, int y) {
    RemoveGroupButton.setButtonUpPict(x, y);
}
// The user buttons follow the same path as the group buttons: press, release, then Action from
// within the release.
bool GroupAdminDialog::AddUserButton_MouseDown(int x, int y) {
    return AddUserButton.setButtonDownPict(x, y);
}
void GroupAdminDialog::AddUserButton_MouseUp(int x, int y) {
    AddUserButton.setButtonUpPict(x, y);
}
bool GroupAdminDialog::EditUserButton_MouseDown(int x, int y) {
    return EditUserButton.setButtonDownPict(x, y);
}
void GroupAdminDialog::EditUserButton_MouseUp(int x, int y) {
    EditUserButton.setButtonUpPict(x, y);
}
bool GroupAdminDialog::RemoveUserButton_MouseDown(int x, int y) {
    return RemoveUserButton.setButtonDownPict(x, y);
}
void GroupAdminDialog::RemoveUserButton_MouseUp(int x, int y) {
    RemoveUserButton.setButtonUpPict(x, y);
}
