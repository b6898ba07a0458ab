// Every save writes this edition's data file: "Prefs.txt" in the Data
// folder for the portable edition, the account's file for the desktop one.
#include <gtest/gtest.h>

#include "util/edition.h"
#include "util/shell_state.h"
#include "editing/service_changes.h"
#include "framework/clock.h"
#include "store/data_file.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"

namespace {

using SaveEditionsTest = testsupport::WidgetTest;

TEST_F(SaveEditionsTest, TheSaveWritesThisEditionsDataFile) {
    testsupport::TempFolder folder;
    App::portablePrefsFile = folder.child("portable.txt");
    Store::accountPrefsFile = folder.child("account.txt");
    Store::isVaultLoaded = true;
    Login::masterPassword = "pw";
    Module1::clearServiceStore();
    Editing::ServiceValues v;
    v.name = "Bank";
    v.category = "Work";
    Editing::addService(v);
    Editing::writeDataFile();
    EXPECT_EQ(App::portablePrefsFile.exists(), App::portableBuild);
    EXPECT_EQ(Store::accountPrefsFile.exists(), !App::portableBuild);
    App::portablePrefsFile = {};
    Store::accountPrefsFile = {};
    Store::isVaultLoaded = false;
    Module1::clearServiceStore();
}

}  // namespace
