// The Edit menu bar of dialogs that carry a menu bar of their own: one Edit
// menu with Cut, Copy, Paste and Clear, acting on the focused text field or
// text area and enabled when that control can carry the command out. One
// shared instance, made on the first request; the add/edit window and the
// clue editor install it only in builds with CX_DIALOG_EDIT_MENU_BAR.
#pragma once

#include "framework/ui/menu.h"

class EditMenuBar : public fw::ui::MenuBar {
public:
    EditMenuBar();

    // Makes EditMenu and its four items.
    void Untitled1();
};

// The shared instance, made on the first call.
EditMenuBar& EditMenuBar_ImplicitInstance();
// Whether the shared instance has been made.
bool EditMenuBar_Exists();
// Releases the shared instance (at the end of a run; tests between cases).
void EditMenuBar_Release();

namespace Misc {
// Installs the shared Edit menu bar in window when this build asks for it;
// otherwise nothing: the application's menu bar stays in force.
void installDialogEditMenuBar(fw::ui::Window& window);
// Whether this build has the dialogs install it (CX_DIALOG_EDIT_MENU_BAR).
bool dialogsInstallEditMenuBar();
}  // namespace Misc
