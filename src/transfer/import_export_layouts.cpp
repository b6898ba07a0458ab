// The import/export window's modes and the layout of each format.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "framework/text.h"
#include "store/store_state.h"
#include "transfer/import_export_dialog.h"

namespace {

using Rows = std::vector<const char*>;

const std::string kParagraph = "\r\r";

// Puts the break between texts and not after the last: "a" and "b" give "a", two returns, "b".
// Callers that want a trailing break add kParagraph themselves.
std::string paragraphs(std::initializer_list<const char*> texts) {
    std::string joined;
    for (const char* text : texts) {
        if (!joined.empty()) joined += kParagraph;
        joined += text;
    }
    return joined;
}

// The position in this table is the format's row number. setExportMode assigns the same numbers by
// hand, so adding or moving an entry here means changing them there too.
const char* const kExportRows[] = {"Custodex (CX data)", "Custodex (tab-text)",
                                   "PasswordWallet (tab-text)", "Printable (text file)",
                                   "Custom (tab-text)"};
// Tied by position to the import branch of setExportMode in the same way: the fourth entry, for
// example, is row 3, which is PasswordDepotItem.
const char* const kImportRows[] = {
    "Custodex (CX data)",          "Custodex (tab-text)",        "PasswordWallet (tab-text)",
    "Password Depot (csv-text)",   "Custom (tab, csv-text)",     "Web Bookmark File",
    "Web Confidential (tab-text)", "URL Manager Pro (tab-text)", "Titled Custom (csv-text)"};

// This table and the next two only tell the user what the format holds. Their exporters and
// importers never read the list, so editing a table changes the display and not the file.
const Rows kPrintableRows = {"Name", "Username", "Password", "Web Address", "Notes"};
const Rows kCXTabRows = {"Category",     "Name",        "Username",      "Password",
                         "Type",         "Web Address", "Last Modified", "Notes",
                         "Sub Category", "Use Count",   "Last Use Time"};
const Rows kPasswordWalletRows = {"Name",     "Web Address", "Username",
                                  "Password", "Notes",       "Category"};
// The exporter reads these rows back by their text, and a repeated "Blank" is a row of its own
// with its own check box, so up to six blank columns can be placed.
const Rows kCustomExportRows = {"Name",  "Username",      "Password", "Web Address", "Category",
                                "Type",  "Last Modified", "Notes",    "Blank",       "Blank",
                                "Blank", "Blank",         "Blank",    "Blank"};
// Each text here must also stand in kColumnWords of importAsCustomText, or its row would yield no
// column. The six "Add To Notes" and six "Blank" rows set how many such columns one file can have.
const Rows kCustomImportRows = {"Name",         "Username",     "Password",      "Web Address",
                                "Category",     "Type",         "Last Modified", "Add To Notes",
                                "Add To Notes", "Add To Notes", "Add To Notes",  "Add To Notes",
                                "Add To Notes", "Blank",        "Blank",         "Blank",
                                "Blank",        "Blank",        "Blank"};
// The order is the column order expected of the file, since importAsCustomText reads it from the
// list. The three "Blank" rows hold the places of fields that are not imported; removing one would
// shift every later field.
const Rows kPasswordDepotRows = {"Name",     "Blank",       "Password", "Blank",   "Blank",
                                 "Username", "Web Address", "Notes",    "Category"};

std::string encryptedExportHelp() {
    return paragraphs(
        {"Select the categories and master password you want included in the "
         "exported file.",
         "If the master password you include is different to your normal master "
         "password, master password recovery clues will be excluded.",
         "This allows you to create a secure password collection containing "
         "selected categories for distribution or backup."});
}

std::string customExportHelp() {
    return paragraphs({"Items can be re-ordered by dragging them around.",
                       "Check an item's checkbox to include it.",
                       "The service name, username and password items are required fields (these "
                       "items cannot be deselected)."}) +
           kParagraph;
}

std::string customImportHelp() {
    return paragraphs({"Items can be re-ordered by dragging them around.",
                       "Check an item's checkbox to include it.",
                       "Service name, username and password items are required fields (ie. "
                       "cannot be deselected).",
                       "Usually csv files use ';' separator. Please refer to the user manual for "
                       "detailed information about importing."});
}

std::string webBookmarkHelp() {
    return paragraphs(
        {"Select a web bookmark file exported from Firefox, Internet Explorer, or "
         "other web browser.",
         "If a web bookmark has a link (URL) that already exists in Custodex, that "
         "bookmark will be ignored. Otherwise, it will be added to the 'Bookmark' "
         "category."});
}

std::string webConfidentialHelp() {
    return paragraphs({"Select a 'Web Confidential' tab-text file.",
                       "Field order is: Blank, Name, Web Address, Username, Password, Notes."});
}

std::string urlManagerProHelp() {
    return "Select a 'URL Manager Pro' file." + kParagraph;
}

std::string titledCustomHelp() {
    std::string help =
        "Select a .csv file with titled columns (a row containing titles can be added manually "
        "by editing the .csv file with a text editor). Valid column titles are:" +
        kParagraph;
    // Each title ends in a single return, so the titles stand on lines of their own without the
    // empty line that paragraphs would put between them.
    for (const char* line :
         {"'Name' - Name of the service", "'Username' - Username (for a login)",
          "'Password' - Password (for a login)", "'WebAddress' - URL linked to the service",
          "'Ignore' - Ignore this column", "'AddToNotes' - Appends column to notes",
          "'Category' - Category or group"}) {
        help += line;
        help += "\r";
    }
    return help;
}

// Where the password field goes: nowhere, below its own title label, or in the place of the field
// list, which that layout hides.
enum class Password { Hidden, UnderTitle, AtFieldList };

// One format's layout. Unset optionals leave their control's content alone
// (the list's rows, the help label's text) and hide it.
struct Layout {
    // formatMenuChange fills these members by position in braces, so their order matters: {fields,
    // &kPrintableRows} sets title and rows and leaves the rest at the defaults given here.
    std::optional<std::string> title = std::nullopt;
    // Points at one of the tables above and does not own it; null means the format shows no field
    // list.
    const Rows* rows = nullptr;
    // Governs both dragging and check boxes, which are wanted only where the user chooses the
    // columns.
    bool customList = false;
    std::optional<std::string> help = std::nullopt;
    bool categories = false;
    Password password = Password::Hidden;
    bool passwordTitle = false;
    bool separator = false;
};

}  // namespace

void ImportExportDialog::setExportMode(bool exportMode) {
    // The mode and the row numbers are set before the menu is refilled, because formatMenuChange
    // decides by them what a selected row means.
    ExportMode = exportMode;
    if (exportMode) {
        setTitle("Export");
        ImportExportButton.setCaption("Export");
        CXEncryptedItem = 0;
        CXTabItem = 1;
        PasswordWalletItem = 2;
        PrintableItem = 3;
        CustomItem = 4;
        WebBookmarkItem = -1;
    } else {
        setTitle("Import");
        ImportExportButton.setCaption("Import");
        PrintableItem = -1;
        CXEncryptedItem = 0;
        CXTabItem = 1;
        PasswordWalletItem = 2;
        PasswordDepotItem = 3;
        CustomItem = 4;
        WebBookmarkItem = 5;
        WebConfidentialItem = 6;
        URLManagerProItem = 7;
        TitledCustomItem = 8;
    }
    FormatMenu.DeleteAllRows();
    if (exportMode) {
        for (const char* row : kExportRows)
            FormatMenu.AddRow(row);
    } else {
        for (const char* row : kImportRows)
            FormatMenu.AddRow(row);
    }
    // Row 0 is the encrypted data file in both modes. This method lays out no controls for it;
    // that is the work of formatMenuChange.
    FormatMenu.setListIndex(0);

    CategoryListBox.DeleteAllRows();
    for (size_t i = 0; i < Store::categoryList.size(); ++i) {
        const std::string& category = Store::categoryList[i];
        // Compared without regard to case, so "ALL" is left out as well.
        if (fw::equalsCI(category, "All")) continue;
        CategoryListBox.AddRow(category);
        // The list row can differ from i once "All" was skipped: with All, Bank, Mail in the
        // store, Bank has i = 1 but row 0.
        const int row = CategoryListBox.ListCount() - 1;
        CategoryListBox.setCellType(row, 0, fw::ui::ListBox::CellType::CheckBox);
        // Every category starts checked each time the mode is set, whatever was checked before.
        CategoryListBox.setCellCheck(row, 0, true);
    }
    // The password in force is never shown; an empty field stands for it.
    MasterPasswordField.setText("");
}

void ImportExportDialog::enableCheckboxes(bool enable) {
    using CellType = fw::ui::ListBox::CellType;
    for (int row = 0; row < ServiceDataFieldsListBox.ListCount(); ++row) {
        if (!enable) {
            ServiceDataFieldsListBox.setCellType(row, 0, CellType::Normal);
            continue;
        }
        const std::string text = ServiceDataFieldsListBox.List(row);
        // Without a box these three cannot be deselected, and the custom import takes a row
        // without a box as included. They are passed over, not reset, so a box already there would
        // stay.
        if (text == "Name" || text == "Username" || text == "Password") continue;
        ServiceDataFieldsListBox.setCellType(row, 0, CellType::CheckBox);
    }
}

void ImportExportDialog::FormatMenu_Change() {
    formatMenuChange();
}

// Picks a Layout for the selected row, then applies it to the controls in one pass. Since the
// second half sets the visibility of each optional control every time, nothing stays on show from
// the format chosen before; a new format needs only a branch here and its row number in
// setExportMode.
void ImportExportDialog::formatMenuChange() {
    const int row = FormatMenu.ListIndex();
    const std::string fields = "Fields Included:";
    Layout layout;
    if (row == PrintableItem) {
        layout = {fields, &kPrintableRows};
    } else if (row == CXTabItem) {
        layout = {fields, &kCXTabRows};
    } else if (row == CXEncryptedItem) {
        // The same row serves both directions, so the mode decides: an export asks for categories
        // and a password to include, an import only for the password of the file.
        if (ExportMode) {
            layout = {"Categories To Export:", nullptr, false, encryptedExportHelp(), true,
                      Password::UnderTitle,    true};
        } else {
            layout = {"Master Password Of File:", nullptr, false, std::nullopt, false,
                      Password::AtFieldList};
        }
    } else if (row == PasswordWalletItem) {
        layout = {fields, &kPasswordWalletRows};
    } else if (row == CustomItem) {
        if (ExportMode) {
            layout = {fields, &kCustomExportRows, true, customExportHelp()};
        } else {
            layout = {fields, &kCustomImportRows, true, customImportHelp()};
            // Set by name because it is the last member; in the braces, all the members before it
            // would have to be written out.
            layout.separator = true;
        }
    } else if (row == PasswordDepotItem) {
        // Neither draggable nor boxed, so the rows keep the file's fixed order and all nine become
        // columns.
        layout = {fields, &kPasswordDepotRows};
    } else if (row == WebBookmarkItem) {
        layout = {std::nullopt, nullptr, false, webBookmarkHelp()};
    } else if (row == WebConfidentialItem) {
        layout = {std::nullopt, nullptr, false, webConfidentialHelp()};
    } else if (row == URLManagerProItem) {
        layout = {std::nullopt, nullptr, false, urlManagerProHelp()};
    } else if (row == TitledCustomItem) {
        layout = {std::nullopt, nullptr, false, titledCustomHelp()};
        layout.separator = true;
    } else {
        // A row that matches no format leaves the window exactly as it was.
        return;
    }

    ServiceTitleText.setVisible(layout.title.has_value());
    if (layout.title) ServiceTitleText.setText(*layout.title);
    ServiceDataFieldsListBox.setVisible(layout.rows != nullptr);
    if (layout.rows) {
        // The rows are rebuilt on each choice, so an order dragged or boxes checked earlier are
        // lost, even when the same custom format is chosen again.
        ServiceDataFieldsListBox.DeleteAllRows();
        for (const char* text : *layout.rows)
            ServiceDataFieldsListBox.AddRow(text);
        ServiceDataFieldsListBox.setDragReorderRows(layout.customList);
        // Works on the rows present, so it has to follow the loop that adds them.
        enableCheckboxes(layout.customList);
    }
    HelpText.setVisible(layout.help.has_value());
    if (layout.help) HelpText.setText(*layout.help);
    CategoryListBox.setVisible(layout.categories);
    SetAllButton.setVisible(layout.categories);
    ClearAllButton.setVisible(layout.categories);
    const bool password = layout.password != Password::Hidden;
    MasterPasswordField.setVisible(password);
    UnmaskButton.setVisible(password);
    if (layout.password == Password::UnderTitle) {
        // With the title at top 300 from the constructor, the field goes to 320 and the button,
        // two higher, to 318.
        MasterPasswordField.setTop(MasterPasswordTitleText.Top() + 20);
        MasterPasswordField.setLeft(MasterPasswordTitleText.Left());
        UnmaskButton.setTop(MasterPasswordTitleText.Top() + 18);
    } else if (layout.password == Password::AtFieldList) {
        // The list is hidden in this layout but keeps its bounds, so with its top at 91 the field
        // goes to 91 and the button to 89.
        MasterPasswordField.setTop(ServiceDataFieldsListBox.Top());
        MasterPasswordField.setLeft(ServiceDataFieldsListBox.Left());
        UnmaskButton.setTop(ServiceDataFieldsListBox.Top() - 2);
    }
    MasterPasswordTitleText.setVisible(layout.passwordTitle);
    // Hiding the popup does not reset its choice, which is why the Password Depot import sets its
    // separator itself.
    SeparatorPopupMenu.setVisible(layout.separator);
    SeparatorTitleText.setVisible(layout.separator);
}
