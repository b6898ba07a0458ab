// The fixture of the importers' widget tests: an unlocked account with its
// data file, the distribution log read back, the hand-written files of
// tests/transfer/fixtures, and an import made as a person makes it: File >
// Import (the import window itself in the portable edition, whose File menu
// offers only the encrypted file), the format chosen in its popup, then
// Import and the file chosen in the open dialog.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "util/edition.h"
#include "util/shell_state.h"
#include "framework/folder_item.h"
#include "store/data_file.h"
#include "store/service_change_list.h"
#include "support/press.h"
#include "transfer/cx_data_fixture.h"
#include "transfer/import_export_dialog.h"
#include "transfer/sync_info_dialog.h"

namespace transfertest {

inline std::string fixturePath(const std::string& name) {
    return std::string(CX_IMPORT_FIXTURES) + "/" + name;
}

// The services' eleven values, "|"-joined, for a look at one in full.
inline std::string serviceAt(size_t i) {
    using namespace Store;
    return serviceNames.at(i) + "|" + serviceCategories.at(i) + "|" + serviceSubCategories.at(i) +
           "|" + serviceUsernames.at(i) + "|" + servicePasswords.at(i) + "|" +
           serviceWebAddresses.at(i) + "|" + serviceNotes.at(i) + "|" + serviceTypes.at(i) + "|" +
           serviceUpdateTimes.at(i) + "|" + std::to_string(serviceUseCounts.at(i)) + "|" +
           serviceLastUseTimes.at(i);
}

// Letters that compress no better than a password: a data file of many
// services holding them is many times larger than one of a few.
inline std::string unpredictableText(std::mt19937& random, size_t length) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text += kLetters[pick(random)];
    return text;
}

class ImportersTest : public CxDataTest {
protected:
    ImportersTest() {
        dataFile_ = folder_.child(App::portableBuild ? "Data-Prefs.txt" : "Prefs-Alice.txt");
        (App::portableBuild ? App::portablePrefsFile : Store::accountPrefsFile) = dataFile_;
    }
    ~ImportersTest() override {
        App::portablePrefsFile = {};
        Store::accountPrefsFile = {};
    }

    void logInAsAlice(const std::vector<Service>& services) {
        logInAs("Alice", "Secret", services);
    }

    // In the window: the format chosen, then whatever steps does to set it
    // up, then Import with path as the open dialog's answer (nullopt:
    // cancelled). summary answers the change summary when one is expected.
    // Afterwards the window is put away if the import left it up.
    void import(const std::string& format, std::optional<std::string> path,
                std::function<void(ImportExportDialog&)> steps = nullptr,
                std::function<void(SyncInfoDialog&)> summary = nullptr) {
        dialogs.onModal<ImportExportDialog>([&](ImportExportDialog& w) {
            ASSERT_TRUE(testsupport::choosePopupRow(w.FormatMenu, format));
            if (steps) steps(w);
            dialogs.answerOpenFile(path);
            if (summary) dialogs.onModal<SyncInfoDialog>(summary);
            testsupport::click(w.ImportExportButton);
            leftShown_ = w.Visible();
            if (w.Visible()) testsupport::click(w.CancelButton);
        });
        if (App::portableBuild) {
            ImportExportDialog& w = importWindow();
            w.setExportMode(false);
            w.formatMenuChange();
            w.ShowModal();
        } else {
            EXPECT_TRUE(testsupport::chooseMenuItem(shownMain(), "File", "Import..."));
        }
    }
    void importFixture(const std::string& format, const std::string& name,
                       std::function<void(ImportExportDialog&)> steps = nullptr,
                       std::function<void(SyncInfoDialog&)> summary = nullptr) {
        import(format, fixturePath(name), std::move(steps), std::move(summary));
    }
    // A summary that is looked at, unfolded, and closed with OK.
    std::function<void(SyncInfoDialog&)> summaryShown(const std::string& text,
                                                      const Strings& lines) {
        return [this, text, lines](SyncInfoDialog& w) {
            EXPECT_EQ(w.Title(), "Import Complete");
            EXPECT_EQ(w.MessageText.Text(), text);
            testsupport::click(w.DisclosureTriangle1);
            EXPECT_EQ(rowsOf(w.ServiceChangeListBox), lines);
            testsupport::click(w.OKButton);
        };
    }
    // An import written under the test's name.
    fw::FolderItem file(const std::string& name, const std::string& bytes) {
        const fw::FolderItem item = folder_.child(name);
        fw::writeFileAtomically(item, bytes);
        return item;
    }
    std::vector<int32_t> counters() {
        const ImportExportDialog& w = importWindow();
        return {w.RecordsCheckedCount, w.NewCount, w.UpdatedCount};
    }
    // The names of the services the data file on disk holds.
    Strings namesSaved() {
        if (!dataFile_.exists()) return {};
        return namesIn(fileRecords(dataFile_, Login::masterPassword));
    }
    Strings serviceNamesNow() const { return Store::serviceNames; }
    // A click on the row, then Space, as a person ticks a row's box.
    static void toggleRow(fw::ui::ListBox& list, int row) {
        testsupport::clickRow(list, row);
        testsupport::pressKey(list, Qt::Key_Space);
    }

    fw::FolderItem dataFile_;
    bool leftShown_ = false;
};

}  // namespace transfertest
