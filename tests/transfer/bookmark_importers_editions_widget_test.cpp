// The bookmark importers as a person uses them, in both editions: the files
// two current browsers write and a URL Manager Pro list, with the addresses
// the store's bookmarks already hold skipped and told.
#include <gtest/gtest.h>

#include <string>

#include "framework/text.h"
#include "transfer/importers_fixture.h"

namespace {

using transfertest::ImportersTest;
using transfertest::Service;
using transfertest::serviceAt;
using transfertest::Strings;

constexpr const char* kBookmarks = "Web Bookmark File";
// The time stamp expected in a new service's record, where it appears twice, on both sides of the
// 0.
const std::string kNow = "3786825600";
const std::string kAdded = "Service added: Bookmark / ";
const std::string kSkipped = "Warning - Duplicate ink (URL): Bookmark / ";

class BookmarkImportersTest : public ImportersTest {
protected:
    // The three services cover three cases. About is a bookmark, so its address is a duplicate for
    // the imports. Shop holds an address that the Firefox file has too, but in the category Work,
    // so it does not block that bookmark. Mail is given no address here and can clash by name
    // only.
    void SetUp() override {
        Service about("About", "Bookmark", "NoUsername", "NoPassword",
                      "https://www.mozilla.org/about/");
        Service shop("Shop", "Work", "me", "pw", "https://shop.example.com/");
        logInAsAlice({Service("Mail", "Work", "me", "pw"), about, shop});
    }
    // The message uses bare carriage returns as line ends. The updated count is fixed at 0, since
    // these imports only add: summary(6) differs from summary(2) in the added line alone.
    static std::string summary(int added) {
        return "The following changes have been made:\r\rServices added: " + std::to_string(added) +
               "\rServices updated: 0\r";
    }
    // name|subcategory|address of the services from index on.
    static Strings bookmarksFrom(size_t index) {
        // Reads parallel lists of the store, where one index means the same service in each. The
        // tests pass 3, the first place after the services of SetUp; an index at the end gives an
        // empty list.
        Strings out;
        for (size_t i = index; i < Store::serviceNames.size(); ++i)
            out.push_back(Store::serviceNames[i] + "|" + Store::serviceSubCategories[i] + "|" +
                          Store::serviceWebAddresses[i]);
        return out;
    }
};

TEST_F(BookmarkImportersTest, AFirefoxFile) {
    // Eight bookmarks, of which six are added. "Mail again" is skipped although SetUp holds no
    // such address: it differs from that of "Mail", added earlier from the same file, only in the
    // case of the host.
    importFixture(kBookmarks, "firefox_bookmarks.html", nullptr,
                  summaryShown(summary(6),
                               {kAdded + "Get Help (https://support.mozilla.org/products/firefox)",
                                kSkipped + "About Us (https://www.mozilla.org/about/)",
                                kAdded + "News & Views (https://news.example.org/?a=1&b=2)",
                                kAdded + "Mail (https://mail.example.com/)",
                                kAdded + "Git \"Forge\" (https://git.example.com/)",
                                kAdded + "Deep Page (http://deep.example.net/page)",
                                kSkipped + "Mail again (https://MAIL.example.com/)",
                                kAdded + "Shop (https://shop.example.com/)", "",
                                "New services added: 6", "Services ignored (duplicates): 2"}));
    // The last dialog shown is the one this import opened, so its options can be checked after the
    // fact.
    const fw::FileDialogOptions& open = dialogs.fileDialogsShown().back();
    EXPECT_EQ(open.filter, "text/HTML");
    EXPECT_EQ(open.extensions, (Strings{"htm", "html"}));
    EXPECT_EQ(fw::shownFileFilter(open), "HTML files (*.htm *.html);;All files (*)");
    EXPECT_TRUE(open.allFiles);
    // The middle field keeps at most two folder names: the page in Deep shows "DevTools/Deep",
    // with no toolbar before it. A bookmark directly in the menu keeps the slash with nothing
    // after it. Mail and Shop become Mail1 and Shop1, as their names are taken, while their
    // addresses are new among the bookmarks.
    EXPECT_EQ(bookmarksFrom(3),
              (Strings{"Get Help|Bookmarks Menu/Mozilla Firefox|https://support.mozilla.org/"
                       "products/firefox",
                       "News & Views|Bookmarks Menu/|https://news.example.org/?a=1&b=2",
                       "Mail1|Bookmarks Menu/Bookmarks Toolbar|https://mail.example.com/",
                       "Git \"Forge\"|Bookmarks Toolbar/DevTools|https://git.example.com/",
                       "Deep Page|DevTools/Deep|http://deep.example.net/page",
                       "Shop1|Bookmarks Menu/Other Bookmarks|https://shop.example.com/"}));
    // The whole record of the first new service. A bookmark brings no login, so the placeholders
    // NoUsername and NoPassword stand in those fields.
    EXPECT_EQ(serviceAt(3),
              "Get Help|Bookmark|Bookmarks Menu/Mozilla Firefox|NoUsername|"
              "NoPassword|https://support.mozilla.org/products/firefox||Username/"
              "Password|" +
                  kNow + "|0|" + kNow);
    // The second number is the added count, 6 here and 2 for the URL Manager Pro list. The first
    // is 8 in both tests, so it does not follow the number of bookmarks in the file.
    EXPECT_EQ(counters(), (std::vector<int32_t>{8, 6, 0}));
    EXPECT_EQ(namesSaved(), Store::serviceNames) << "saved at once";
    // The import's line is the second in the log; at() throws if it is missing, which fails the
    // test instead of reading past the end.
    EXPECT_EQ(logLines().at(1),
              "'Web Bookmark File' import completed at 12:00:00am Dec 31, "
              "2023 (6 added, 0 updated)");
}

TEST_F(BookmarkImportersTest, AChromeFileAndThenNothingNew) {
    importFixture(
        kBookmarks, "chrome_bookmarks.html", nullptr,
        summaryShown(summary(3), {kAdded + "Bank's Login (https://bank.example.com/login)",
                                  kAdded + "Rail " + fw::chr(0x2013) +
                                      " Tickets (https://rail.example.eu/tickets?from=A&to=B)",
                                  kAdded + "Recipes (http://recipes.example.org/)", "",
                                  "New services added: 3", "Services ignored (duplicates): 0"}));
    // The en dash in the name shows that characters beyond ASCII survive the import, and the
    // ampersand in the address is expected in plain form.
    EXPECT_EQ(bookmarksFrom(3),
              (Strings{"Bank's Login|Bookmarks/Bookmarks bar|https://bank.example.com/login",
                       "Rail " + fw::chr(0x2013) +
                           " Tickets|Bookmarks bar/Travel|https://rail.example.eu/"
                           "tickets?from=A&to=B",
                       "Recipes|Bookmarks/Other bookmarks|http://recipes.example.org/"}));

    // Must be announced before the import, because the message appears while it runs.
    dialogs.expectMessage(
        "No services have been added - data already synchronized.\r\r3 records checked.");
    importFixture(kBookmarks, "chrome_bookmarks.html");
    EXPECT_FALSE(leftShown_);
    // Three services of SetUp and three of the first import; the second one added none.
    EXPECT_EQ(Store::serviceNames.size(), 6u);
    // The list starts afresh with each import: the lines of the first are gone. It also lacks the
    // blank line and the two totals that end the summaries shown above.
    EXPECT_EQ(Store::ServiceChangeList.size(), 3u) << "the three skipped lines";
}

TEST_F(BookmarkImportersTest, AURLManagerProList) {
    importFixture(
        "URL Manager Pro (tab-text)", "url_manager_pro.txt", nullptr,
        summaryShown(summary(2),
                     {kAdded + "Wiki (https://wiki.example.com/)",
                      kAdded + "Caf" + fw::chr(0xE9) + " Guide (https://cafe.example.fr/)", "",
                      "New services added: 2", "Services ignored (duplicates): 0"}));
    // This importer offers text files as well as HTML, so its filter differs from that of the
    // browser files.
    const fw::FileDialogOptions& open = dialogs.fileDialogsShown().back();
    EXPECT_EQ(open.filter, "text/plain;text/HTML");
    EXPECT_EQ(fw::shownFileFilter(open), "Text files (*.txt *.htm *.html);;All files (*)");
    EXPECT_TRUE(open.allFiles);
    // A nested category joins both names with a slash, whereas a single one, "Travel", stands
    // without the trailing slash seen in the Firefox test.
    EXPECT_EQ(bookmarksFrom(3),
              (Strings{"Wiki|Work/Tools and Tips|https://wiki.example.com/",
                       "Caf" + fw::chr(0xE9) + " Guide|Travel|https://cafe.example.fr/"}));
    EXPECT_EQ(counters(), (std::vector<int32_t>{8, 2, 0}));
    // The log calls the source "URL Manager Pro File", not by the name with "(tab-text)" that
    // selects the importer.
    EXPECT_EQ(logLines().at(1),
              "'URL Manager Pro File' import completed at 12:00:00am Dec 31, "
              "2023 (2 added, 0 updated)");
}

// The same list written on Windows: Windows-1252 with CR LF line ends.
TEST_F(BookmarkImportersTest, AURLManagerProListFromWindows) {
    // Byte E9 is an e with acute accent and 80 the euro sign in Windows-1252. The 80 matters most,
    // as it tells this encoding from ISO 8859-1, where it is a control character. The spaces after
    // both escapes also end them, since a hex escape in C++ takes in each hex digit that follows.
    const fw::FolderItem list =
        file("urls.txt", "Travel\r\nCaf\xE9 \x80 Guide\thttps://cafe.example.fr/\r\n");
    import("URL Manager Pro (tab-text)", list.path(), nullptr,
           summaryShown(summary(1),
                        {kAdded + "Caf" + fw::chr(0xE9) + " " + fw::chr(0x20AC) +
                             " Guide (https://cafe.example.fr/)",
                         "", "New services added: 1", "Services ignored (duplicates): 0"}));
    // The exact match also proves that no carriage return is left on the category or the address.
    EXPECT_EQ(bookmarksFrom(3), (Strings{"Caf" + fw::chr(0xE9) + " " + fw::chr(0x20AC) +
                                         " Guide|Travel|https://cafe.example.fr/"}));
}

}  // namespace
