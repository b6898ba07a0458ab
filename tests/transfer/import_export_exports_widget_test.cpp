// The four plain-text exports as a person makes them: the format chosen,
// Export pressed, a file chosen in the save dialog; each file compared with
// the bytes it must hold, and the failure a person must hear of.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "framework/folder_item.h"
#include "import_export_fixture.h"
#include "support/temp_folder.h"

namespace {

using transfertest::checkedRows;
using transfertest::ImportExportTest;

class ExportFilesTest : public ImportExportTest {
protected:
    void SetUp() override {
        ImportExportTest::SetUp();
        // An hour east of UTC: the custom text's dates stay UTC.
        clock_.setUtcOffset(3600);
        add("Bank", "Home", "jane", "pw1", "Username/Password", "https://bank.example",
            "3786825600", "line1\tline2", "Money/Cards", 12, "3786829200");
        add("Mail", "work", "NoUsername", "NoPassword", "Name/PIN", "", "3786912000", "", "", 0,
            "0");
        add("Gone", "Deleted", "x", "y", "Username/Password", "", "-3786825600", "", "", 0, "0");
        add("Stray", "Elsewhere", "x", "y", "Username/Password", "", "3786825600", "", "", 0, "0");
        add("Tab\tName", "Work", "bob", "hunter2", "Username/Password", "", "3786825600", "a>b", "",
            3, "0");
    }
    static void add(const char* name, const char* category, const char* user, const char* password,
                    const char* type, const char* web, const char* updated, const char* notes,
                    const char* sub, int32_t uses, const char* lastUse) {
        ServiceRecordClass r;
        r.ServiceName = name;
        r.ServiceCategory = category;
        r.ServiceUsername = user;
        r.ServicePassword = password;
        r.ServiceType = type;
        r.ServiceWebAddress = web;
        r.ServiceUpdateTime = updated;
        r.ServiceNotes = notes;
        r.ServiceSubCategory = sub;
        r.ServiceUseCount = uses;
        r.ServiceLastUseTime = lastUse;
        Module1::appendService(r);
    }
    static std::string golden(const std::string& name) {
        return fw::readFile(fw::FolderItem(std::string(CX_TRANSFER_GOLDEN) + "/" + name));
    }
    // Export in the format, the save dialog answered with path; arrange acts
    // in the laid-out window first.
    void exportAs(const char* format, const std::string& path,
                  std::function<void(ImportExportDialog&)> arrange = nullptr) {
        dialogs.answerSaveFile(path);
        openWindow(true, [&](ImportExportDialog& w) {
            ASSERT_TRUE(testsupport::choosePopupRow(w.FormatMenu, format));
            if (arrange) arrange(w);
            testsupport::click(w.ImportExportButton);
        });
        EXPECT_FALSE(ImportExportDialog_ImplicitInstance().Visible());
        EXPECT_FALSE(Login::DialogOpen);
    }
    testsupport::TempFolder out_;
};

TEST_F(ExportFilesTest, EachFormatWritesItsBytesWholeAndForTheOwnerOnly) {
    const struct {
        const char* format;
        const char* proposed;
        const char* golden;
    } cases[] = {
        {"Custodex (tab-text)", "CX data 1-1-24", "cx_tab.txt"},
        {"Printable (text file)", "Printable data 1-1-24", "printable.txt"},
        {"PasswordWallet (tab-text)", "PasswordWallet data 1-1-24", "password_wallet.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const fw::FolderItem file = out_.child(c.golden);
        // A longer file already there is replaced, not written into.
        fw::writeFileAtomically(file, std::string(4000, 'x'));
        ::chmod(file.path().c_str(), 0644);
        const size_t dialogsBefore = dialogs.fileDialogsShown().size();
        exportAs(c.format, file.path());
        ASSERT_EQ(dialogs.fileDialogsShown().size(), dialogsBefore + 1);
        const fw::FileDialogOptions& shown = dialogs.fileDialogsShown().back();
        EXPECT_EQ(shown.defaultName, c.proposed);
        EXPECT_TRUE(shown.filter.empty());
        EXPECT_TRUE(shown.extensions.empty());
        EXPECT_EQ(fw::readFile(file), golden(c.golden));
        struct stat info {};
        ASSERT_EQ(::stat(file.path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

// The columns as arranged: "Category" dragged to the top and ticked, "Last
// Modified" and the last "Blank" ticked.
TEST_F(ExportFilesTest, TheCustomTextHasTheColumnsAsArranged) {
    const fw::FolderItem file = out_.child("custom.txt");
    exportAs("Custom (tab-text)", file.path(), [&](ImportExportDialog& w) {
        fw::ui::ListBox& fields = w.ServiceDataFieldsListBox;
        dragRow(fields, 4, 0);
        toggleRow(fields, 0);
        toggleRow(fields, 6);
        toggleRow(fields, 13);
        EXPECT_EQ(checkedRows(fields),
                  (std::vector<std::string>{"Category", "Last Modified", "Blank"}));
    });
    EXPECT_EQ(dialogs.fileDialogsShown().back().defaultName, "Custom data 1-1-24");
    EXPECT_EQ(fw::readFile(file), golden("custom.txt"));
}

TEST_F(ExportFilesTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
    dialogs.allowAnyMessages();
    const fw::FolderItem file = out_.child("no folder").child("CX data");
    exportAs("Custodex (tab-text)", file.path());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string& message = dialogs.messages()[0];
    EXPECT_EQ(message.rfind("ImportExportDialog.exportAsCXText\r\r", 0), 0u) << message;
    EXPECT_NE(message.find("Nothing was saved"), std::string::npos) << message;
    EXPECT_FALSE(file.exists());
}

}  // namespace
