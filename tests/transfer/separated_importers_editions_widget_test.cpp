// The custom, Password Depot and titled custom importers as a person uses
// them, in both editions: the field list ticked, the separator chosen, the
// files other programs write (RFC 4180 CSV, Windows-1252, UTF-16) read, and
// the window kept open for a file it cannot read as set up.
#include <gtest/gtest.h>

#include <string>

#include "framework/text.h"
#include "transfer/importers_fixture.h"

namespace {

using transfertest::at;
using transfertest::ImportersTest;
using transfertest::Service;
using transfertest::serviceAt;
using transfertest::Strings;

// These strings must match rows of the window's format popup exactly: import() chooses the row by
// its text and stops its steps there when none matches.
constexpr const char* kCustom = "Custom (tab, csv-text)";
constexpr const char* kDepot = "Password Depot (csv-text)";
constexpr const char* kTitled = "Titled Custom (csv-text)";
// The time given to a record that brings none of its own, kept as text because serviceAt joins a
// service's values into one string. kMidnight is the same moment as the change summary shows it,
// so the two must change together.
const std::string kNow = "3786825600";
const std::string kAdded = "Service added: ";
const std::string kMidnight = " (12:00am 12/31/23)";

// Two services are already there before each import, so the first imported one is at index 2. None
// of the imported names may be Mail or Bank if the summaries are to count additions only.
class SeparatedImportersTest : public ImportersTest {
protected:
    void SetUp() override {
        logInAsAlice({Service("Mail", "Work", "me", "pw"), Service("Bank", "Home", "me", "pw")});
    }
    // Builds the message for an import that only adds; the updated count is fixed at 0. The text
    // breaks its lines with a bare carriage return.
    static std::string summary(int added) {
        return "The following changes have been made:\r\rServices added: " + std::to_string(added) +
               "\rServices updated: 0\r";
    }
};

TEST_F(SeparatedImportersTest, ACustomWindows1252TextInTheColumnsTicked) {
    const std::string e = fw::chr(0xE9);
    importFixture(
        kCustom, "custom_windows1252.txt",
        [](ImportExportDialog& w) {
            // The separator the window opens with, left alone here, so the file is read with
            // semicolons.
            EXPECT_EQ(w.SeparatorPopupMenu.Text(), ";");
            // toggleRow flips a box rather than setting it, so the columns that result depend on
            // which were ticked when the window opened.
            for (int row : {3, 4, 6})
                toggleRow(w.ServiceDataFieldsListBox, row);
        },
        summaryShown(summary(2), {kAdded + "Food / Caf" + e + " (8:40pm 12/31/23)",
                                  kAdded + "Unsorted / Club" + kMidnight}));
    const fw::FileDialogOptions& open = dialogs.fileDialogsShown().back();
    EXPECT_EQ(open.filter, "text/plain;text/csv");
    EXPECT_EQ(open.extensions, (Strings{"txt", "csv"}));
    EXPECT_EQ(fw::shownFileFilter(open), "Text files (*.txt *.csv);;All files (*)");
    EXPECT_TRUE(open.allFiles);
    // The update time comes from the file and the last-use time from the import. 3786900000 is
    // 74400 seconds after kNow, that is 20 hours 40 minutes, which the summary shows as 8:40pm.
    // The euro sign tells Windows-1252 from Latin-1, which has none.
    EXPECT_EQ(serviceAt(2), "Caf" + e + "|Food||anna|" + fw::chr(0x20AC) +
                                "-pass|https://cafe.example||Username/Password|3786900000|0|" +
                                kNow);
    // "-5" is no time: the import's.
    EXPECT_EQ(serviceAt(3), "Club|Unsorted||ben|pw|http://club.example||Username/Password|" + kNow +
                                "|0|" + kNow);
    // In order: records checked, new, updated.
    EXPECT_EQ(counters(), (std::vector<int32_t>{2, 2, 0}));
    EXPECT_EQ(namesSaved(), Store::serviceNames) << "saved at once";
    // The log words the format differently from the popup row, so kCustom can't be used here.
    EXPECT_EQ(logLines().at(1),
              "'Custom (csv, tab-text)' import completed at 12:00:00am Dec 31, "
              "2023 (2 added, 0 updated)");
}

TEST_F(SeparatedImportersTest, APasswordDepotExportIsAlwaysSemicolons) {
    importFixture(
        kDepot, "password_depot.csv",
        [](ImportExportDialog& w) {
            // The popup is hidden for this format; what it showed before
            // does not count.
            EXPECT_FALSE(w.SeparatorPopupMenu.Visible());
            // Moves the hidden popup to another row, to prove that the format splits at semicolons
            // whatever is selected.
            w.SeparatorPopupMenu.setListIndex(1);
        },
        summaryShown(summary(3), {kAdded + "Finance / Online Bank" + kMidnight,
                                  kAdded + "Home / Router" + kMidnight,
                                  kAdded + "Unsorted / Wiki" + kMidnight}));
    // The semicolon in "pa;ss" belongs to the password although it is also this format's
    // separator.
    EXPECT_EQ(serviceAt(2), "Online Bank|Finance||m" + fw::chr(0xFC) +
                                "ller|pa;ss|https://bank.example.de|PIN in safe\tcall "
                                "first|Username/Password|" +
                                kNow + "|0|" + kNow);
    EXPECT_EQ(serviceAt(3), "Router|Home||root|admin|http://192.168.1.1||Username/Password|" +
                                kNow + "|0|" + kNow);
    // A record without a category is filed under Unsorted.
    EXPECT_EQ(serviceAt(4),
              "Wiki|Unsorted||editor|w1k1|https://wiki.example.org|no "
              "category|Username/Password|" +
                  kNow + "|0|" + kNow);
}

TEST_F(SeparatedImportersTest, ATitledRfc4180FileWithCommas) {
    importFixture(
        kTitled, "titled_rfc4180.csv",
        [](ImportExportDialog& w) {
            // A failed ASSERT leaves only this lambda: the test is marked failed, but import()
            // still goes on to click Import.
            ASSERT_TRUE(testsupport::choosePopupRow(w.SeparatorPopupMenu, ","));
        },
        summaryShown(summary(3), {kAdded + "Work / Acme, Inc." + kMidnight,
                                  kAdded + "Unsorted / Plain" + kMidnight,
                                  kAdded + "Home / Tab Name" + kMidnight}));
    // Commas in the name, password and address, and the quote in the password, must survive as
    // data while commas separate the fields.
    EXPECT_EQ(serviceAt(2),
              "Acme, Inc.|Work||jo|p\"w,1|https://acme.example.com/?a=1,2|First "
              "line\tsecond line|Username/Password|" +
                  kNow + "|0|" + kNow);
    // A record without a password is stored with the word NoPassword instead of an empty value.
    EXPECT_EQ(serviceAt(3),
              "Plain|Unsorted||ann|NoPassword||note|Username/Password|" + kNow + "|0|" + kNow);
    EXPECT_EQ(serviceAt(4), "Tab Name|Home||user|pass|||Username/Password|" + kNow + "|0|" + kNow);
}

TEST_F(SeparatedImportersTest, ATitledUtf16TabText) {
    const std::string name = "Gr" + fw::chr(0xFC) + fw::chr(0xDF) + "e";
    importFixture(
        kTitled, "titled_utf16.txt",
        [](ImportExportDialog& w) {
            ASSERT_TRUE(testsupport::choosePopupRow(w.SeparatorPopupMenu, "<tab>"));
        },
        summaryShown(summary(1), {kAdded + "Post / " + name + kMidnight}));
    // The two characters of the password have no place in Windows-1252, so they come out right
    // only if the file is decoded as UTF-16.
    EXPECT_EQ(serviceAt(2), name + "|Post||kl" + fw::chr(0xE4) + "rchen|" + fw::chr(0x5BC6) +
                                fw::chr(0x7801) + "|||Username/Password|" + kNow + "|0|" + kNow);
}

// The window stays for the user to set the list or the separator right.
TEST_F(SeparatedImportersTest, AFileTheWindowCannotReadAsSetUpKeepsItOpen) {
    dialogs.expectMessage(
        "Error in import data file.\r\r3 fields expected, but 2 fields found.\r\rLines not "
        "imported: 2, the first is line 1.");
    import(kCustom, file("two.txt", "a;b\rc;d;e\r").path());
    // import() notes this right after the click on Import, before it cancels a window still open.
    EXPECT_TRUE(leftShown_);

    // One unknown title, here LastModified, is enough to refuse the file before its record is
    // looked at.
    dialogs.expectMessage(
        "Error in import data file.\r\rAn invalid title was used - only 'Name', 'Username', "
        "'Password', 'WebAddress', 'Category', 'AddToNotes' and 'Ignore' are valid.");
    import(kTitled, file("titles.csv", "Name;LastModified\rA;1\r").path());
    EXPECT_TRUE(leftShown_);
    EXPECT_EQ(counters(), (std::vector<int32_t>{0, 0, 0}));

    // Records over the limits are told in the nothing-new message.
    dialogs.expectMessage(
        "No services have been added or updated - data already synchronized.\r\r1 records "
        "checked.\r\rLines not imported: 1, the first is line 2.");
    import(kTitled, file("long.csv", "Name;Username\rA;" + std::string(101, 'u') + "\r").path());
    EXPECT_FALSE(leftShown_);
    EXPECT_EQ(Store::serviceNames, (Strings{"Mail", "Bank"}));
}

}  // namespace
