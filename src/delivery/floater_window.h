// The floater window: the main window's compact stand-in, a strip that floats
// above the windows of every application. It carries the picker, the
// delivery, lock and expand buttons, the drop box, the logo and the
// distribution icon; each control is the twin of the main window's control
// of the same name, at the same place. Made hidden and kept: it is only ever
// hidden and shown.
#pragma once

#include <string>

#include "delivery/canvas_button.h"
#include "framework/timer.h"
#include "framework/ui/canvas.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/progress.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class FloaterWindow : public fw::ui::Window {
public:
    FloaterWindow();

    // Controls in creation order; the popups start empty and get their rows
    // from the main window's copies.
    fw::ui::PopupMenu ServiceMenu{*this};
    fw::ui::PopupMenu CategoryPopupMenu{*this};
    fw::ui::Canvas Canvas1{*this};
    CanvasButtonClass PasswordClipBButton{*this};
    CanvasButtonClass UsernameClipBButton{*this};
    CanvasButtonClass WebButton{*this};
    CanvasButtonClass LockButton{*this};
    CanvasButtonClass ExpandButton{*this};
    fw::Timer WindowMoveTimer{200};
    fw::ui::Canvas ImportExportCanvas{*this};
    fw::ui::TextField SearchEditField{*this};
    // The popup arrows are canvases drawing an arrow: the window layer has no
    // popup arrow control yet.
    fw::ui::Canvas SubCategoryPopupArrow{*this};
    // Made left of the window's edge; opening the window moves it onto the
    // user-name button's place.
    CanvasButtonClass TextclipButton{*this};
    fw::ui::Canvas SortByPopupArrow{*this};
    fw::ui::Canvas SubCategoryPopupCanvas{*this};
    fw::ui::Canvas SortByPopupCanvas{*this};
    fw::Timer SubCatSelectTimer{100};
    fw::ui::ProgressWheel DropURLProgressWheel{*this};
    fw::ui::Canvas ServiceTypePopupArrow{*this};
    fw::ui::Canvas ServiceTypePopupCanvas{*this};
    fw::ui::Canvas DropCanvas{*this};

    // Set by a mouse-down on the popup; only the change that follows such a
    // press is the user's.
    bool isClickOnServiceMenu = false;
    bool isClickOnCategoryPopupMenu = false;
    // Set while the floater refills its service list from the main window's.
    bool isMainToFloaterCopyInProgress = false;

    // The picker: every choice is handed to the main window, which copies
    // its picker back.
    bool ServiceMenu_MouseDown();
    void ServiceMenu_Change();
    bool CategoryPopupMenu_MouseDown();
    void CategoryPopupMenu_Change();
    void SearchEditField_TextChange();
    bool SearchEditField_MouseDown();
    void SubCatSelectTimer_Action();
    // The service list as a copy of the main window's, row 0 selected.
    void copyServiceListFromMain();

    // Switching back, locking, following moves.
    bool ExpandButton_MouseDown(int x, int y);
    void ExpandButton_MouseUp(int x, int y);
    void ExpandButton_Action();
    bool LockButton_MouseDown(int x, int y);
    void LockButton_MouseUp(int x, int y);
    void LockButton_Action();
    void WindowMoveTimer_Action();

    // The delivery buttons: the main window's, on the main window's service.
    bool UsernameClipBButton_MouseDown(int x, int y);
    void UsernameClipBButton_MouseUp(int x, int y);
    void UsernameClipBButton_Action();
    void UsernameClipBButton_MouseEnter();
    bool PasswordClipBButton_MouseDown(int x, int y);
    void PasswordClipBButton_MouseUp(int x, int y);
    void PasswordClipBButton_Action();
    void PasswordClipBButton_MouseEnter();
    bool TextclipButton_MouseDown(int x, int y);
    void TextclipButton_MouseUp(int x, int y);
    void TextclipButton_Action();
    void TextclipButton_MouseEnter();
    bool WebButton_MouseDown(int x, int y);
    void WebButton_MouseUp(int x, int y);
    void WebButton_Action();

    // The maker's logo: a click opens the maker's home page; the pointer
    // shows the logo cursor over it.
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_MouseEnter();
    void Canvas1_MouseExit();

    // The tooltips of the state icons, set on each hover.
    void SubCategoryPopupArrow_MouseEnter();
    void SubCategoryPopupCanvas_MouseEnter();
    void ServiceTypePopupArrow_MouseEnter();
    void ServiceTypePopupCanvas_MouseEnter();

    // The drop box: a dropped or pasted address or text becomes a new
    // service, added through the main window.
    void DropCanvas_DropObject(const fw::ui::DragItem& obj);
    bool DropCanvas_MouseDown(int x, int y);

    bool _HelpUserManual_Action();
    bool _FileQuit_Action();

    void Event_Open() override;
    void Event_Close() override;
    void Event_Activate() override;
    void Event_Moved() override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    bool Event_MouseDown(int x, int y) override;

private:
    void bindHandlers();
    // The last tooltip each delivery button was given.
    std::string usernameTooltip_, passwordTooltip_, textclipTooltip_;
};

CX_IMPLICIT_INSTANCE(FloaterWindow)
