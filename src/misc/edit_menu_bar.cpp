/*
 * Builds an Edit menu whose items act on the QLineEdit or QPlainTextEdit that has the keyboard
 * focus. canDo judges what that control allows, both when the items are enabled and again just
 * before doCommand acts. The focused control is looked up afresh each time, so the menu keeps no
 * pointer to one. A single bar is held in theEditMenuBar from the first request until it is
 * released.
 */
#include "misc/edit_menu_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

namespace {

std::unique_ptr<EditMenuBar> theEditMenuBar;

enum class Command { Cut, Copy, Paste, Clear };

// False too when the clipboard holds only something without text, such as a picture, so Paste is
// then disabled.
bool clipboardHasText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr && !clipboard->text().isEmpty();
}

// Whether the focused control can carry out command.
bool canDo(Command command) {
    // Null when nothing has the focus; both casts then give null and the answer is false.
    QWidget* focused = QApplication::focusWidget();
    if (auto* field = qobject_cast<QLineEdit*>(focused)) {
        const bool selection = field->hasSelectedText();
        // A masked field gives nothing away.
        const bool revealing = field->echoMode() == QLineEdit::Normal;
        switch (command) {
            case Command::Cut:
                return selection && revealing && !field->isReadOnly();
            case Command::Copy:
                return selection && revealing;
            case Command::Paste:
                return !field->isReadOnly() && clipboardHasText();
            // Allowed in a masked field, because deleting reveals nothing: with part of a password
            // selected, Cut and Copy are refused but Clear is not.
            case Command::Clear:
                return selection && !field->isReadOnly();
        }
    }
    // A text area has no echo mode, so only the selection, the read-only state and the clipboard
    // count.
    if (auto* area = qobject_cast<QPlainTextEdit*>(focused)) {
        const bool selection = area->textCursor().hasSelection();
        switch (command) {
            case Command::Cut:
                return selection && !area->isReadOnly();
            case Command::Copy:
                return selection;
            case Command::Paste:
                return !area->isReadOnly() && clipboardHasText();
            case Command::Clear:
                return selection && !area->isReadOnly();
        }
    }
    return false;
}

void doCommand(Command command) {
    // Checked again because the focus, selection or clipboard may have changed since the items
    // were last enabled.
    if (!canDo(command)) return;
    QWidget* focused = QApplication::focusWidget();
    if (auto* field = qobject_cast<QLineEdit*>(focused)) {
        switch (command) {
            case Command::Cut:
                field->cut();
                break;
            case Command::Copy:
                field->copy();
                break;
            case Command::Paste:
                field->paste();
                break;
            // Deletes the selection without copying it.
            case Command::Clear:
                // Without a selection del() would remove the character after the cursor; canDo has
                // made sure that there is one.
                field->del();
                break;
        }
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(focused)) {
        switch (command) {
            case Command::Cut:
                area->cut();
                break;
            case Command::Copy:
                area->copy();
                break;
            case Command::Paste:
                area->paste();
                break;
            case Command::Clear:
                // textCursor() returns a copy, but an edit made through it still changes the
                // area's document.
                area->textCursor().removeSelectedText();
                break;
        }
    }
}

}  // namespace

EditMenuBar::EditMenuBar() {
    Untitled1();
}

void EditMenuBar::Untitled1() {
    fw::ui::Menu& edit = addMenu("EditMenu", "&Edit");
    struct ItemDesign {
        const char* name;
        const char* text;
        const char* shortcut;
        Command command;
    };
    for (const ItemDesign& design : {ItemDesign{"EditCut", "Cu&t", "Ctrl+X", Command::Cut},
                                     ItemDesign{"EditCopy", "&Copy", "Ctrl+C", Command::Copy},
                                     ItemDesign{"EditPaste", "&Paste", "Ctrl+V", Command::Paste},
                                     ItemDesign{"EditClear", "Clear", "", Command::Clear}}) {
        fw::ui::MenuItem& item =
            findMenu("EditMenu")->addItem(design.name, design.text, design.shortcut);
        item.setAutoEnable(true);
        item.setTextEditCommand(true);
        // Copied for the handler, which runs long after the loop's list of designs is gone.
        const Command command = design.command;
        // The handler's name is built from the item's: "EditCut" gives
        // "EditMenuBar.EditCut_Action".
        item.Action.bind(std::string("EditMenuBar.") + design.name + "_Action",
                         [command] { doCommand(command); });
    }
    (void)edit;
    // The items follow what the focused control can do, as the framework's
    // text controls enable them.
    setApplicationEnableMenuItems([this] {
        // These names must match the ones given to addItem above: an item that is not found is
        // skipped silently and keeps its state.
        const std::pair<const char*, Command> items[] = {{"EditCut", Command::Cut},
                                                         {"EditCopy", Command::Copy},
                                                         {"EditPaste", Command::Paste},
                                                         {"EditClear", Command::Clear}};
        for (const auto& [name, command] : items)
            if (fw::ui::MenuItem* item = findItem(name)) item->setEnabled(canDo(command));
    });
}

EditMenuBar& EditMenuBar_ImplicitInstance() {
    if (!theEditMenuBar) theEditMenuBar = std::make_unique<EditMenuBar>();
    return *theEditMenuBar;
}

// Asks without making the bar, which a call to EditMenuBar_ImplicitInstance would do.
bool EditMenuBar_Exists() {
    return theEditMenuBar != nullptr;
}

// References obtained earlier are invalid after this; the next call to
// EditMenuBar_ImplicitInstance makes a new bar.
void EditMenuBar_Release() {
    theEditMenuBar.reset();
}

namespace Misc {

bool dialogsInstallEditMenuBar() {
#ifdef CX_DIALOG_EDIT_MENU_BAR
    return true;
#else
    return false;
#endif
}

void installDialogEditMenuBar(fw::ui::Window& window) {
#ifdef CX_DIALOG_EDIT_MENU_BAR
    // Makes the bar if no earlier call has; every window given here gets the same one.
    EditMenuBar_ImplicitInstance().installIn(window);
#else
    (void)window;
#endif
}

}  // namespace Misc
