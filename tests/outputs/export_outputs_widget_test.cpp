// The encrypted export and the plain-text exports as a person makes them in
// the export window (the format chosen, Export pressed, a file named in the
// save dialog), each file read back from disk.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/folder_item.h"
#include "golden_outputs.h"
#include "support/press.h"
#include "support/temp_folder.h"
#include "transfer/import_export_fixture.h"

namespace {

class ExportOutputsTest : public transfertest::ImportExportTest,
                          public ::testing::WithParamInterface<outputs::Size> {
protected:
    // The file the export wrote in format, as the window writes it.
    std::string exported(const char* format,
                         const std::function<void(ImportExportDialog&)>& arrange = nullptr) {
        const fw::FolderItem file = out.child("export");
        if (file.exists()) file.remove();
        dialogs.answerSaveFile(file.path());
        openWindow(true, [&](ImportExportDialog& w) {
            EXPECT_TRUE(testsupport::choosePopupRow(w.FormatMenu, format));
            if (arrange) arrange(w);
            EXPECT_TRUE(testsupport::click(w.ImportExportButton));
        });
        EXPECT_TRUE(file.exists()) << format;
        return file.exists() ? fw::readFile(file) : std::string();
    }
    std::string name(const std::string& output) const {
        return output + "_" + outputs::sizeName(GetParam()) + ".txt";
    }

    outputs::FixedSeams seams;
    testsupport::TempFolder out;
};

TEST_P(ExportOutputsTest, EachExportWritesTheBytesItWrote) {
    outputs::setFixedInput(GetParam());
    // Every category, under a password of the export's own.
    outputs::expectGolden(
        name("export_cxe_all"), exported("Custodex (CX data)", [](ImportExportDialog& w) {
            EXPECT_TRUE(testsupport::typeInto(w.MasterPasswordField, "Export Pass 9"));
        }));
    // The first category left out, under the master password.
    outputs::expectGolden(
        name("export_cxe_some"), exported("Custodex (CX data)", [](ImportExportDialog& w) {
            toggleRow(w.CategoryListBox, 0);
            EXPECT_TRUE(testsupport::typeInto(w.MasterPasswordField, outputs::kMasterPassword));
        }));
    outputs::expectGolden(name("export_tab"), exported("Custodex (tab-text)"));
    outputs::expectGolden(name("export_printable"), exported("Printable (text file)"));
    outputs::expectGolden(name("export_password_wallet"), exported("PasswordWallet (tab-text)"));
    // Web Address, Category, Type, Last Modified and Notes ticked.
    outputs::expectGolden(name("export_custom"),
                          exported("Custom (tab-text)", [](ImportExportDialog& w) {
                              for (int row = 3; row <= 7; ++row)
                                  toggleRow(w.ServiceDataFieldsListBox, row);
                          }));
    EXPECT_TRUE(dialogs.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, ExportOutputsTest,
                         ::testing::Values(outputs::Size::Small, outputs::Size::Large),
                         [](const auto& info) { return outputs::sizeName(info.param); });

}  // namespace
