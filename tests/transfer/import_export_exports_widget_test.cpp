// The four plain-text exports as a person makes them: the format chosen,
// Export pressed, a file chosen in the save dialog; each file compared with
// the bytes it must hold, and the failure a person must hear of.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "framework/folder_item.h"
#include "framework/text.h"
#include "import_export_fixture.h"
#include "support/temp_folder.h"
#include "transfer/text_exports.h"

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

// A TAB, CR or LF in any field of a service, one field per service, exported
// in each tab text: every service stays one record of the file with all its
// fields, and the character goes out as the format's line-break mark, or as
// one blank in the custom text.
class SplittersInFieldsTest : public ExportFilesTest {
protected:
    void SetUp() override { ImportExportTest::SetUp(); }

    struct Field {
        const char* label;
        std::string ServiceRecordClass::*member;
        // The field's column in the own tab text, the PasswordWallet text
        // and the custom text as exported below; -1: not written.
        int cxTab;
        int wallet;
        int custom;
    };
    static constexpr Field kFields[] = {
        {"name", &ServiceRecordClass::ServiceName, 1, 0, 0},
        {"user name", &ServiceRecordClass::ServiceUsername, 2, 2, 1},
        {"password", &ServiceRecordClass::ServicePassword, 3, 3, 2},
        {"type", &ServiceRecordClass::ServiceType, 4, -1, 5},
        {"web address", &ServiceRecordClass::ServiceWebAddress, 5, 1, 3},
        {"update time", &ServiceRecordClass::ServiceUpdateTime, 6, -1, -1},
        {"notes", &ServiceRecordClass::ServiceNotes, 7, 4, 7},
        {"subcategory", &ServiceRecordClass::ServiceSubCategory, 8, -1, -1},
        {"last-use time", &ServiceRecordClass::ServiceLastUseTime, 10, -1, -1},
        // Last, as its category is the last of the list.
        {"category", &ServiceRecordClass::ServiceCategory, 0, 5, 4},
    };

    // One service per field, that field "a", splitter, "b"; the others plain.
    void storeServices(const std::string& splitter) {
        const std::string odd = "a" + splitter + "b";
        Store::categoryList.push_back(odd);
        for (const Field& field : kFields) {
            ServiceRecordClass r;
            r.ServiceName = std::string("S ") + field.label;
            r.ServiceCategory = "Work";
            r.ServiceUsername = "u";
            r.ServicePassword = "p";
            r.ServiceType = "Username/Password";
            r.ServiceUpdateTime = "3786825600";
            r.ServiceLastUseTime = "0";
            r.*field.member = odd;
            Module1::appendService(r);
        }
    }

    // The file's records (CR-ended) as TAB-separated fields.
    static std::vector<std::vector<std::string>> records(const std::string& text) {
        std::vector<std::vector<std::string>> lines;
        for (const std::string& line : fw::splitFields(text, "\r"))
            lines.push_back(fw::splitFields(line, "\t"));
        return lines;
    }
};

TEST_F(SplittersInFieldsTest, EveryServiceStaysOneRecordInEveryTabText) {
    const std::string walletMark = Transfer::passwordWalletLineBreak();
    const struct {
        const char* format;
        int Field::*column;
        size_t header;  // lines before the first record
        size_t fields;
        std::string mark;
        std::string name;  // what the own tab text makes of the name
    } formats[] = {
        {"Custodex (tab-text)", &Field::cxTab, 2, 11, ">", "ab"},
        {"PasswordWallet (tab-text)", &Field::wallet, 0, 6, walletMark, "a" + walletMark + "b"},
        {"Custom (tab-text)", &Field::custom, 0, 8, " ", "a b"},
    };
    for (const char* splitter : {"\t", "\r", "\n"}) {
        SCOPED_TRACE(testing::Message() << "splitter code " << int(splitter[0]));
        Module1::clearServiceStore();
        Store::categoryList = {"All", "Work", "Home"};
        storeServices(splitter);
        for (const auto& f : formats) {
            SCOPED_TRACE(f.format);
            const fw::FolderItem file = out_.child("export.txt");
            exportAs(f.format, file.path(), [](ImportExportDialog& w) {
                // Web Address, Category, Type, Last Modified and Notes.
                if (w.FormatMenu.Text() == "Custom (tab-text)") {
                    for (int row = 3; row <= 7; ++row)
                        toggleRow(w.ServiceDataFieldsListBox, row);
                }
            });
            const std::string text = fw::readFile(file);
            EXPECT_EQ(text.find('\n'), std::string::npos);
            const auto lines = records(text);
            // The text ends with the last record's CR.
            EXPECT_EQ(lines.size(), f.header + std::size(kFields) + 1) << text;
            if (lines.size() != f.header + std::size(kFields) + 1) continue;
            EXPECT_EQ(lines.back(), std::vector<std::string>{""});
            for (size_t s = 0; s < std::size(kFields); ++s) {
                const Field& field = kFields[s];
                SCOPED_TRACE(field.label);
                const std::vector<std::string>& record = lines[f.header + s];
                EXPECT_EQ(record.size(), f.fields) << text;
                if (record.size() != f.fields) continue;
                const int column = field.*f.column;
                if (column < 0) continue;
                const bool strippedName = field.member == &ServiceRecordClass::ServiceName;
                EXPECT_EQ(record[column], strippedName ? f.name : "a" + f.mark + "b");
            }
        }
    }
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
