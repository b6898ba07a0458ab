// The floater window: the main window's compact stand-in, a strip that floats
// above the windows of every application. It carries the picker, the
// delivery, lock and expand buttons, the drop box, the logo and the
// distribution icon; each control is the twin of the main window's control
// of the same name, at the same place. Made hidden and kept: it is only ever
// hidden and shown.
#pragma once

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
};

CX_IMPLICIT_INSTANCE(FloaterWindow)
