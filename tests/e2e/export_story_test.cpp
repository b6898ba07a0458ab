// A user exports the services in every plain-text format, in the real
// Custodex on an Xvfb display of the test's own, driven only by X events:
// after the set-up and one service added, File > Export opens the export
// window, a format is chosen in its format menu, Export
// opens the save dialog, a path is typed there, and the file holds the
// service in that format, readable by its owner only. Four times, one per
// format; the first time Ctrl+E opens the window, pressed with the cursor in
// the main window's search field (where a line edit on Linux takes Ctrl+E for
// end of line).
//
// A failing run keeps its folder with pictures of the windows it passed
// through and of the screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "e2e/design_places.h"
#include "e2e/story_support.h"
#include "e2e/x_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::TopLevel;

constexpr const char* kMasterPassword = "Tall Oak 42!";
constexpr const char* kService = "Mailbox";
constexpr const char* kPassword = "Wh1te-Horse?";

class ExportStoryTest : public e2e::StoryTest {
protected:
    ExportStoryTest() { settings_.extraFolders = {"exports"}; }

    void prepare() override { ASSERT_NO_FATAL_FAILURE(start(CX_CUSTODEX_PROGRAM)); }

    // File > Export from the main window's menu bar ("Export..." the File
    // menu's second item, chosen with the keys once the menu has opened), or
    // Ctrl+E with the cursor in the search field; the format menu's row
    // chosen by its keys, Export, then the path typed into the save dialog's
    // name field over the proposed name. The file is written whole or not at
    // all.
    void exportAs(const TopLevel& mainWindow, int formatRow, const fs::path& file,
                  bool fromSearchField) {
        using namespace e2e;
        if (fromSearchField) {
            ASSERT_TRUE(
                clickAndType(mainWindow, mainwin::kWindow, mainwin::SearchEditField, "Mai"));
            x_->pressKey("Control_L");
            x_->tapKey("e");
            x_->releaseKey("Control_L");
        } else {
            ASSERT_NO_FATAL_FAILURE(chooseFileItem(mainWindow, 2));
        }
        const std::optional<TopLevel> window =
            waitForWindow(importexport::kExportTitle, importexport::kWindow, "the export window");
        ASSERT_TRUE(window);
        ASSERT_NO_FATAL_FAILURE(chooseFormat(*window, formatRow));
        picture("the export window, format " + std::to_string(formatRow), *window);
        click(*window, importexport::kWindow, importexport::ImportExportButton);
        ASSERT_NO_FATAL_FAILURE(
            answerFileDialog(file, "the save dialog", {"Custodex", importexport::kExportTitle}));
        ASSERT_TRUE(waitUntilGone(*window, "the export window after Export"));
        ASSERT_TRUE(pollUntil([&] { return fs::exists(file); })) << "not written: " << file;
    }
};

TEST_F(ExportStoryTest, EveryTextFormatIsExportedForTheOwnerOnly) {
    using namespace e2e;
    const std::optional<TopLevel> mainWindow = setUpMasterPassword("Custodex", kMasterPassword);
    ASSERT_TRUE(mainWindow);
    ASSERT_NO_FATAL_FAILURE(addService(*mainWindow, {kService, "alice", kPassword}));

    const std::string fields = std::string(kService) + "\t";
    const struct {
        int row;
        const char* file;
        std::string begins;
        std::string holds;
    } formats[] = {
        {1, "tab.txt", "CX data ", "\t" + fields + "alice\t" + kPassword + "\tUsername/Password\t"},
        {2, "wallet.txt", fields, fields + "\talice\t" + kPassword + "\t\t"},
        {3, "printable.txt", "Service: Mailbox ",
         "  Username: alice" + std::string(11, ' ') + "  Password: " + kPassword + "\r"},
        {4, "custom.txt", fields, fields + "alice\t" + kPassword + "\r"},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.file);
        const fs::path file = root_ / "exports" / f.file;
        ASSERT_NO_FATAL_FAILURE(exportAs(*mainWindow, f.row, file, f.row == 1));
        const std::string bytes = fileBytes(file);
        EXPECT_EQ(bytes.rfind(f.begins, 0), 0u) << bytes;
        EXPECT_NE(bytes.find(f.holds), std::string::npos) << bytes;
        EXPECT_EQ(bytes.find('\n'), std::string::npos) << "lines end with CR alone";
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

}  // namespace
