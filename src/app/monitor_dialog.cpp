#include "app/monitor_dialog.h"

#include <QFont>
#include <QPlainTextEdit>

#include "framework/clipboard.h"
#include "framework/text.h"
#include "util/logs.h"
#include "util/shell_state.h"

namespace {

constexpr int kWidth = 774;
constexpr int kHeight = 335;
constexpr int kMaxHeight = 32000;
constexpr int kMsgFieldHeight = 258;
constexpr int kButtonTop = 294;
// The new end of the text shows this many lines below the top of the area.
constexpr int kLinesAboveEnd = 14;

}  // namespace

MonitorDialog::MonitorDialog() : Window("MonitorDialog") {
    setTitle("Activity Monitor");
    // A document window without close box or window buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWidth(kWidth);
    setHeight(kHeight);
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(kWidth, kMaxHeight);
    setKeptOnClose(true);

    MsgField.setBounds(20, 20, 734, kMsgFieldHeight);
    QFont geneva(QStringLiteral("Geneva"));
    geneva.setPixelSize(10);
    MsgField.widget()->setFont(geneva);
    MsgField.edit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MsgField.edit()->setTabChangesFocus(true);
    // The buttons at 12 but Insert Break, at the system's size.
    setTextSize(12);
    InsertBreakButton.setTextSize(0);
    MonClosePushButton.setBounds(685, kButtonTop, 69, 25);
    ClearMonButton.setBounds(333, kButtonTop, 69, 25);
    CopyToCBButton.setBounds(20, kButtonTop, 140, 25);
    InsertBreakButton.setBounds(193, kButtonTop, 106, 25);

    setTabOrder(MsgField.widget(), MonClosePushButton.widget());
    setTabOrder(MonClosePushButton.widget(), ClearMonButton.widget());
    setTabOrder(ClearMonButton.widget(), CopyToCBButton.widget());
    setTabOrder(CopyToCBButton.widget(), InsertBreakButton.widget());

    CX_HANDLE(MonClosePushButton, Action);
    CX_HANDLE(ClearMonButton, Action);
    CX_HANDLE(CopyToCBButton, Action);
    CX_HANDLE(InsertBreakButton, Action);
}

void MonitorDialog::MonClosePushButton_Action() {
    Hide();
}

void MonitorDialog::ClearMonButton_Action() {
    MsgField.setText("");
}

void MonitorDialog::CopyToCBButton_Action() {
    fw::clipboard().setText(fw::withLineFeeds(MsgField.Text()));
}

void MonitorDialog::InsertBreakButton_Action() {
    WriteMessage(true, std::string(48, '-'));
}

void MonitorDialog::WriteMessage(bool show, const std::string& text) {
    if (!Visible()) return;
    if (!show) return;
    // Appended rather than the whole text set anew: what the user typed stays
    // where it is, and a long log is not copied for every line.
    MsgField.AppendText(text + App::logLineEnd);
    // Negative near the top: the area then shows its first line.
    MsgField.setScrollPosition(MsgField.LineOfTextEnd() - kLinesAboveEnd);
    // Callers may keep the event loop busy; the line must show now.
    MsgField.Refresh();
}

void MonitorDialog::Event_Resized() {
    const int growth = Height() - kHeight;
    MsgField.setHeight(kMsgFieldHeight + growth);
    for (fw::ui::PushButton* button :
         {&MonClosePushButton, &ClearMonButton, &CopyToCBButton, &InsertBreakButton})
        button->setTop(kButtonTop + growth);
}

namespace App {

void connectMonitorWriter() {
    Module1::setMonitorWriter([](bool show, const std::string& text) {
        MonitorDialog_ImplicitInstance().WriteMessage(show, text);
    });
    Module1::setMonitorOpener([](bool emptied) {
        MonitorDialog& monitor = MonitorDialog_ImplicitInstance();
        monitor.Show();
        if (emptied) monitor.MsgField.setText("");
        return monitor.MsgField.Text().empty();
    });
}

}  // namespace App
