// The "CX Server Monitor" window: the CX Server client's trace, one line per
// command sent, reply decoded, time-out and socket error. Lines are kept only
// while the window is visible; no part of the program shows it, so the
// client's writers build it hidden and every line is dropped.
#pragma once

#include <string>

#include "framework/ui/implicit_instance.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_area.h"
#include "framework/ui/window.h"

class CXServerMonitorDialog : public fw::ui::Window {
public:
    CXServerMonitorDialog();

    fw::ui::PushButton DoneButton{*this, "Done"};
    fw::ui::TextArea MsgField{*this};
    fw::ui::PushButton ClearMonButton{*this, "Clear"};

    // Adds text and a line end to the log and scrolls its end into view,
    // only while the window is visible.
    void WriteMessage(const std::string& text);
    void ClearMonButton_Action();
    // Done closes the window as its close box does; the log goes with it.
    void DoneButton_Action();
    void Event_Resized() override;
};

CX_IMPLICIT_INSTANCE(CXServerMonitorDialog)
