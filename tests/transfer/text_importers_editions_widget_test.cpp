// The tab-text importers as a person uses them, in both editions: the own
// tab text merged by name and saved, the PasswordWallet and Web
// Confidential files of the Mac programs, the program's own exports read
// back, and what the user is told when a file is refused, cancelled, too
// large, or cannot be taken whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>

#include "framework/text.h"
#include "store/category_list.h"
#include "support/text_fit.h"
#include "transfer/importers_fixture.h"

namespace {

using transfertest::at;
using transfertest::ImportersTest;
using transfertest::Service;
using transfertest::serviceAt;
using transfertest::Strings;

// The labels are rows of the format menu, and the log line of a completed import quotes them word
// for word, so a renamed format has to be changed here too.
constexpr const char* kCXTab = "Custodex (tab-text)";
constexpr const char* kPW = "PasswordWallet (tab-text)";
constexpr const char* kWC = "Web Confidential (tab-text)";
const std::string kNow = "3786825600";  // the test clock: 12:00am 12/31/23

// The user name and password are made from the service's name ("user-Bank", "pw-Bank"), so a test
// can tell a stored service that an import left alone from one it overwrote.
Service service(const std::string& name, const std::string& category,
                const std::string& updateTime) {
    Service s(name, category, "user-" + name, "pw-" + name);
    s.updateTime = updateTime;
    return s;
}

std::string cxLine(const std::string& category, const std::string& name, const std::string& time,
                   const std::string& user = "u", const std::string& password = "p") {
    return category + "\t" + name + "\t" + user + "\t" + password +
           "\tUsername/Password\thttps://" + name + ".example\t" + time +
           "\tline 1>line 2\tSub\t3\t" + time + "\r";
}

class TextImportersTest : public ImportersTest {
protected:
    // The name hides the base fixture's logInAsAlice, which takes the services, so a test that
    // wants another list has to call ImportersTest::logInAsAlice. The three services take the
    // indexes 0 to 2, so the first one an import adds lands at 3. The minus sign before its update
    // time marks Old as deleted.
    void logInAsAlice() {
        ImportersTest::logInAsAlice({service("Mail", "Work", at(5)), service("Bank", "Home", at(6)),
                                     service("Old", "Deleted", "-" + at(4))});
    }
};

// Names match without regard to case, and the later update time wins: mail (7:00) replaces Mail
// (5:00) and brings the file's spelling, Bank is at 6:00 on both sides and stays, and the deleted
// Old moves from 4:00 to 5:00. Rail has no match and is added.
TEST_F(TextImportersTest, TheOwnTabTextMergesByNameAndIsSavedAtOnce) {
    logInAsAlice();
    const fw::FolderItem in = file(
        "own.txt", "CX data 12-30-23\r\r" + cxLine("Work", "mail", at(7)) +
                       cxLine("Home", "Bank", at(6)) + cxLine("Deleted", "Old", "-" + at(5)) +
                       "\r" + cxLine("Travel", "Rail", at(1), "", "") + cxLine("Work", "", at(1)) +
                       cxLine("Giant", "Huge", at(1), std::string(101, 'u')));
    import(kCXTab, in.path(), nullptr,
           summaryShown("The following changes have been made:\r\rServices added: 1\rServices "
                        "updated: 2\r\rLines not imported: 2, the first is line 8.\r",
                        {"Service updated: Work / mail (7:00am 12/31/23)",
                         "Service updated: Deleted / Old (5:00am 12/31/23)",
                         "Service added: Travel / Rail (1:00am 12/31/23)"}));

    // The newest entry is the open dialog of this import. It offers text files first, but a file
    // with another extension can still be picked, since allFiles is set.
    const fw::FileDialogOptions& open = dialogs.fileDialogsShown().back();
    EXPECT_EQ(open.filter, "text/plain");
    EXPECT_EQ(open.extensions, Strings{"txt"});
    EXPECT_EQ(fw::shownFileFilter(open), "Text files (*.txt);;All files (*)");
    EXPECT_TRUE(open.allFiles);
    // leftShown_ is true where the import window stays open, as after a refusal; a completed
    // import closes it.
    EXPECT_FALSE(leftShown_);
    // Records checked, added and updated. Six are checked: the two refused records count as well,
    // the blank lines do not, and Bank is checked without being updated.
    EXPECT_EQ(counters(), (std::vector<int32_t>{6, 1, 2}));
    // serviceAt has its own order of fields, not the file's: name, category, sub category, user
    // name, password, address, notes, kind of login, and then the time, the number and the update
    // time.
    EXPECT_EQ(serviceAt(0),
              "mail|Work|Sub|u|p|https://mail.example|line 1\tline 2|"
              "Username/Password|" +
                  at(7) + "|3|" + at(7));
    // An empty user name and password in the file are stored as NoUsername and NoPassword.
    EXPECT_EQ(serviceAt(3),
              "Rail|Travel|Sub|NoUsername|NoPassword|https://Rail.example|line "
              "1\tline 2|Username/Password|" +
                  at(1) + "|3|" + at(1));
    // The minus sign has to survive the merge, or the later deletion would bring Old back as a
    // live service.
    EXPECT_EQ(Store::serviceUpdateTimes[2], "-" + at(5));
    // The Huge record's category was filed before its refusal.
    EXPECT_NE(std::find(Store::categoryList.begin(), Store::categoryList.end(), "Giant"),
              Store::categoryList.end());
    // These names are the saved ones, not the store's, so they show that the import has written
    // its result without a separate save.
    EXPECT_EQ(namesSaved(), (Strings{"mail", "Bank", "Old", "Rail"}));
    // The log gets an empty line, the completion line and then the summary's change lines in the
    // same order. The lines that were not imported are not logged.
    EXPECT_EQ(logLines(), (Strings{"",
                                   "'Custodex (tab-text)' import completed at 12:00:00am Dec 31, "
                                   "2023 (1 added, 2 updated)",
                                   "Service updated: Work / mail (7:00am 12/31/23)",
                                   "Service updated: Deleted / Old (5:00am 12/31/23)",
                                   "Service added: Travel / Rail (1:00am 12/31/23)"}));
    // Only this check is left out in the portable build; the rest of the test holds for both
    // editions.
    if (!App::portableBuild) {
        // The main window's list was rebuilt.
        bool listed = false;
        for (int row = 0; row < main().ServiceMenu.ListCount(); ++row)
            listed = listed || main().ServiceMenu.List(row) == "Rail";
        EXPECT_TRUE(listed);
    }
}

// A refused header ends the import before a counter is reset or anything is saved, while an
// accepted file with nothing newer in it still goes through to the save.
TEST_F(TextImportersTest, NothingNewStillSavesAndARefusedHeaderChangesNothing) {
    logInAsAlice();
    // An odd starting value: had the refused import reset the counter, 41 would be gone.
    importWindow().RecordsCheckedCount = 41;
    // The record in this file has the eight fields the importer asks for. What is missing is the
    // blank line after the header, which the accepted files have.
    dialogs.expectMessage("The file is not a Custodex service data file.");
    import(kCXTab, file("bad.txt", "CX data\rWork\tA\tu\tp\tt\tw\t5\tn\r").path());
    EXPECT_TRUE(leftShown_) << "the window stays";
    EXPECT_EQ(counters()[0], 41);
    // The absence of the data file proves that the refusal wrote nothing. The check must come
    // before the next import, which does save.
    EXPECT_FALSE(dataFile_.exists());

    // The header may be in capitals. Mail carries the stored time of 5:00, and bank 2:00 against
    // the stored 6:00, so neither is newer: both are checked and none is updated.
    dialogs.expectMessage(
        "No services have been added or updated - data already synchronized.\r\r2 records "
        "checked.");
    import(kCXTab, file("same.txt", "CX DATA\r\r" + cxLine("Work", "Mail", at(5)) +
                                        cxLine("Home", "bank", at(2)))
                       .path());
    EXPECT_FALSE(leftShown_);
    EXPECT_EQ(namesSaved(), (Strings{"Mail", "Bank", "Old"}));
    // A match without regard to case must not rename the service when the file's record is older,
    // so "bank" leaves "Bank" as it was.
    EXPECT_EQ(Store::serviceNames[1], "Bank");
}

TEST_F(TextImportersTest, AMalformedFirstLineIsToldWithTheLinesNotImported) {
    logInAsAlice();
    dialogs.expectMessage(
        "Error in Custodex data file.\r\r8 fields expected, but 2 fields found.\r\rLines not "
        "imported: 2, the first is line 3.");
    import(kCXTab, file("short.txt", "CX data\r\ra\tb\r" + cxLine("Work", "New", at(1))).path());
    EXPECT_EQ(serviceNamesNow(), (Strings{"Mail", "Bank", "Old"}));
    // The malformed record does not count as checked either.
    EXPECT_EQ(counters(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(namesSaved(), (Strings{"Mail", "Bank", "Old"})) << "saved all the same";

    dialogs.expectMessage(
        "Error in PasswordWallet data file.\r\r6 fields expected, but 5 fields found.\r\rLines "
        "not imported: 1, the first is line 1.");
    import(kPW, file("pw.txt", "a\tb\tc\td\te\r").path());
    EXPECT_FALSE(leftShown_);
}

TEST_F(TextImportersTest, ACancelledDialogEmptiesTheChangeLinesAndKeepsTheCounters) {
    logInAsAlice();
    // A leftover change line and a count of 7 stand for an earlier import, so that what is emptied
    // and what is kept can be told apart.
    Store::ServiceChangeList = {"from before"};
    importWindow().NewCount = 7;
    for (const char* format :
         {kCXTab, kPW, kWC, "Web Bookmark File", "URL Manager Pro (tab-text)",
          "Custom (tab, csv-text)", "Password Depot (csv-text)", "Titled Custom (csv-text)"}) {
        // The formats run through the same checks, so the trace has to name the one that failed.
        // An import without a path is one whose file dialog was cancelled.
        SCOPED_TRACE(format);
        import(format, std::nullopt);
        EXPECT_TRUE(leftShown_);
        EXPECT_TRUE(Store::ServiceChangeList.empty());
        EXPECT_EQ(importWindow().NewCount, 7);
    }
    // A cancel brings up no box for these formats, neither an error nor the notice that nothing is
    // new.
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(TextImportersTest, AFileOverSixtyFourMegabytesIsRefused) {
    logInAsAlice();
    const fw::FolderItem large = file("large.txt", "CX data\r\r");
    // The limit is 64 * 1024 * 1024 = 67,108,864 bytes and the file is made one byte longer;
    // truncate sets the length without the test writing that much. The file begins with an
    // accepted header, so only its size can bring this message.
    ASSERT_EQ(::truncate(large.path().c_str(), int64_t{64} * 1024 * 1024 + 1), 0);
    dialogs.expectMessage("The file is larger than 64 MB and cannot be imported.");
    import(kCXTab, large.path());
    EXPECT_TRUE(leftShown_);
    EXPECT_EQ(serviceNamesNow(), (Strings{"Mail", "Bank", "Old"}));
}

// By the time the second record fails, the first has been taken in with its new category, and all
// of that has to be undone.
TEST_F(TextImportersTest, AFailurePartWayPutsTheStoreBackAndNamesTheImporter) {
    logInAsAlice();
    // A damaged store: two names without the other ten values.
    Store::serviceNames.push_back("Spare");
    // Broken sits at index 4, while the update times end at index 2. One extra name would not be
    // enough: an update time appended for the added New lands at index 3 and would give that name
    // a time to compare, but index 4 still has none.
    Store::serviceNames.push_back("Broken");
    // Copied after the damage and before the import, because the import has to return to exactly
    // this state.
    const Strings categories = Store::categoryList;
    // The message is the name of the importer that failed and nothing more.
    dialogs.expectMessage("ImportExportDialog.importAsCXText");
    import(kCXTab, file("in.txt", "CX data\r\r" + cxLine("Fresh", "New", at(1)) +
                                      cxLine("Work", "Broken", at(9)))
                       .path());
    EXPECT_EQ(serviceNamesNow(), (Strings{"Mail", "Bank", "Old", "Spare", "Broken"}));
    // The lists had unequal lengths before the import, and the rollback keeps them so: five names
    // and three update times. Bringing them to one length would fail here.
    EXPECT_EQ(Store::serviceUpdateTimes.size(), 3u);
    EXPECT_EQ(Store::categoryList, categories);
    EXPECT_TRUE(Store::ServiceChangeList.empty());
    // A failed import does not save, so nothing of the partial merge reaches the disk.
    EXPECT_FALSE(dataFile_.exists());
}

// Records of this format are not merged by name: one whose name is taken is added under a numbered
// name, Bank1 beside Bank, while Forum is free and keeps its own.
TEST_F(TextImportersTest, APasswordWalletFileFromTheMacAddsEveryRecord) {
    logInAsAlice();
    importFixture(kPW, "password_wallet.txt", nullptr,
                  summaryShown("The following changes have been made:\r\rServices added: "
                               "3\rServices updated: 0\r",
                               {"Service added: Finance / Bank1 (12:00am 12/31/23)",
                                "Service added: Unsorted / Mail1 (12:00am 12/31/23)",
                                "Service added: Hobbies / Forum (12:00am 12/31/23)"}));
    EXPECT_EQ(counters(), (std::vector<int32_t>{3, 3, 0}));
    // fw::chr takes a code point, so 0xE9 is the é however the file encodes it. A wallet record
    // has no sub category and no times: the first stays empty, and both times are the clock's.
    EXPECT_EQ(serviceAt(3), "Bank1|Finance||alice|s3cr" + fw::chr(0xE9) +
                                "t|https://bank.example.com|Branch 12\tAccount 7|Username/"
                                "Password|" +
                                kNow + "|0|" + kNow);
    EXPECT_EQ(serviceAt(4),
              "Mail1|Unsorted||Username|Password|||Username/Password|" + kNow + "|0|" + kNow);
    EXPECT_EQ(Store::serviceNames[1], "Bank") << "the stored service is untouched";
    EXPECT_EQ(Store::serviceUsernames[1], "user-Bank");
    EXPECT_EQ(namesSaved(), (Strings{"Mail", "Bank", "Old", "Bank1", "Mail1", "Forum"}))
        << "saved at once";
    EXPECT_EQ(logLines().at(1),
              "'PasswordWallet (tab-text)' import completed at 12:00:00am Dec "
              "31, 2023 (3 added, 0 updated)");
}

// The same program on Windows writes Windows-1252 with CR LF line ends: the
// euro sign, the umlaut and the "¬" line-break mark come through as written.
TEST_F(TextImportersTest, APasswordWalletFileFromWindowsIsReadInWindowsLetters) {
    logInAsAlice();
    const std::string ae = fw::chr(0xE4);
    importFixture(kPW, "password_wallet_windows.txt", nullptr,
                  summaryShown("The following changes have been made:\r\rServices added: "
                               "3\rServices updated: 0\r",
                               {"Service added: Ger" + ae + "te / Router (12:00am 12/31/23)",
                                "Service added: E-Mail / Mail1 (12:00am 12/31/23)",
                                "Service added: Hobbies / Forum (12:00am 12/31/23)"}));
    EXPECT_EQ(serviceAt(3), "Router|Ger" + ae + "te||admin|Geh" + fw::chr(0x20AC) +
                                "im!|http://192.168.1.1|Im Flur\tZweiter Stock|Username/"
                                "Password|" +
                                kNow + "|0|" + kNow);
    // The low and high quotation marks, U+201E and U+201C, are part of the password and must not
    // be stripped as if they quoted the field.
    EXPECT_EQ(Store::servicePasswords[4], fw::chr(0x201E) + "Post" + fw::chr(0x201C));
    EXPECT_NE(std::find(Store::categoryList.begin(), Store::categoryList.end(), "Ger" + ae + "te"),
              Store::categoryList.end());
}

// Only a file whose lines end in CR alone is the Mac program's Mac Roman;
// one with LF ends, or a single line with no end, is Windows-1252 even when
// none of its bytes is one that only Windows-1252 uses.
TEST_F(TextImportersTest, APasswordWalletFileIsMacRomanOnlyWhereItsLinesEndInCRAlone) {
    logInAsAlice();
    const std::string ae = fw::chr(0xE4), ue = fw::chr(0xFC), sz = fw::chr(0xDF);
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> added;
        std::string name;   // one of the services added
        std::string notes;  // and its notes
    };
    // A hex escape takes in every hex digit that follows it, so a literal has to be split before
    // such a letter: in "\xDFe" the e would become part of the number.
    const Case cases[] = {
        {"Windows-1252, LF ends",
         "Router\thttp://192.168.1.1\tadmin\tpw1\tIm Flur\xACZweiter Stock\tGer\xE4te\n"
         "Drucker\t\tbob\tpw2\t\tB\xFCro\n"
         "Karte\t\tcarol\tpw3\tViele Gr\xFC\xDF"
         "e\tPost\n",
         {"Service added: Ger" + ae + "te / Router (12:00am 12/31/23)",
          "Service added: B" + ue + "ro / Drucker (12:00am 12/31/23)",
          "Service added: Post / Karte (12:00am 12/31/23)"},
         "Karte",
         "Viele Gr" + ue + sz + "e"},
        {"Windows-1252, one line with no end",
         "Gr\xFC\xDF"
         "e\t\tdave\tpw4\tIm B\xFCro\tK\xFC"
         "che",
         {"Service added: K" + ue + "che / Gr" + ue + sz + "e (12:00am 12/31/23)"},
         "Gr" + ue + sz + "e",
         "Im B" + ue + "ro"},
        {"Mac Roman, CR ends",
         "M\x9F"
         "nchen\t\terin\tpw5\tGr\x9F\xA7"
         "e\xC2"
         "Tsch\x9F\x9F\tGer\x8A"
         "te\r"
         "Hamburg\t\tfrank\tpw6\t\tB\x9Fro\r",
         {"Service added: Ger" + ae + "te / M" + ue + "nchen (12:00am 12/31/23)",
          "Service added: B" + ue + "ro / Hamburg (12:00am 12/31/23)"},
         "M" + ue + "nchen",
         "Gr" + ue + sz + "e\tTsch" + ue + ue},
    };
    // The store is not emptied between the cases. Their service names therefore all differ, since
    // a repeated one would be added with a number and miss its expected line.
    int files = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        import(kPW, file("wallet" + std::to_string(++files) + ".txt", c.bytes).path(), nullptr,
               summaryShown("The following changes have been made:\r\rServices added: " +
                                std::to_string(c.added.size()) + "\rServices updated: 0\r",
                            c.added));
        // Looked up by name, because the index depends on how many services the earlier cases have
        // added.
        const auto found =
            std::find(Store::serviceNames.begin(), Store::serviceNames.end(), c.name);
        // This has to stop the test: end() gives no index at which notes could be read.
        ASSERT_NE(found, Store::serviceNames.end());
        EXPECT_EQ(Store::serviceNotes[static_cast<size_t>(found - Store::serviceNames.begin())],
                  c.notes);
    }
}

// A deletion the own tab text carries for a name the store lacks is kept and
// told as a deletion; the services whose notes were cut to the store's limit
// are counted in the summary.
TEST_F(TextImportersTest, ADeletionIsToldAsOneAndCutNotesAreCounted) {
    logInAsAlice();
    const std::string limit(5000, 'n');
    import(kCXTab,
           file("own.txt", "CX data\r\r" + cxLine("Deleted", "Gone", "-" + at(3)) +
                               cxLine("Work", "Fresh", at(2)))
               .path(),
           nullptr,
           summaryShown("The following changes have been made:\r\rServices added: 1\rServices "
                        "updated: 0\r",
                        {"Service deleted: Deleted / Gone (3:00am 12/31/23)",
                         "Service added: Work / Fresh (2:00am 12/31/23)"}));
    // Gone takes a place in the store with its minus sign kept, yet the summary tells of one
    // service added: the deletion gets its own line but is not counted.
    EXPECT_EQ(Store::serviceUpdateTimes[3], "-" + at(3));
    EXPECT_EQ(namesSaved(), (Strings{"Mail", "Bank", "Old", "Gone", "Fresh"}));

    const std::string wallet = "Long\t\tu\tp\t" + limit + "x\tHome\r" +  // one over
                               "Exact\t\tu\tp\t" + limit + "\tHome\r" +  // at the limit
                               "Wide\t\tu\tp\t" + std::string(4999, 'n') + fw::chr(0xE9) +
                               fw::chr(0xE9) + "\tHome\r" +  // one over in letters, not bytes
                               "cut short\r";
    const auto summary = summaryShown(
        "The following changes have been made:\r\rServices added: 3\rServices updated: "
        "0\r\rLines not imported: 1, the first is line 4.\rServices whose notes were cut to "
        "5000 characters: 2\r",
        {"Service added: Home / Long (12:00am 12/31/23)",
         "Service added: Home / Exact (12:00am 12/31/23)",
         "Service added: Home / Wide (12:00am 12/31/23)"});
    import(kPW, file("wallet.txt", wallet).path(), nullptr, [&](SyncInfoDialog& w) {
        // This summary has both extra lines, for lines not imported and for cut notes, so the
        // window's texts are measured here.
        testsupport::expectTextsFit(w);
    summary(w);
});
// Index 5 shows the cut, and index 6 shows that notes of exactly the limit come through whole.
EXPECT_EQ(Store::serviceNotes[5], limit);
EXPECT_EQ(Store::serviceNotes[6], limit);
}  // namespace

// The category list must be the same afterwards: the records go to Unsorted and the import files
// no category of its own.
TEST_F(TextImportersTest, AWebConfidentialFileGoesToUnsorted) {
    logInAsAlice();
    const Strings categories = Store::categoryList;
    importFixture(
        kWC, "web_confidential.txt", nullptr,
        summaryShown("The following changes have been made:\r\rServices added: "
                     "2\rServices updated: 0\r",
                     {"Service added: Unsorted / R" + fw::chr(0xE9) + "seau (12:00am 12/31/23)",
                      "Service added: Unsorted / Shop (12:00am 12/31/23)"}));
    EXPECT_EQ(serviceAt(3), "R" + fw::chr(0xE9) +
                                "seau|Unsorted||carol|pw-net|http://net.example.com|Router in "
                                "the hall|Username/Password|" +
                                kNow + "|0|" + kNow);
    EXPECT_EQ(serviceAt(4),
              "Shop|Unsorted||dave|pw-shop|https://shop.example.com||Username/"
              "Password|" +
                  kNow + "|0|" + kNow);
    EXPECT_EQ(Store::categoryList, categories);
}

// Web Confidential on Windows writes Windows-1252 with CR LF line ends.
TEST_F(TextImportersTest, AWebConfidentialFileFromWindowsIsReadInWindowsLetters) {
    logInAsAlice();
    // In Windows-1252 the byte 0xE9 is the é and 0x80 the euro sign, which the store holds as
    // U+20AC. The first field, "Login", does not become the category.
    const fw::FolderItem in =
        file("wc.txt", "Login\tR\xE9seau\thttp://net.example.com\tcarol\tGeh\x80im!\tIm Flur\r\n");
    import(
        kWC, in.path(), nullptr,
        summaryShown("The following changes have been made:\r\rServices added: "
                     "1\rServices updated: 0\r",
                     {"Service added: Unsorted / R" + fw::chr(0xE9) + "seau (12:00am 12/31/23)"}));
    EXPECT_EQ(Store::servicePasswords[3], "Geh" + fw::chr(0x20AC) + "im!");
}

// What the program's own exports write comes back: the own tab text whole,
// the PasswordWallet text as a second copy of every service.
TEST_F(TextImportersTest, TheProgramsOwnExportsImportBack) {
    // These values differ from what an import fills in by itself: a sub category, two different
    // times, the 4 and the Account No/PIN login. The own tab text has to bring all of them back.
    Service mail("Mail", "Work", "NoUsername", "pw", "https://mail", "a\tb", "In/Box", at(5), 4,
                 at(6), "Account No/PIN");
    ImportersTest::logInAsAlice({mail, service("Bank", "Home", at(6))});
    // Runs one export through the window. The handler has to be registered before ShowModal, which
    // runs it while the window is open, and the save dialog's answer has to be waiting before the
    // click that asks for it.
    const auto exportAs = [&](const char* format, const std::string& name) {
        const fw::FolderItem out = folder_.child(name);
        dialogs.onModal<ImportExportDialog>([&](ImportExportDialog& w) {
            ASSERT_TRUE(testsupport::choosePopupRow(w.FormatMenu, format));
            dialogs.answerSaveFile(out.path());
            testsupport::click(w.ImportExportButton);
        });
        ImportExportDialog& w = importWindow();
        w.setExportMode(true);
        w.formatMenuChange();
        w.ShowModal();
        return out;
    };
    const fw::FolderItem own = exportAs(kCXTab, "own.txt");
    const fw::FolderItem wallet = exportAs(kPW, "wallet.txt");
    // Kept for the comparison below, because the next login replaces the store's services with an
    // empty list.
    const std::string mailBefore = serviceAt(0);

    ImportersTest::logInAsAlice({});
    // Closes the summary without reading it, since this test looks at the store alone.
    const auto ok = [](SyncInfoDialog& w) { testsupport::click(w.OKButton); };
    import(kCXTab, own.path(), nullptr, ok);
    // The exports write category by category.
    EXPECT_EQ(serviceAt(1), mailBefore);
    // Mail was first in the store, but its category Work is written after Home, so it comes back
    // second.
    EXPECT_EQ(Store::serviceNames, (Strings{"Bank", "Mail"}));

    import(kPW, wallet.path(), nullptr, ok);
    // The first import has taken both names, so the copies are numbered. Mail1 lacks the sub
    // category, the old times, the 4 and the Account No/PIN login, for which the wallet text has
    // no field.
    EXPECT_EQ(Store::serviceNames, (Strings{"Bank", "Mail", "Bank1", "Mail1"}));
    EXPECT_EQ(serviceAt(3), "Mail1|Work||NoUsername|pw|https://mail|a\tb|Username/Password|" +
                                kNow + "|0|" + kNow);
}

// A TAB, CR or LF in a field leaves each tab text one record per service,
// and each importer reads it back: the notes' line break through the
// format's own mark, any other field with the mark or the blank in place
// of the character.
TEST_F(TextImportersTest, TabTextsWithSplittersInTheirFieldsImportBack) {
    // The mark the wallet export puts in place of a splitter. On import only the notes turn it
    // back into a TAB; in the other fields it stays as a letter.
    const std::string wallet = fw::chr(194);
    // Four fields carry a splitter: a TAB in the user name, a CR in the password, an LF at the end
    // of the address and a TAB in the notes. Written as they are, the TAB would start a new field
    // and the CR or LF a new record.
    const Service mail("Mail", "Work", "me\tyou", "p\rq", "https://mail\n", "line 1\tline 2",
                       "In/Box", at(5), 0, at(6));
    const std::string custom = "Custom (tab-text)";
    struct Case {
        std::string exportFormat;
        std::string importFormat;
        // What serviceAt has to give for Mail after the round trip.
        std::string mail;
    };
    const Case cases[] = {
        {kCXTab, kCXTab,
         "Mail|Work|In/Box|me>you|p>q|https://mail>|line 1\tline 2|Username/Password|" + at(5) +
             "|0|" + at(6)},
        {kPW, kPW,
         "Mail|Work||me" + wallet + "you|p" + wallet + "q|https://mail" + wallet +
             "|line 1\tline 2|Username/Password|" + kNow + "|0|" + kNow},
        {custom, "Custom (tab, csv-text)",
         "Mail|Work||me you|p q|https://mail |line 1 line 2|Username/Password|" + kNow + "|0|" +
             kNow},
    };
    // The custom texts' rows ticked for export and import alike: Web
    // Address, Category, and Notes as the import's first "Add To Notes".
    const std::vector<int> customRows = {3, 4, 7};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportFormat);
        const bool isCustom = c.exportFormat == custom;
        ImportersTest::logInAsAlice({service("Bank", "Home", at(6)), mail});
        const fw::FolderItem out = folder_.child("export.txt");
        dialogs.onModal<ImportExportDialog>([&](ImportExportDialog& w) {
            ASSERT_TRUE(testsupport::choosePopupRow(w.FormatMenu, c.exportFormat));
            for (int row : isCustom ? customRows : std::vector<int>{})
                toggleRow(w.ServiceDataFieldsListBox, row);
            dialogs.answerSaveFile(out.path());
            testsupport::click(w.ImportExportButton);
        });
        ImportExportDialog& window = importWindow();
        window.setExportMode(true);
        window.formatMenuChange();
        window.ShowModal();

        // The empty login frees the names, so that Mail comes back as Mail and not as Mail1, and
        // the counters show two added.
        ImportersTest::logInAsAlice({});
        // A custom text needs its layout told on import: the separator, and the same rows as were
        // ticked for the export, or its columns would be taken for other fields.
        const auto arrange = [&](ImportExportDialog& w) {
            if (!isCustom) return;
            ASSERT_TRUE(testsupport::choosePopupRow(w.SeparatorPopupMenu, "<tab>"));
            for (int row : customRows)
                toggleRow(w.ServiceDataFieldsListBox, row);
        };
        const auto ok = [](SyncInfoDialog& w) { testsupport::click(w.OKButton); };
        import(c.importFormat, out.path(), arrange, ok);
        // The exports write category by category.
        EXPECT_EQ(Store::serviceNames, (Strings{"Bank", "Mail"}));
        EXPECT_EQ(counters(), (std::vector<int32_t>{2, 2, 0}));
        // The EXPECT_EQ above does not stop the test, so the size is checked again before index 1
        // is read.
        if (Store::serviceNames.size() == 2) {
            EXPECT_EQ(serviceAt(1), c.mail);
        }
    }
}

}  // namespace
