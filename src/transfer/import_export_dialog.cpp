/*
 * Sets up the import/export window: its fixed size, the place of every control, the first rows and
 * texts, and the handlers. The format menu and the category list stay empty here, because
 * setExportMode fills them for its mode. From then on formatMenuChange shows, hides and moves
 * these controls to suit the chosen format, so several of the bounds and texts below are only
 * starting values.
 */
#include "transfer/import_export_dialog.h"

#include <QFont>
#include <initializer_list>

#include "framework/text.h"

namespace {

constexpr int kWidth = 470;
constexpr int kHeight = 363;
constexpr int kTextPoints = 12;
constexpr int kHelpPoints = 11;
constexpr int kPasswordLimit = 100;

std::string fieldListHelp() {
    const std::string paragraph = fw::CR + fw::CR;
    return "Items can be re-ordered by dragging them around." + paragraph +
           "Check an item's checkbox to include it." + paragraph +
           "The service name, username and password items are required fields (these items "
           "cannot be deselected).";
}

// One column, no heading, a vertical scroll bar only when
// needed, one row selected at a time, rows the user can drag.
void designList(fw::ui::ListBox& list) {
    list.setHasHeading(false);
    list.tree()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.tree()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Only a starting state for the field list: formatMenuChange turns dragging on for the custom
    // formats and off for the others that show rows.
    list.setDragReorderRows(true);
}

}  // namespace

ImportExportDialog::ImportExportDialog() : Window("ImportExportDialog") {
    // Replaced by the mode.
    setTitle("Export");
    // A document window of fixed size with a close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedDesignSize(kWidth, kHeight);
    setTextPointSize(kTextPoints);

    ServiceDataFieldsListBox.setBounds(22, 91, 140, 161);
    designList(ServiceDataFieldsListBox);
    // These eight rows last until formatMenuChange first lays out a format with a row table, which
    // deletes them.
    for (const char* field : {"Name", "Category", "Username", "Password", "Type", "Web Address",
                              "Last Modified", "Notes"})
        ServiceDataFieldsListBox.AddRow(field);
    ImportExportButton.setBounds(251, 319, 80, 25);
    ImportExportButton.setDefault(true);
    // Not the window's Cancel button: Escape presses nothing.
    CancelButton.setBounds(370, 320, 80, 25);
    FormatMenu.setBounds(22, 36, 250, 20);
    StaticText1.setBounds(22, 14, 100, 20);
    ServiceTitleText.setBounds(22, 72, 160, 20);
    ServiceTitleText.setMultiline(true);
    HelpText.setBounds(185, 72, 257, 185);
    HelpText.setMultiline(true);
    QFont help = HelpText.widget()->font();
    help.setPointSize(kHelpPoints);
    // The size was changed in a copy of the font, so the label keeps its old one until the copy is
    // handed back.
    HelpText.widget()->setFont(help);
    HelpText.setText(fieldListHelp());
    CategoryListBox.setBounds(323, 91, 140, 161);
    designList(CategoryListBox);
    CategoryListBox.setVisible(false);
    MasterPasswordField.setBounds(22, 321, 170, 22);
    MasterPasswordField.setPassword(true);
    MasterPasswordField.setLimitText(kPasswordLimit);
    MasterPasswordTitleText.setBounds(22, 300, 200, 20);
    SetAllButton.setBounds(22, 265, 80, 25);
    ClearAllButton.setBounds(126, 265, 80, 25);
    UnmaskButton.setBounds(198, 319, 26, 26);
    SeparatorPopupMenu.setBounds(284, 36, 100, 20);
    // The importers pass the chosen row's text to separatorNamed, so a change of wording here must
    // be matched there.
    for (const char* separator : {";", ",", "<tab>", "|"})
        SeparatorPopupMenu.AddRow(separator);
    SeparatorPopupMenu.setListIndex(0);
    SeparatorTitleText.setBounds(284, 14, 100, 20);

    // The separator popup has no handler: its text is read when an import starts.
    CX_HANDLE(ImportExportButton, Action);
    CX_HANDLE(CancelButton, Action);
    CX_HANDLE(FormatMenu, Change);
    CX_HANDLE(SetAllButton, Action);
    CX_HANDLE(ClearAllButton, Action);
    CX_HANDLE(UnmaskButton, MouseDown);
    CX_HANDLE(UnmaskButton, MouseUp);
    CX_HANDLE(UnmaskButton, Action);
    CX_HANDLE_TIMER(DisplayPasswordTimer);
}
