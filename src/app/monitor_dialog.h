// The activity monitor: the program's diagnostic log window, one large text
// area to which the rest of the program appends one-line reports. Nothing is
// kept while it is hidden: a line written then is lost. Made hidden and never
// closed (it has no close box; Done hides it), so its text lives for the run.
#pragma once

#include <string>

#include "framework/ui/implicit_instance.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_area.h"
#include "framework/ui/window.h"

class MonitorDialog : public fw::ui::Window {
public:
    MonitorDialog();

    fw::ui::TextArea MsgField{*this};
    fw::ui::PushButton MonClosePushButton{*this, "Done"};
    fw::ui::PushButton ClearMonButton{*this, "Clear"};
    fw::ui::PushButton CopyToCBButton{*this, "Copy To Clipboard"};
    fw::ui::PushButton InsertBreakButton{*this, "Insert Break"};

    // Adds text and a line end to the log, scrolled so that the new end shows,
    // and redraws it at once. Does nothing while the window is hidden or when
    // show is false; it never shows, raises or focuses the window.
    void WriteMessage(bool show, const std::string& text);

    // Done hides the window, keeping its text; Clear empties it; Copy To
    // Clipboard puts the whole text there, its lines ended by LF (not
    // recorded as the program's own copy, so no clipboard clearing removes
    // it); Insert Break adds the break line.
    void MonClosePushButton_Action();
    void ClearMonButton_Action();
    void CopyToCBButton_Action();
    void InsertBreakButton_Action();

    // The text area grows with the window's height; the buttons keep to the
    // bottom edge.
    void Event_Resized() override;
};

CX_IMPLICIT_INSTANCE(MonitorDialog)

namespace App {

// Routes the lines meant for the monitor (Module1::setMonitorWriter) to the
// monitor's WriteMessage, and the requests to show it (setMonitorOpener) to
// the window. Called once at start-up.
void connectMonitorWriter();

}  // namespace App
