// The CX Server settings file and the tagged values of the server's texts.
#include "store/cxserver_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "crypto/file_ciphers.h"
#include "store_files_fixture.h"

namespace {

using CommonModule::getTagValue;
using CommonModule::readCXServerPrefsText;
using CommonModule::saveCXServerPrefs;
using ::testing::StartsWith;

// In the same order as values(), so one index gives a tag and its value. The file is written in
// this order too.
const char* const kTags[] = {
    "CXServerUserName",          "CXServerEmailAddress",   "CXServerDepartment",
    "CXServerOrganisation",      "CXServerIPAddress",      "CXServerComputerName",
    "CXServerComputerSignature", "CXServerNextSyncPeriod", "CXServerNextSyncOffset"};

class CXServerSettingsTest : public storefiles::StoreFilesTest {
protected:
    CXServerSettingsTest() { Store::cxServerPrefsFile = folder_.child("CXServer.txt"); }
    // The values are globals that outlive the test, so they are cleared to keep them out of the
    // next one.
    ~CXServerSettingsTest() override {
        for (std::string* value : values())
            value->clear();
    }
    // Points at the globals themselves, so writing through the pointers changes what the next save
    // stores.
    static std::vector<std::string*> values() {
        using namespace Store;
        return {&CXServerUserName,          &CXServerEmailAddress,   &CXServerDepartment,
                &CXServerOrganisation,      &CXServerIPAddress,      &CXServerComputerName,
                &CXServerComputerSignature, &CXServerNextSyncPeriod, &CXServerNextSyncOffset};
    }
};

TEST_F(CXServerSettingsTest, EmptyValuesGiveNineEmptyTagPairs) {
    saveCXServerPrefs();
    std::string expected;
    // Each pair ends in a carriage return, and an empty value still gets its pair.
    for (const char* tag : kTags)
        expected += std::string("<") + tag + "></" + tag + ">\r";
    EXPECT_EQ(readCXServerPrefsText(), expected);
    for (const char* tag : kTags)
        EXPECT_EQ(getTagValue(expected, tag), "");
    EXPECT_EQ(permissions(Store::cxServerPrefsFile), 0600u);
}

TEST_F(CXServerSettingsTest, ValuesAreStoredAsTheyAreAndReplaceTheOldFile) {
    for (size_t i = 0; i < values().size(); ++i)
        *values()[i] = "value " + std::to_string(i);
    // Replaces the value the loop gave index 4, with dots and a colon that must come back
    // unchanged.
    Store::CXServerIPAddress = "10.1.2.3:11400";
    saveCXServerPrefs();
    Store::CXServerUserName = "Jane Doe";
    // The second save must replace the first file whole, because the loop below compares every
    // value with the current globals.
    saveCXServerPrefs();

    const std::string text = readCXServerPrefsText();
    EXPECT_NE(text.find("<CXServerIPAddress>10.1.2.3:11400</CXServerIPAddress>\r"),
              std::string::npos);
    for (size_t i = 0; i < values().size(); ++i) {
        EXPECT_EQ(getTagValue(text, kTags[i]), *values()[i]);
    }
    // No temporary or older file is left beside the settings.
    EXPECT_EQ(names(folder_.item()), std::vector<std::string>{"CXServer.txt"});
}

TEST_F(CXServerSettingsTest, WithoutAFileLocationNothingIsWritten) {
    // An empty location makes the save do nothing and the read give an empty text.
    Store::cxServerPrefsFile = {};
    saveCXServerPrefs();
    EXPECT_TRUE(names(folder_.item()).empty());
    EXPECT_EQ(readCXServerPrefsText(), "");
}

TEST_F(CXServerSettingsTest, AFailedSaveIsReported) {
    // The parent folder does not exist, so the write fails and one message names the method.
    Store::cxServerPrefsFile = folder_.child("missing").child("CXServer.txt");
    saveCXServerPrefs();
    ASSERT_EQ(boxes_.messages().size(), 1u);
    EXPECT_THAT(boxes_.messages()[0], StartsWith("CommonModule.saveCXServerPrefs\r\r"));
}

TEST_F(CXServerSettingsTest, ADamagedFileReadsAsNothingOrItsTextAndIsNotChanged) {
    Store::CXServerUserName = "Jane";
    saveCXServerPrefs();
    const std::string good = readCXServerPrefsText();
    std::vector<storefiles::Damage> forms =
        storefiles::damagedForms(read(Store::cxServerPrefsFile));
    // Holds the right text, but encrypted as a data file instead of a settings file.
    forms.push_back({"a data file", CommonModule::encryptPreferences(good, true)});
    for (const auto& form : forms) {
        SCOPED_TRACE(form.what);
        write(Store::cxServerPrefsFile, form.bytes);
        const std::string text = readCXServerPrefsText();
        // Both outcomes are allowed, but a partly readable text is not.
        EXPECT_TRUE(text.empty() || text == good) << text;
        // Reading must leave the bytes alone, even when it can't make sense of them.
        EXPECT_EQ(read(Store::cxServerPrefsFile), form.bytes);
    }
    EXPECT_TRUE(boxes_.messages().empty());
}

// The first opening tag counts, and its closing tag is looked for after it, so a stray closing tag
// in front is ignored. Tags match ignoring case. If either tag is missing the result is empty,
// which a caller can't tell from an empty value.
TEST(TagValue, FindsTheValueBetweenItsTags) {
    struct Case {
        const char* text;
        const char* tag;
        const char* expected;
    };
    const Case cases[] = {
        {"<B>2</B><A>1</A>", "A", "1"},
        {"reply: <CXSResult>OK</CXSResult> end", "CXSResult", "OK"},
        {"<cxsresult>ok</CXSRESULT>", "CXSResult", "ok"},
        {"<A>1</A><A>2</A>", "A", "1"},
        {"<A>only the opening", "A", ""},
        {"only the closing</A>", "A", ""},
        {"</A>stray<A>value</A>", "A", "value"},
        {"<A></A>", "A", ""},
        {"<A>Zürich</A>", "A", "Zürich"},
        {"", "A", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(getTagValue(c.text, c.tag), c.expected);
    }
}

}  // namespace
