// The change summary window: a title and a message with the counts of a
// merge (the portable edition's merge at login, an import), and behind a
// disclosure triangle the list of its change lines, which the user can copy.
// A new window is made for every report; closing it ends it. The caller sets
// Module1::messageWindowTitle and messageWindowText first, builds the window,
// adds the rows, folds it and shows it modally.
#pragma once

#include "framework/ui/disclosure_triangle.h"
#include "framework/ui/label.h"
#include "framework/ui/list_box.h"
#include "framework/ui/push_button.h"
#include "framework/ui/window.h"

class SyncInfoDialog : public fw::ui::Window {
public:
    // The window's heights: unfolded, and folded above the list.
    static constexpr int kUnfoldedHeight = 502;
    static constexpr int kFoldedHeight = 287;

    SyncInfoDialog();

    fw::ui::Label MessageText{*this};
    fw::ui::PushButton OKButton{*this, "Close"};
    fw::ui::Label MoreLessText{*this, "More Details:"};
    fw::ui::DisclosureTriangle DisclosureTriangle1{*this};
    fw::ui::ListBox ServiceChangeListBox{*this};
    fw::ui::PushButton CopyToClipboardButton{*this, "Copy To Clipboard"};

    void OKButton_Action();
    void DisclosureTriangle1_Action();
    // Every row, each followed by an LF, as one text.
    void CopyToClipboardButton_Action();
    void Event_Open() override;
};
