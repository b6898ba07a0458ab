// The data file a save writes, in this edition's place, read back from disk.
#include <gtest/gtest.h>

#include <string>

#include "editing/service_changes.h"
#include "framework/folder_item.h"
#include "golden_outputs.h"
#include "store/data_file.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"

namespace {

class DataFileOutputsTest : public testsupport::WidgetTest,
                            public ::testing::WithParamInterface<outputs::Size> {
protected:
    // These are globals that outlast the test. The body runs before the members are destroyed, so
    // the file locations are cleared while the temporary folder still exists.
    ~DataFileOutputsTest() override {
        App::portablePrefsFile = {};
        Store::accountPrefsFile = {};
        Store::isVaultLoaded = false;
        Module1::clearServiceStore();
        Store::categoryList.clear();
    }
    // Holds the clock and the random source fixed for the whole test; with either one free, the
    // bytes could differ from run to run.
    outputs::FixedSeams seams;
    testsupport::TempFolder folder;
};

TEST_P(DataFileOutputsTest, TheSaveWritesTheBytesItWrote) {
    App::portablePrefsFile = folder.child("Prefs.txt");
    Store::accountPrefsFile = folder.child("Default Prefs.txt");
    // This also sets isVaultLoaded, without which the save would write no file.
    outputs::setFixedInput(GetParam());
    Editing::writeDataFile();
    const fw::FolderItem& written =
        App::portableBuild ? App::portablePrefsFile : Store::accountPrefsFile;
    ASSERT_TRUE(written.exists());
    // The small store's 12 include the tombstone in "Deleted", so deleted services are written and
    // counted too.
    EXPECT_EQ(Store::writtenServiceCount,
              GetParam() == outputs::Size::Small ? 12 : outputs::kLargeCount);
    if (GetParam() == outputs::Size::Large) {
        // The large store must reach 256 * 1024 = 262144 bytes, or the read below would not take
        // the streaming path.
        EXPECT_GE(Store::coreVaultBlock.size(), outputs::kStreamedBytes);
    }
    // The file opens again under the program's own reader.
    EXPECT_NE(CommonModule::readEncryptedFile(written).find("xCoreVaultx "), std::string::npos);
    // Edition and size are both part of the name, as in "data_file_portable_small.txt", so each
    // build compares with its own files.
    outputs::expectGolden(std::string("data_file_") +
                              (App::portableBuild ? "portable" : "desktop") + "_" +
                              outputs::sizeName(GetParam()) + ".txt",
                          fw::readFile(written));
}

INSTANTIATE_TEST_SUITE_P(Stores, DataFileOutputsTest,
                         ::testing::Values(outputs::Size::Small, outputs::Size::Large),
                         [](const auto& info) { return outputs::sizeName(info.param); });

}  // namespace
