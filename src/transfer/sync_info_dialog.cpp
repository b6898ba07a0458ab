/*
 * Lays out and runs the change summary window, which has a message above and a list of changes
 * below that can be folded away. Folding hides nothing by itself: it only changes the window's
 * height, so the positions set in the constructor and the two height constants must be kept in
 * step. Title and message are taken from Module1 variables at opening, while the rows are added
 * from outside.
 */
#include "transfer/sync_info_dialog.h"

#include <QLabel>
#include <QTreeWidget>
#include <string>

#include "framework/clipboard.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "misc/general_message_dialog.h"

namespace {
constexpr int kWidth = 556;
constexpr int kTextSize = 12;
}  // namespace

SyncInfoDialog::SyncInfoDialog() : Window("SyncInfoDialog") {
    setTitle("Synchronization Complete");
    setWidth(kWidth);
    setHeight(kUnfoldedHeight);
    // Only code folds and unfolds it.
    setResizable(false);

    // Message and list both span 19 to 538, where the Close button ends too (458 + 80). Close
    // reaches down to 269, inside the folded height of 287; the list starts at 290, just below it,
    // and the copy button ends at 482, inside the unfolded 502.
    MessageText.setBounds(19, 15, 519, 209);
    MessageText.setMultiline(true);
    MessageText.label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MessageText.label()->setTextInteractionFlags(Qt::NoTextInteraction);
    MessageText.setTextSize(kTextSize);
    OKButton.setBounds(458, 244, 80, 25);
    OKButton.setTextSize(kTextSize);
    OKButton.setDefault(true);
    MoreLessText.setBounds(6, 252, 120, 20);
    MoreLessText.label()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MoreLessText.setTextSize(kTextSize);
    DisclosureTriangle1.setBounds(135, 253, 16, 16);
    DisclosureTriangle1.setValue(false);
    // The triangle takes no keyboard focus but still answers the mouse.
    DisclosureTriangle1.widget()->setFocusPolicy(Qt::NoFocus);
    ServiceChangeListBox.setBounds(19, 290, 519, 149);
    ServiceChangeListBox.setHasHeading(false);
    ServiceChangeListBox.setTextSize(kTextSize);
    ServiceChangeListBox.tree()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ServiceChangeListBox.tree()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ServiceChangeListBox.tree()->setRootIsDecorated(false);
    CopyToClipboardButton.setBounds(20, 457, 160, 25);
    CopyToClipboardButton.setTextSize(kTextSize);

    CX_HANDLE(OKButton, Action);
    CX_HANDLE(DisclosureTriangle1, Action);
    CX_HANDLE(CopyToClipboardButton, Action);
}

// Replaces the title given by the constructor. The variables are read here once, so they must be
// set before the window opens.
void SyncInfoDialog::Event_Open() {
    setTitle(Module1::messageWindowTitle);
    MessageText.setText(Module1::messageWindowText);
    setLeft(60);
    setTop(100);
}

void SyncInfoDialog::OKButton_Action() {
    Close();
}

void SyncInfoDialog::DisclosureTriangle1_Action() {
    if (DisclosureTriangle1.Value()) {
        MoreLessText.setText("Less Details:");
        setHeight(kUnfoldedHeight);
    } else {
        MoreLessText.setText("More Details:");
        setHeight(kFoldedHeight);
    }
}

// The clipboard is set once, after the last row, so the yields in the loop never leave a partial
// list there.
void SyncInfoDialog::CopyToClipboardButton_Action() {
    std::string text;
    // The count is read again before each row: a row added meanwhile goes too.
    for (int row = 0; row < ServiceChangeListBox.ListCount(); ++row) {
        text += ServiceChangeListBox.List(row);
        text += fw::LF;
        fw::yieldToEventLoop();
    }
    // Not the program's own copy: no clearing of the clipboard removes it.
    fw::clipboard().setText(text);
}
