// A user imports a browser's bookmark file, in the real Custodex on an Xvfb
// display of the test's own, driven only by X events: after the set-up,
// File > Import opens the import window, "Web Bookmark File" is chosen in
// its format menu, Import opens the open dialog, the file's path is typed
// there, and the change summary lists the links added, which the user
// copies to the clipboard. After Quit the data file holds them as bookmark
// services in their folders.
//
// A failing run keeps its folder with pictures of the windows it passed
// through and of the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "e2e/design_places.h"
#include "e2e/story_data.h"
#include "e2e/story_support.h"
#include "e2e/x_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::TopLevel;

constexpr const char* kMasterPassword = "Tall Oak 42!";

// "Web Bookmark File" in the import window's format menu.
constexpr int kWebBookmarkRow = 5;

// name -> "category|subcategory|web address" of every service of a data
// file.
std::map<std::string, std::string> servicesOf(const fs::path& file) {
    return e2e::storedServices(
        file, kMasterPassword,
        {"xServiceCategoryArray", "xServiceSubCategory", "xServiceWebAddressArray"}, "|");
}

class BookmarkImportStoryTest : public e2e::StoryTest {
protected:
    BookmarkImportStoryTest() { settings_.extraFolders = {"imports"}; }

    void prepare() override { ASSERT_NO_FATAL_FAILURE(start(CX_CUSTODEX_PROGRAM)); }

    fs::path dataFile() const { return desktopDataFolder() / "Prefs.txt"; }
};

TEST_F(BookmarkImportStoryTest, ABrowsersBookmarksBecomeBookmarkServices) {
    using namespace e2e;
    const std::optional<TopLevel> mainWindow = setUpMasterPassword("Custodex", kMasterPassword);
    ASSERT_TRUE(mainWindow);

    // File > Import, the format, Import, the file.
    ASSERT_NO_FATAL_FAILURE(chooseFileItem(*mainWindow, 1));
    const std::optional<TopLevel> window =
        waitForWindow(importexport::kImportTitle, importexport::kWindow, "the import window");
    ASSERT_TRUE(window);
    chooseFormat(*window, kWebBookmarkRow);
    picture("the import window", *window);
    click(*window, importexport::kWindow, importexport::ImportExportButton);
    ASSERT_NO_FATAL_FAILURE(
        answerFileDialog(fs::path(CX_IMPORT_FIXTURES) / "firefox_bookmarks.html", "the open dialog",
                         {"Custodex", importexport::kImportTitle}));

    // The summary, unfolded, its lines copied.
    const std::optional<TopLevel> folded =
        waitForWindow(summary::kImportTitle, summary::kFolded, "the import summary");
    ASSERT_TRUE(folded);
    click(*folded, summary::kFolded, summary::DisclosureTriangle1);
    const std::optional<TopLevel> unfolded =
        waitForWindow(summary::kImportTitle, summary::kUnfolded, "the unfolded summary");
    ASSERT_TRUE(unfolded);
    click(*unfolded, summary::kUnfolded, summary::CopyToClipboardButton);
    const std::optional<std::string> copied = clipboardText();
    ASSERT_TRUE(copied);
    for (const char* line : {"Service added: Bookmark / Get Help "
                             "(https://support.mozilla.org/products/firefox)\n",
                             "Service added: Bookmark / News & Views "
                             "(https://news.example.org/?a=1&b=2)\n",
                             "Warning - Duplicate ink (URL): Bookmark / Mail again "
                             "(https://MAIL.example.com/)\n",
                             "New services added: 7\n", "Services ignored (duplicates): 1\n"})
        EXPECT_NE(copied->find(line), std::string::npos) << line << " in\n" << *copied;
    click(*unfolded, summary::kUnfolded, summary::OKButton);
    ASSERT_TRUE(waitUntilGone(*unfolded, "the summary after OK"));

    // Quit writes the data file; it holds the bookmarks in their folders.
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));
    const std::map<std::string, std::string> services = servicesOf(dataFile());
    EXPECT_EQ(services.at("Get Help"),
              "Bookmark|Bookmarks Menu/Mozilla "
              "Firefox|https://support.mozilla.org/products/firefox");
    EXPECT_EQ(services.at("Git \"Forge\""),
              "Bookmark|Bookmarks Toolbar/DevTools|https://git.example.com/");
    EXPECT_EQ(services.at("Shop"),
              "Bookmark|Bookmarks Menu/Other Bookmarks|https://shop.example.com/");
    EXPECT_EQ(services.size(), 7u);
}

}  // namespace
