// A clean slate for the tests of the store's files: the state they read and
// write reset, a temporary folder for the files, a clock that stands still, a
// recorder of message boxes and of the controls the name/value loader writes.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "framework/clock.h"
#include "framework/folder_item.h"
#include "store/distribution_job_table.h"
#include "store/session_state.h"
#include "store/store_controls.h"
#include "store/store_state.h"
#include "support/recording_interaction.h"
#include "support/temp_folder.h"

namespace storefiles {

// The login window and activity monitor as the name/value loader sees them.
class LoadControlsRecorder : public Store::StoreControls {
public:
    // Set by a test to choose whether the loader finds a login window to write to.
    bool loginVisible = false;
    std::vector<std::string> statusTexts;
    std::vector<int> progressValues;
    // Lines are recorded together with their show flag, so one that was not to be shown can be
    // checked too.
    std::vector<std::pair<bool, std::string>> monitorLines;

    bool loginWindowVisible() override { return loginVisible; }
    void setLoginStatusText(const std::string& text) override { statusTexts.push_back(text); }
    // A fixed maximum, so that recorded progress values can be read as parts of 100.
    int loginProgressMaximum() override { return 100; }
    void setLoginProgressValue(int value) override { progressValues.push_back(value); }
    void writeMonitorMessage(bool show, const std::string& text) override {
        monitorLines.emplace_back(show, text);
    }
};

// Runs before and after each test, since all of this is program-wide and would carry over into the
// next one.
inline void resetStoreFilesState() {
    Store::prefDict.clear();
    Store::prefKeyMissing = false;
    Store::readPrefsSequentially = false;
    Store::iePrefDict.reset();
    Store::importExportPrefsVersion.clear();
    Store::importExportPrefsLoaded = false;
    Store::currentUserName = "Default";
    Store::accountPrefsFile = {};
    Store::importExportPrefsFile = {};
    Store::cxServerPrefsFile = {};
    Store::backupsFolder = {};
    Store::isVaultLoaded = false;
    Store::dataVersion.clear();
    Store::dataFileRestored = false;
    // The job columns are parallel, so they are emptied together.
    for (auto* array :
         {&Distribution::ImportExportName, &Distribution::ImportExportType,
          &Distribution::ImportExportEvery, &Distribution::ImportExportPassword,
          &Distribution::ImportExportFilePathURL, &Distribution::ImportExportCategories}) {
        array->clear();
    }
    Login::masterPassword.clear();
    Distribution::DistributionPassword.clear();
}

class StoreFilesTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, not of this list: the clock, the box
    // recorder and the controls exist before the guards that install them.
    StoreFilesTest()
        : clockInForce_(clock_),
          boxesInstalled_(boxes_),
          previousControls_(Store::setStoreControls(&controls_)) {
        resetStoreFilesState();
    }
    ~StoreFilesTest() override {
        // Must happen while controls_ still exists, or the program-wide pointer would outlive the
        // object it points to.
        Store::setStoreControls(previousControls_);
        resetStoreFilesState();
    }

    static std::string read(const fw::FolderItem& file) { return fw::readFile(file); }
    static void write(const fw::FolderItem& file, const std::string& bytes) {
        fw::writeFileAtomically(file, bytes);
    }
    // Gives 0 when the file cannot be examined, which looks the same as a file without any
    // permission. The mask removes the file type and keeps the permission and special bits.
    static unsigned permissions(const fw::FolderItem& file) {
        struct stat info {};
        return ::stat(file.path().c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }
    // The names in a folder, sorted.
    static std::vector<std::string> names(const fw::FolderItem& folder) {
        std::vector<std::string> out;
        for (const auto& item : folder.items())
            out.push_back(item.name());
        return out;
    }

    fw::TestClock clock_;
    testsupport::TempFolder folder_;
    testsupport::RecordingInteraction boxes_;
    LoadControlsRecorder controls_;

private:
    fw::ScopedClock clockInForce_;
    testsupport::ScopedInteraction boxesInstalled_;
    Store::StoreControls* previousControls_;
};

// Damaged forms of a good file: truncations, one byte changed at several
// offsets, and the empty file.
struct Damage {
    std::string what;
    std::string bytes;
};

inline std::vector<Damage> damagedForms(const std::string& good) {
    std::vector<Damage> forms = {{"empty", ""}, {"one CR", "\r"}};
    // For a very short file the subtractions wrap around to huge values, which the size check in
    // the loop drops.
    for (size_t cut : {size_t{1}, size_t{4}, good.size() / 3, good.size() / 2, good.size() - 2,
                       good.size() - 1}) {
        if (cut < good.size())
            forms.push_back({"cut to " + std::to_string(cut), good.substr(0, cut)});
    }
    for (size_t at : {size_t{0}, size_t{1}, size_t{5}, size_t{18}, good.size() / 2,
                      good.size() - 30, good.size() - 3, good.size() - 2}) {
        // Skips offsets that the file does not have. In a file of 20 bytes, size - 30 wraps around
        // and is skipped, while 18 is tried twice.
        if (at >= good.size()) continue;
        std::string flipped = good;
        // Changes just the lowest bit, so 'A' becomes '@': the smallest damage a byte can have.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
        forms.push_back({"byte " + std::to_string(at) + " flipped", flipped});
        std::string swapped = good;
        // A byte that is already Q becomes R, so the form differs from the good file in every
        // case.
        swapped[at] = swapped[at] == 'Q' ? 'R' : 'Q';
        forms.push_back({"byte " + std::to_string(at) + " replaced", swapped});
    }
    forms.push_back({"doubled", good + good});
    forms.push_back({"garbage", std::string(5000, 'A') + "\r"});
    // The length is given because the text contains a zero byte, at which a plain literal would
    // end.
    forms.push_back({"binary", std::string("\xFF\xFE\x00\x01\x02", 5)});
    return forms;
}

}  // namespace storefiles
