// The importers of the import/export window: each runs its format's reading
// in the shared frames of transfer/import/.
#include <algorithm>
#include <iterator>
#include <string>

#include "framework/event_loop.h"
#include "transfer/import/bookmark_import.h"
#include "transfer/import/text_import_frame.h"
#include "transfer/import/text_import_parsers.h"
#include "transfer/import_export_dialog.h"

using Transfer::TextFormat;

void ImportExportDialog::importAsCXText() {
    Transfer::runTextImport(*this, TextFormat::CXTab, Transfer::parseCXTabText);
}

void ImportExportDialog::importAsPWText() {
    Transfer::runTextImport(*this, TextFormat::PasswordWallet, Transfer::parsePasswordWalletText);
}

// Turns the field list into the file's column order, top row first, so dragging a row changes
// which field of a record it receives.
void ImportExportDialog::importAsCustomText(bool passwordDepot) {
    // Row texts are matched exactly, case included; a row with any other text is left out of the
    // columns without a message.
    static const char* const kColumnWords[] = {
        "Name",        "Category",      "Username", "Password",     "Type",
        "Web Address", "Last Modified", "Notes",    "Add To Notes", "Blank"};
    Transfer::CustomTextLayout layout;
    layout.passwordDepot = FormatMenu.ListIndex() == PasswordDepotItem;
    // The Password Depot export is always ";"-separated, whatever the hidden
    // popup shows.
    layout.separator = passwordDepot ? Transfer::Separator::Semicolon
                                     : Transfer::separatorNamed(SeparatorPopupMenu.Text());
    for (int row = 0; row < ServiceDataFieldsListBox.ListCount(); ++row) {
        const bool boxed =
            ServiceDataFieldsListBox.CellTypeOf(row, 0) == fw::ui::ListBox::CellType::CheckBox;
        const std::string word = ServiceDataFieldsListBox.List(row);
        const bool known = std::find(std::begin(kColumnWords), std::end(kColumnWords), word) !=
                           std::end(kColumnWords);
        // A row without a box counts as included, which covers the required fields and the whole
        // Password Depot list. An unchecked row gives no column at all, while a checked "Blank"
        // keeps one: with only "Type" and one "Blank" checked in an undragged list, the columns
        // are Name, Username, Password, Type, Blank, and a record needs five fields.
        if (known && (!boxed || ServiceDataFieldsListBox.CellCheck(row, 0)))
            layout.columns.push_back(word);
        fw::yieldToEventLoop();
    }
    // The layout is captured by reference, so the reading has to run before this method returns.
    Transfer::runTextImport(*this, TextFormat::Custom,
                            [&](std::string_view text, const std::string& importTime) {
                                return Transfer::parseCustomText(text, layout, importTime);
                            });
}

void ImportExportDialog::importAsWebBookmarks() {
    Transfer::runBookmarkImport(*this, Transfer::BookmarkFormat::WebBookmarks);
}

void ImportExportDialog::importAsWCText() {
    Transfer::runTextImport(*this, TextFormat::WebConfidential, Transfer::parseWebConfidentialText);
}

void ImportExportDialog::importAsURLManagerPro() {
    Transfer::runBookmarkImport(*this, Transfer::BookmarkFormat::URLManagerPro);
}

void ImportExportDialog::importAsTitledCustomText() {
    // Only the separator comes from the window; the columns come from the file's first line, so
    // the field list is not read.
    const Transfer::Separator separator = Transfer::separatorNamed(SeparatorPopupMenu.Text());
    Transfer::runTextImport(*this, TextFormat::TitledCustom,
                            [separator](std::string_view text, const std::string& importTime) {
                                return Transfer::parseTitledCustomText(text, separator, importTime);
                            });
}
