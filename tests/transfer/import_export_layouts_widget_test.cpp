// The import/export window's two modes and the layout of every format, as a
// person chooses them in the format menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/text.h"
#include "import_export_fixture.h"

namespace {

using transfertest::checkedRows;
using transfertest::ImportExportTest;
using transfertest::rowsOf;
using Rows = std::vector<std::string>;

// The rows are in menu order and are compared whole with the format menu, so a moved, added or
// renamed row fails the test. A layout case finds its row by this same text, so a format's name
// must be spelled alike here and in kLayouts.
const Rows kExportFormats = {"Custodex (CX data)", "Custodex (tab-text)",
                             "PasswordWallet (tab-text)", "Printable (text file)",
                             "Custom (tab-text)"};
// Nine rows against five for export. The custom format is worded differently in each mode: "Custom
// (tab, csv-text)" here, "Custom (tab-text)" for export.
const Rows kImportFormats = {
    "Custodex (CX data)",          "Custodex (tab-text)",        "PasswordWallet (tab-text)",
    "Password Depot (csv-text)",   "Custom (tab, csv-text)",     "Web Bookmark File",
    "Web Confidential (tab-text)", "URL Manager Pro (tab-text)", "Titled Custom (csv-text)"};

// Where the master password field stands. UnderTitle puts it low in the window beneath its own
// title; AtFieldList puts it where the lists otherwise stand, without that title, since the
// service title above then reads "Master Password Of File:".
enum class Place { Hidden, UnderTitle, AtFieldList };

// The expected look of the window for one format in one mode. The cases are filled by position, so
// a field added or moved here must be added or moved in every entry of kLayouts.
struct LayoutCase {
    bool exportMode;
    const char* format;
    const char* title;      // nullptr: hidden
    Rows fields;            // empty: the list hidden
    // Also tells whether rows can be dragged: expectLayout expects dragging exactly where this is
    // not empty.
    Rows boxed;             // the rows with a check box
    // Only the beginning of the help text, compared without regard to letter case, so the rest of
    // the wording may change freely.
    const char* helpStart;  // nullptr: hidden
    // Covers the category list together with its two buttons, which show and hide as one.
    bool categories;
    Place password;
    bool separator;
};

// Shared by the export and the import case, so both modes must list the same eleven fields in the
// same order.
const Rows kCXTab = {"Category",     "Name",        "Username",      "Password",
                     "Type",         "Web Address", "Last Modified", "Notes",
                     "Sub Category", "Use Count",   "Last Use Time"};
// Fourteen rows: eight named fields, then six blanks. It is also the order the list must return to
// after a person has rearranged it.
const Rows kCustomExport = {"Name",  "Username",      "Password", "Web Address", "Category",
                            "Type",  "Last Modified", "Notes",    "Blank",       "Blank",
                            "Blank", "Blank",         "Blank",    "Blank"};
// Nineteen rows: seven named fields, six that add to the notes and six blanks. The repeated names
// are separate rows and each counts in the comparison.
const Rows kCustomImport = {"Name",         "Username",     "Password",      "Web Address",
                            "Category",     "Type",         "Last Modified", "Add To Notes",
                            "Add To Notes", "Add To Notes", "Add To Notes",  "Add To Notes",
                            "Add To Notes", "Blank",        "Blank",         "Blank",
                            "Blank",        "Blank",        "Blank"};

// Gives the rows that carry a check box, in their order and with repeats kept. Of the fourteen
// export rows eleven remain, from "Web Address" to the last "Blank"; of the nineteen import rows,
// sixteen.
Rows withoutRequired(const Rows& rows) {
    Rows boxed;
    for (const std::string& row : rows) {
        if (row != "Name" && row != "Username" && row != "Password") boxed.push_back(row);
    }
    return boxed;
}

// The five export cases come first, then the nine import ones, each in menu order. The opening
// test takes entries 0 and 5 by index as the encrypted file of each mode, so a case inserted
// before them shifts what it checks. The array copies the row lists above when it is initialised,
// which is why they must be defined before it.
const LayoutCase kLayouts[] = {
    {true,
     "Custodex (CX data)",
     "Categories To Export:",
     {},
     {},
     "Select the categories and master password",
     true,
     Place::UnderTitle,
     false},
    {true,
     "Custodex (tab-text)",
     "Fields Included:",
     kCXTab,
     {},
     nullptr,
     false,
     Place::Hidden,
     false},
    {true,
     "PasswordWallet (tab-text)",
     "Fields Included:",
     {"Name", "Web Address", "Username", "Password", "Notes", "Category"},
     {},
     nullptr,
     false,
     Place::Hidden,
     false},
    {true,
     "Printable (text file)",
     "Fields Included:",
     {"Name", "Username", "Password", "Web Address", "Notes"},
     {},
     nullptr,
     false,
     Place::Hidden,
     false},
    {true, "Custom (tab-text)", "Fields Included:", kCustomExport, withoutRequired(kCustomExport),
     "Items can be re-ordered by dragging them around.", false, Place::Hidden, false},
    {false,
     "Custodex (CX data)",
     "Master Password Of File:",
     {},
     {},
     nullptr,
     false,
     Place::AtFieldList,
     false},
    {false,
     "Custodex (tab-text)",
     "Fields Included:",
     kCXTab,
     {},
     nullptr,
     false,
     Place::Hidden,
     false},
    {false,
     "PasswordWallet (tab-text)",
     "Fields Included:",
     {"Name", "Web Address", "Username", "Password", "Notes", "Category"},
     {},
     nullptr,
     false,
     Place::Hidden,
     false},
    {false,
     "Password Depot (csv-text)",
     "Fields Included:",
     {"Name", "Blank", "Password", "Blank", "Blank", "Username", "Web Address", "Notes",
      "Category"},
     {},
     nullptr,
     false,
     Place::Hidden,
     false},
    {false, "Custom (tab, csv-text)", "Fields Included:", kCustomImport,
     withoutRequired(kCustomImport), "Items can be re-ordered by dragging them around.", false,
     Place::Hidden, true},
    {false,
     "Web Bookmark File",
     nullptr,
     {},
     {},
     "Select a web bookmark file",
     false,
     Place::Hidden,
     false},
    {false,
     "Web Confidential (tab-text)",
     nullptr,
     {},
     {},
     "Select a 'Web Confidential' tab-text file.",
     false,
     Place::Hidden,
     false},
    {false,
     "URL Manager Pro (tab-text)",
     nullptr,
     {},
     {},
     "Select a 'URL Manager Pro' file.",
     false,
     Place::Hidden,
     false},
    {false,
     "Titled Custom (csv-text)",
     nullptr,
     {},
     {},
     "Select a .csv file with titled columns",
     false,
     Place::Hidden,
     true},
};

// Compares every part of the window with one case, hidden parts as well as shown ones, so that a
// control left over from the format before is noticed. The checks are all EXPECT, so one wrong
// control does not keep the others from being reported.
void expectLayout(ImportExportDialog& w, const LayoutCase& c) {
    // Several formats have the same name in both modes, so the mode is part of the trace, as in
    // "import Custodex (tab-text)".
    SCOPED_TRACE(std::string(c.exportMode ? "export " : "import ") + c.format);
    EXPECT_EQ(w.ServiceTitleText.Visible(), c.title != nullptr);
    // A null title has no text to compare; the visibility check above is then the whole test.
    if (c.title) {
        EXPECT_EQ(w.ServiceTitleText.Text(), c.title);
    }
    EXPECT_EQ(w.ServiceDataFieldsListBox.Visible(), !c.fields.empty());
    if (!c.fields.empty()) {
        EXPECT_EQ(transfertest::rowsOf(w.ServiceDataFieldsListBox), c.fields);
        EXPECT_EQ(transfertest::boxedRows(w.ServiceDataFieldsListBox), c.boxed);
        // No row starts ticked, even in the custom lists that have boxes.
        EXPECT_TRUE(transfertest::checkedRows(w.ServiceDataFieldsListBox).empty());
        EXPECT_EQ(w.ServiceDataFieldsListBox.tree()->dragEnabled(), !c.boxed.empty());
    }
    EXPECT_EQ(w.HelpText.Visible(), c.helpStart != nullptr);
    if (c.helpStart) {
        EXPECT_TRUE(fw::startsWithCI(w.HelpText.Text(), c.helpStart)) << w.HelpText.Text();
    }
    using Controls = std::vector<const fw::ui::Control*>;
    for (const fw::ui::Control* control :
         Controls{&w.CategoryListBox, &w.SetAllButton, &w.ClearAllButton}) {
        EXPECT_EQ(control->Visible(), c.categories);
    }
    EXPECT_EQ(w.MasterPasswordField.Visible(), c.password != Place::Hidden);
    EXPECT_EQ(w.UnmaskButton.Visible(), c.password != Place::Hidden);
    EXPECT_EQ(w.MasterPasswordTitleText.Visible(), c.password == Place::UnderTitle);
    // Checked even while the title is hidden: its wording does not depend on the format.
    EXPECT_EQ(w.MasterPasswordTitleText.Text(), "Master Password To Include:");
    // The button stands two units above the field in both places: 318 to 320, and 89 to 91. A
    // hidden field's position is left unchecked.
    if (c.password == Place::UnderTitle) {
        EXPECT_EQ(w.MasterPasswordField.Left(), 22);
        EXPECT_EQ(w.MasterPasswordField.Top(), 320);
        EXPECT_EQ(w.UnmaskButton.Top(), 318);
    } else if (c.password == Place::AtFieldList) {
        EXPECT_EQ(w.MasterPasswordField.Left(), 22);
        EXPECT_EQ(w.MasterPasswordField.Top(), 91);
        EXPECT_EQ(w.UnmaskButton.Top(), 89);
    }
    // The button's left edge is the same for every format, hidden or not; only its height moves.
    EXPECT_EQ(w.UnmaskButton.Left(), 198);
    EXPECT_EQ(w.SeparatorPopupMenu.Visible(), c.separator);
    EXPECT_EQ(w.SeparatorTitleText.Visible(), c.separator);
    for (const fw::ui::Control* control :
         Controls{&w.StaticText1, &w.FormatMenu, &w.ImportExportButton, &w.CancelButton}) {
        EXPECT_TRUE(control->Visible());
    }
}

TEST_F(ImportExportTest, EachModeOffersItsFormatsAndOpensOnTheEncryptedFile) {
    openWindow(false, [&](ImportExportDialog& w) {
        EXPECT_EQ(w.Title(), "Import");
        EXPECT_EQ(w.ImportExportButton.Caption(), "Import");
        EXPECT_EQ(rowsOf(w.FormatMenu), kImportFormats);
        EXPECT_EQ(w.FormatMenu.ListIndex(), 0);
        // Entry 5 is the first import case, the format an opening starts on before anything is
        // chosen.
        expectLayout(w, kLayouts[5]);
        testsupport::click(w.CancelButton);
    });
    openWindow(true, [&](ImportExportDialog& w) {
        EXPECT_EQ(w.Title(), "Export");
        EXPECT_EQ(w.ImportExportButton.Caption(), "Export");
        EXPECT_EQ(rowsOf(w.FormatMenu), kExportFormats);
        expectLayout(w, kLayouts[0]);
        testsupport::click(w.CancelButton);
    });
}

// Every format in both modes, chosen in turn and then back again: each
// layout depends only on the chosen row, never on the one before (row 3 is
// the printable text in export mode although the Password Depot text held
// it in import mode).
TEST_F(ImportExportTest, EveryFormatLaysTheWindowOutAsItsOwn) {
    for (bool exportMode : {false, true}) {
        openWindow(exportMode, [&](ImportExportDialog& w) {
            // The second pass adds the step from the last format of the menu back to the first,
            // which a single pass would never take.
            for (int pass = 0; pass < 2; ++pass) {
                for (const LayoutCase& c : kLayouts) {
                    // The menu holds only its own mode's formats, so a case of the other mode
                    // could not be chosen.
                    if (c.exportMode != exportMode) continue;
                    ASSERT_TRUE(testsupport::choosePopupRow(w.FormatMenu, c.format));
                    expectLayout(w, c);
                }
            }
            testsupport::click(w.CancelButton);
        });
    }
}

TEST_F(ImportExportTest, TheCustomListIsRearrangedAndRebuiltAfresh) {
    openWindow(true, [&](ImportExportDialog& w) {
        ASSERT_TRUE(testsupport::choosePopupRow(w.FormatMenu, "Custom (tab-text)"));
        fw::ui::ListBox& fields = w.ServiceDataFieldsListBox;
        // Ticking Category before the drag lets the later check show that the tick travels with
        // the row from place 4 to place 0.
        toggleRow(fields, 4);  // Category
        toggleRow(fields, 0);  // Name: required, no box to tick
        dragRow(fields, 4, 0);
        EXPECT_EQ(rowsOf(fields)[0], "Category");
        EXPECT_EQ(checkedRows(fields), Rows{"Category"});

        ASSERT_TRUE(testsupport::choosePopupRow(w.FormatMenu, "Printable (text file)"));
        dragRow(fields, 3, 0);  // a fixed list keeps its order
        EXPECT_EQ(rowsOf(fields), (Rows{"Name", "Username", "Password", "Web Address", "Notes"}));

        // Coming back to the custom format drops both the new order and the tick.
        ASSERT_TRUE(testsupport::choosePopupRow(w.FormatMenu, "Custom (tab-text)"));
        EXPECT_EQ(rowsOf(fields), kCustomExport);
        EXPECT_TRUE(checkedRows(fields).empty());
        testsupport::click(w.CancelButton);
    });
}

TEST_F(ImportExportTest, TheSeparatorChoiceOutlastsFormatsAndOpenings) {
    openWindow(false, [&](ImportExportDialog& w) {
        ASSERT_TRUE(testsupport::choosePopupRow(w.FormatMenu, "Custom (tab, csv-text)"));
        EXPECT_EQ(rowsOf(w.SeparatorPopupMenu), (Rows{";", ",", "<tab>", "|"}));
        EXPECT_EQ(w.SeparatorPopupMenu.Text(), ";");
        ASSERT_TRUE(testsupport::choosePopupRow(w.SeparatorPopupMenu, "<tab>"));
        // This format hides the separator menu and the next one shows it again, so the choice has
        // to survive being out of sight.
        ASSERT_TRUE(testsupport::choosePopupRow(w.FormatMenu, "Web Bookmark File"));
        ASSERT_TRUE(testsupport::choosePopupRow(w.FormatMenu, "Titled Custom (csv-text)"));
        EXPECT_EQ(w.SeparatorPopupMenu.Text(), "<tab>");
        testsupport::click(w.CancelButton);
    });
    openWindow(false, [&](ImportExportDialog& w) {
        ASSERT_TRUE(testsupport::choosePopupRow(w.FormatMenu, "Custom (tab, csv-text)"));
        EXPECT_EQ(w.SeparatorPopupMenu.Text(), "<tab>");
        testsupport::click(w.CancelButton);
    });
}

// The master password in force is never put in the field: every opening
// starts with it empty, whatever was typed before.
TEST_F(ImportExportTest, EveryOpeningChecksEveryCategoryAndEmptiesThePasswordField) {
    // "All" is in the store's list but is not offered as a row; the others keep their order.
    Store::categoryList = {"Work", "All", "Bookmark", "Home"};
    openWindow(true, [&](ImportExportDialog& w) {
        EXPECT_EQ(rowsOf(w.CategoryListBox), (Rows{"Work", "Bookmark", "Home"}));
        EXPECT_EQ(checkedRows(w.CategoryListBox), (Rows{"Work", "Bookmark", "Home"}));
        // The two lists share one place.
        EXPECT_EQ(w.CategoryListBox.Left(), 22);
        EXPECT_EQ(w.CategoryListBox.Top(), 91);
        EXPECT_EQ(w.MasterPasswordField.Text(), "");
        // Row 1 is "Bookmark". Unticking it and typing a password leave traces that the next
        // opening must not show.
        toggleRow(w.CategoryListBox, 1);
        EXPECT_EQ(checkedRows(w.CategoryListBox), (Rows{"Work", "Home"}));
        testsupport::replaceText(w.MasterPasswordField, "typed");
        testsupport::click(w.CancelButton);
    });
    openWindow(true, [&](ImportExportDialog& w) {
        EXPECT_EQ(checkedRows(w.CategoryListBox), (Rows{"Work", "Bookmark", "Home"}));
        EXPECT_EQ(w.MasterPasswordField.Text(), "");
        testsupport::click(w.CancelButton);
    });
    // With "All" alone nothing is left to offer, and the list is empty.
    Store::categoryList = {"All"};
    openWindow(true, [&](ImportExportDialog& w) {
        EXPECT_EQ(w.CategoryListBox.ListCount(), 0);
        testsupport::click(w.CancelButton);
    });
}

TEST_F(ImportExportTest, SetAllAndClearAllTickEveryCategoryKeepingTheRows) {
    Store::categoryList = {"All", "A", "B", "C", "D", "E"};
    openWindow(true, [&](ImportExportDialog& w) {
        testsupport::click(w.ClearAllButton);
        EXPECT_TRUE(checkedRows(w.CategoryListBox).empty());
        // Ticks "C" alone, so that Set All starts from a mixed list and must leave a ticked row
        // ticked rather than flip it.
        toggleRow(w.CategoryListBox, 2);
        testsupport::click(w.SetAllButton);
        EXPECT_EQ(checkedRows(w.CategoryListBox), (Rows{"A", "B", "C", "D", "E"}));
        testsupport::click(w.ClearAllButton);
        EXPECT_TRUE(checkedRows(w.CategoryListBox).empty());
        EXPECT_EQ(rowsOf(w.CategoryListBox), (Rows{"A", "B", "C", "D", "E"}));
        testsupport::click(w.CancelButton);
    });
}

}  // namespace
