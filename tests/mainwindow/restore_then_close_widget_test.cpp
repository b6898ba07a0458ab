// A restore puts a backup in place of the data file and the program quits:
// nothing of the run may write the data file after it, also in a run that
// loaded a version-1.0 file, whose data the writer takes without a vault.
#include "mainwindow/menu_bar.h"
#include "app/quit_timer.h"
#include "app/startup.h"
#include "framework/folder_item.h"
#include "mainwindow/picker_fixture.h"
#include "misc/restore_service_data_dialog.h"
#include "store/data_file.h"
#include "store/master_store_text.h"
#include "store/session_state.h"

namespace pickertest {
namespace {

class RestoreThenCloseTest : public PickerTest {
protected:
    RestoreThenCloseTest() {
        App::resetShellForTests();
        store({{"Bank"}});
        const fw::FolderItem root(folders.root());
        Store::backupsFolder = root.child("Backups");
        Store::backupsFolder.createAsFolder();
        Store::accountPrefsFile = root.child("Prefs.txt");
        fw::writeFileAtomically(Store::accountPrefsFile, "current");
        fw::writeFileAtomically(Store::backupsFolder.child("PrefsDOW-Default-3786825600.txt"),
                                "backup");
    }
    ~RestoreThenCloseTest() override {
        App::resetShellForTests();
        Store::backupsFolder = fw::FolderItem();
        Store::accountPrefsFile = fw::FolderItem();
        Store::isVaultLoaded = false;
        Store::dataVersion.clear();
        Login::masterPassword.clear();
    }
};

TEST_F(RestoreThenCloseTest, AfterARestoreOfAVersion1RunNothingWritesTheDataFile) {
    // What a version-1.0 file leaves: its data in memory, no vault block.
    Store::dataVersion = "1.0";
    Store::isVaultLoaded = true;
    Login::masterPassword = "master";
    Menu_ImplicitInstance();
    MainWindow& w = main();
    w.Show();
    dialogs.onModal<RestoreServiceDataDialog>(
        [](RestoreServiceDataDialog& d) { testsupport::click(d.RestoreButton); });
    ASSERT_TRUE(testsupport::chooseMenuItem(w, "Backup", "Restore From Auto-Backup..."));
    ASSERT_EQ(fw::readFile(Store::accountPrefsFile), "backup");

    // A save of the session and the close that ends the run.
    CommonModule::writeEncryptedFile(
        Store::accountPrefsFile,
        CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, Login::masterPassword),
        false);
    w.Close();
    EXPECT_EQ(fw::readFile(Store::accountPrefsFile), "backup") << "the restored file stays";
}

}  // namespace
}  // namespace pickertest
