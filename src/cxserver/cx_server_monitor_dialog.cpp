/*
 * Shows a running trace in a window of fixed width. The constructor places the controls for the
 * base height, and Event_Resized works out later positions from the same constants, so a change to
 * one must suit the other.
 */
#include "cxserver/cx_server_monitor_dialog.h"

#include <QPlainTextEdit>

#include "util/shell_state.h"

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr int kMaxHeight = 32000;
constexpr int kMsgFieldHeight = 300;
constexpr int kButtonTop = 355;
constexpr int kLinesAboveEnd = 14;

}  // namespace

CXServerMonitorDialog::CXServerMonitorDialog() : Window("CXServerMonitorDialog") {
    setTitle("CX Server Monitor");
    setWidth(kWidth);
    setHeight(kHeight);
    // Only the height changes.
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(kWidth, kMaxHeight);
    DoneButton.setBounds(500, kButtonTop, 80, 25);
    MsgField.setBounds(20, 32, 560, kMsgFieldHeight);
    MsgField.edit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MsgField.edit()->setTabChangesFocus(true);
    ClearMonButton.setBounds(48, kButtonTop, 69, 25);
    ClearMonButton.setTextSize(12);
    CX_HANDLE(ClearMonButton, Action);
    CX_HANDLE(DoneButton, Action);
}

void CXServerMonitorDialog::WriteMessage(const std::string& text) {
    if (!Visible()) return;
    MsgField.AppendText(text + App::logLineEnd);
    MsgField.setScrollPosition(MsgField.LineOfTextEnd() - kLinesAboveEnd);
    MsgField.Refresh();
}

void CXServerMonitorDialog::ClearMonButton_Action() {
    MsgField.setText("");
}

void CXServerMonitorDialog::DoneButton_Action() {
    Close();
}

void CXServerMonitorDialog::Event_Resized() {
    // Growth counts from the base height, not from the last size: at height 450 it is 50, so the
    // field becomes 350 high and both buttons move to 405.
    const int growth = Height() - kHeight;
    MsgField.setHeight(kMsgFieldHeight + growth);
    DoneButton.setTop(kButtonTop + growth);
    ClearMonButton.setTop(kButtonTop + growth);
}
