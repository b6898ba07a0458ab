// The main window's portable store operations, called directly as the
// importers and the two bulk operations no flow calls will call them.
#include <gtest/gtest.h>

#include <string>

#include "crypto/file_ciphers.h"
#include "mainwindow/main_window.h"
#include "store/service_record.h"
#include "store/service_store.h"
#include "store/store_state.h"
#include "support/widget_fixture.h"

namespace {

// The globals are cleared before and after each test, and the base class's TearDown runs last,
// once they are empty.
class PortableStoreWindowTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        Store::prefDict = fw::TextDictionary();
        Store::prefKeyMissing = false;
        Module1::clearServiceStore();
    }
    void TearDown() override {
        Store::prefDict = fw::TextDictionary();
        Module1::clearServiceStore();
        WidgetTest::TearDown();
    }
    // The tests read and write the portable store through this window, so they rely on it being
    // the same one from call to call.
    MainWindow& main() { return MainWindow_ImplicitInstance(); }
};

TEST_F(PortableStoreWindowTest, BeforeAnyLoadTheStoreIsThereAndEmpty) {
    EXPECT_EQ(main().getPortablePrefValue("xServiceCountx"), "");
    // The read of an absent key shows in this flag and not in a dialog.
    EXPECT_TRUE(Store::prefKeyMissing);
    main().setPortablePrefValue("xAx", "1");
    main().appendPortablePrefValue("xBx", "2");
    EXPECT_EQ(main().getPortablePrefValue("XAX"), "1");
    EXPECT_EQ(main().getPortablePrefValue("xBx"), "2");
    EXPECT_TRUE(dialogs.messages().empty()) << "no read or write fails";
}

TEST_F(PortableStoreWindowTest, ALoadGivesFoundCountAndWhetherTheVaultOpened) {
    const std::string text =
        "xVersionx 2.0\rxCoreVaultx " +
        CommonModule::encryptWithMasterKey("xServiceCountx 1\rxServiceName1x Bank\r", "pw") + "\r";
    bool found = false;
    // Neither 0 nor -1, so both loads must write the count themselves.
    int32_t count = 7;
    bool opened = false;
    main().loadPortableNameValuePairs(text, "pw", found, count, opened);
    EXPECT_TRUE(found);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(main().getPortablePrefValue("xServiceName1x"), "Bank");
    // The same text with another password: the vault line is still found, but the count falls back
    // to -1 and the first load's Bank is gone.
    main().loadPortableNameValuePairs(text, "wrong", found, count, opened);
    EXPECT_TRUE(found);
    EXPECT_EQ(count, -1);
    EXPECT_FALSE(opened);
    EXPECT_EQ(main().getPortablePrefValue("xServiceName1x"), "") << "the last load only";
}

TEST_F(PortableStoreWindowTest, TheMasterSettersWritePrefDict) {
    main().setMasterPrefValue("xAutoSyncToDesktopx", "true");
    main().appendMasterPrefValue("xOtherx", "x");
    // Written in mixed case and read in small letters, since prefDict finds keys in any letter
    // case.
    EXPECT_EQ(Store::prefDict.value("xautosynctodesktopx"), "true");
    EXPECT_EQ(Store::prefDict.value("xOtherx"), "x");
}

TEST_F(PortableStoreWindowTest, TheTwoBulkOperations) {
    ServiceRecordClass service;
    service.ServiceName = "Bank";
    service.ServiceUsername = "me";
    service.ServicePassword = "pw";
    service.ServiceUpdateTime = "3786825600";
    service.ServiceUseCount = 3;
    Module1::appendService(service);
    // Two old items against one service in the service store: the first must be overwritten, the
    // second removed.
    main().setPortablePrefValue("xServiceName1x", "Old");
    main().setPortablePrefValue("xServiceName2x", "Older");
    main().replacePortableWithMasterServiceInfo();
    EXPECT_EQ(main().getPortablePrefValue("xServiceCountx"), "1");
    EXPECT_EQ(main().getPortablePrefValue("xServiceName1x"), "Bank");
    EXPECT_EQ(main().getPortablePrefValue("xServiceUseCount1x"), "3");
    EXPECT_FALSE(main().PortablePrefName.hasKey("xServiceName2x"));

    // This has to come after the checks on the portable store, because the copy empties it. It
    // also carries the replaced service on into prefDict.
    main().copyPortableToMasterPrefs();
    EXPECT_EQ(Store::prefDict.value("xServiceName1x"), "Bank");
    EXPECT_EQ(main().PortablePrefName.count(), 0u);
    EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
