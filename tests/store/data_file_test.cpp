// Writing and reading the data file and writing distribution files.
#include "store/data_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>

#include "crypto/file_ciphers.h"
#include "store/stored_file.h"
#include "store_files_fixture.h"

namespace {

using CommonModule::readEncryptedFile;
using CommonModule::writeEncryptedFile;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Three records, each a key, a blank and a value closed by a carriage return. The tests compare
// the whole string, so a lost last terminator shows as well as a lost value.
const std::string kText = "xVersionx 2.0\rxSkinNamex White Marble\rxCoreVaultx abc\r";

// The constructor opens the write gate (a loaded vault) and sets a master password, so a plain
// write succeeds. Tests of a refusal take one of the two away again or set a flag that overrules
// them. Store, Login and Distribution are shared program state, not members of this class.
class DataFileTest : public storefiles::StoreFilesTest {
protected:
    DataFileTest() {
        Store::isVaultLoaded = true;
        Login::masterPassword = "master";
    }
    fw::FolderItem dataFile() const { return folder_.child("Prefs.txt"); }
};

TEST_F(DataFileTest, AWrittenFileReadsBackAsItsText) {
    // The call returns the exact bytes it put on disk, or an empty string when nothing was
    // written. The last argument picks the form: false for the data file, true for a distribution
    // file.
    const std::string cipher = writeEncryptedFile(dataFile(), kText, false);
    EXPECT_EQ(read(dataFile()), cipher);
    EXPECT_EQ(cipher.back(), '\r');
    EXPECT_EQ(readEncryptedFile(dataFile()), kText);
    // Reading and writing for the owner and nothing for group or others, since the file holds
    // passwords.
    EXPECT_EQ(permissions(dataFile()), 0600u);
    // Replaced whole, with nothing left beside it.
    writeEncryptedFile(dataFile(), "xVersionx 2.0\r", false);
    // The second text is shorter than the first, so bytes left over from an overwrite in place
    // would show here.
    EXPECT_EQ(readEncryptedFile(dataFile()), "xVersionx 2.0\r");
    EXPECT_EQ(names(folder_.item()), std::vector<std::string>{"Prefs.txt"});
}

TEST_F(DataFileTest, TheWriteGateIsSilentAndLeavesTheFileAlone) {
    write(dataFile(), "old");
    // With version 2.0 and no loaded vault the store in memory does not stand for the file, so a
    // save would replace real data with an empty store.
    Store::isVaultLoaded = false;
    Store::dataVersion = "2.0";
    EXPECT_EQ(writeEncryptedFile(dataFile(), kText, false), "");
    // The gate also covers a distribution file and a call without a target.
    EXPECT_EQ(writeEncryptedFile(fw::FolderItem(), kText, true), "");
    EXPECT_EQ(read(dataFile()), "old");
    EXPECT_TRUE(boxes_.events().empty());

    // Version-1.0 data may be written before any vault was opened.
    Store::dataVersion = "1.0";
    // The vault is still not loaded here; the version alone lets the write through.
    EXPECT_NE(writeEncryptedFile(dataFile(), kText, false), "");
    EXPECT_EQ(readEncryptedFile(dataFile()), kText);
}

TEST_F(DataFileTest, NoDataFileIsWrittenWithoutAMasterPassword) {
    write(dataFile(), "old");
    // The gate stays open in this test, so the refusal comes from the empty password. Unlike the
    // gate it is reported, because the user expects a save that did not happen.
    Login::masterPassword.clear();
    EXPECT_EQ(writeEncryptedFile(dataFile(), kText, false), "");
    EXPECT_EQ(read(dataFile()), "old");
    ASSERT_EQ(boxes_.messages().size(), 1u);
    EXPECT_EQ(boxes_.messages()[0],
              "CommonModule.writeEncryptedFile\r\rNo master password is set.\rNothing was saved; "
              "the file on disk is as it was.");
    // A distribution file is under its own password.
    Distribution::DistributionPassword = "shared secret";
    // The master password is still empty at this point, which shows that this form does not ask
    // for it.
    EXPECT_NE(writeEncryptedFile(fw::FolderItem(), kText, true), "");
}

TEST_F(DataFileTest, AfterARestoreNothingWritesTheDataFileAgain) {
    write(dataFile(), "restored");
    // This flag outranks both ways through the gate. The loop tries 2.0 with its vault loaded and
    // then 1.0, which otherwise needs no vault.
    Store::dataFileRestored = true;
    for (const char* version : {"2.0", "1.0"}) {
        Store::dataVersion = version;
        EXPECT_FALSE(CommonModule::dataFileWritesAllowed()) << version;
        EXPECT_EQ(writeEncryptedFile(dataFile(), kText, false), "") << version;
    }
    EXPECT_EQ(read(dataFile()), "restored");
    EXPECT_TRUE(boxes_.events().empty()) << "silently, as the gate always is";
}

TEST_F(DataFileTest, ADistributionFileHasItsHeaderLinesAndDecipheredData) {
    // The fraction is dropped and the seconds are padded with zeros to twelve digits, so 12345.4
    // becomes 000000012345 in the second header line.
    clock_.setTotalSeconds(12345.4);
    Distribution::DistributionPassword = "shared secret";
    const fw::FolderItem cxd = folder_.child("Export.cxd");
    const std::string written = writeEncryptedFile(cxd, kText, true);

    EXPECT_EQ(read(cxd), written);
    ASSERT_TRUE(std::regex_search(written, std::regex("^cxdd\r000000012345\r[A-Za-z0-9+/=]+\r$")));
    // The header is 18 characters long: four letters and a return make 5, twelve digits and a
    // return make 13.
    const std::string raw =
        CommonModule::decryptForDistribution(written.substr(18), "shared secret");
    // Two layers lie over the text. The distribution password opens the outer one, and
    // decryptPreferences turns its result back into the records.
    EXPECT_EQ(CommonModule::decryptPreferences(raw, false), kText);
}

TEST_F(DataFileTest, WithoutAFileOnlyTheCipherTextIsMade) {
    Distribution::DistributionPassword = "pw";
    // An item without a path stands for no target: the cipher text is returned and the folder
    // stays empty.
    const std::string written = writeEncryptedFile(fw::FolderItem(), kText, true);
    EXPECT_THAT(written, StartsWith("cxdd\r"));
    EXPECT_TRUE(names(folder_.item()).empty());
    EXPECT_EQ(CommonModule::decryptPreferences(writeEncryptedFile({}, kText, false), true), kText);
}

TEST_F(DataFileTest, AFailedWriteIsReportedAndNeverPassedOffAsSaved) {
    // A folder that does not exist, and a place taken by a folder.
    const fw::FolderItem nowhere = folder_.child("missing").child("Prefs.txt");
    const fw::FolderItem taken = folder_.child("Taken");
    ASSERT_TRUE(taken.createAsFolder());
    write(taken.child("inside.txt"), "kept");

    for (const fw::FolderItem& target : {nowhere, taken}) {
        SCOPED_TRACE(target.path());
        // Messages pile up over both passes, so each pass counts from where it started.
        const size_t before = boxes_.messages().size();
        EXPECT_EQ(writeEncryptedFile(target, kText, false), "");
        ASSERT_EQ(boxes_.messages().size(), before + 1);
        EXPECT_THAT(boxes_.messages().back(), StartsWith("CommonModule.writeEncryptedFile\r\r"));
        EXPECT_THAT(boxes_.messages().back(), HasSubstr("Nothing was saved"));
    }
    // A replacement that first cleared the place would have lost this file; the missing parent
    // folder must not be created either.
    EXPECT_EQ(read(taken.child("inside.txt")), "kept");
    EXPECT_FALSE(folder_.child("missing").exists());
}

TEST_F(DataFileTest, MissingAndUnusableFilesReadAsNoDataQuietly) {
    testsupport::RecordingInteraction strict(testsupport::RecordingInteraction::Mode::Scripted);
    testsupport::ScopedInteraction installed{strict};

    EXPECT_EQ(readEncryptedFile(fw::FolderItem()), "");
    EXPECT_EQ(readEncryptedFile(folder_.child("absent.txt")), "");
    EXPECT_EQ(readEncryptedFile(folder_.item()), "");  // a folder
    const fw::FolderItem pipe = folder_.child("pipe.txt");
    ASSERT_EQ(::mkfifo(pipe.path().c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a reader
    // that did not check the file type would hang here.
    EXPECT_EQ(readEncryptedFile(pipe), "");  // and does not wait for a writer
    const fw::FolderItem huge = folder_.child("huge.txt");
    write(huge, "x");
    // The size is set without writing the content, one byte above the limit, which is the smallest
    // size that must be refused.
    std::filesystem::resize_file(huge.path(), Store::kMaxStoredFileBytes + 1);
    EXPECT_EQ(readEncryptedFile(huge), "");
}

TEST_F(DataFileTest, ADamagedFileGivesNoDataOrItsTextAndIsNotChangedByReading) {
    const std::string good = writeEncryptedFile(dataFile(), kText, false);
    // Needed for the distribution form added below, not for reading the data file.
    Distribution::DistributionPassword = "pw";
    std::vector<storefiles::Damage> forms = storefiles::damagedForms(good);
    forms.push_back({"a distribution file", writeEncryptedFile({}, kText, true)});
    forms.push_back(
        {"a jobs file", CommonModule::encryptImportExportPrefs(kText, Login::masterPassword)});
    forms.push_back({"a settings file", CommonModule::encryptCXServerPrefs(kText)});

    for (const auto& form : forms) {
        SCOPED_TRACE(form.what);
        write(dataFile(), form.bytes);
        const std::string text = readEncryptedFile(dataFile());
        // Some damage may leave the text recoverable, so both results pass. Partial or garbled
        // text does not, because the loader would take it for real records.
        EXPECT_TRUE(text.empty() || text == kText) << text;
        // Reading must neither repair nor rewrite the file, or a later attempt at recovery would
        // have nothing to start from.
        EXPECT_EQ(read(dataFile()), form.bytes);
    }
    EXPECT_TRUE(boxes_.messages().empty());
}

}  // namespace
