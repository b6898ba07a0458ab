// The job dictionary of the distribution-jobs file.
#include "store/jobs_dictionary.h"

#include <gtest/gtest.h>

#include "store_files_fixture.h"

namespace {

using CommonModule::loadIENameValuePairs;
using Store::getIEPrefValue;

class JobsDictionaryTest : public storefiles::StoreFilesTest {};

// Before a load the dictionary does not exist, and a lookup then says nothing about a missing key.
// The flag is raised only by a lookup in a loaded dictionary.
TEST_F(JobsDictionaryTest, BeforeAnyLoadEveryKeyIsEmptyAndTheFlagStaysClear) {
    EXPECT_EQ(getIEPrefValue("xCountx"), "");
    EXPECT_FALSE(Store::prefKeyMissing);
}

TEST_F(JobsDictionaryTest, RecordsAreStoredAsTheirLinesSay) {
    loadIENameValuePairs(
        "xCountx 3\r"
        "xName1x Weekly export to share\r"
        "xPassword1x \r"
        "noblank\r"
        "\r"
        " xLeadingx 1\r"
        "xType1x Import\r"
        "XTYPE1X Export\r");
    ASSERT_TRUE(Store::iePrefDict.has_value());
    // Four of the eight lines are lost or merged: one has no blank, one is empty, one starts with
    // a blank and so has no key, and the last replaces xType1x.
    EXPECT_EQ(Store::iePrefDict->count(), 4u);
    EXPECT_EQ(getIEPrefValue("xCountx"), "3");
    EXPECT_EQ(getIEPrefValue("xName1x"), "Weekly export to share");
    EXPECT_EQ(getIEPrefValue("xType1x"), "Export");  // the later line, whatever its case
    // A key with an empty value is present, so the flag stays clear; an absent key gives the same
    // empty text but raises it.
    EXPECT_EQ(getIEPrefValue("xPassword1x"), "");
    EXPECT_FALSE(Store::prefKeyMissing);
    EXPECT_EQ(getIEPrefValue("xName2x"), "");
    EXPECT_TRUE(Store::prefKeyMissing);
}

TEST_F(JobsDictionaryTest, LineFeedsAreNoSeparators) {
    loadIENameValuePairs("xVersionx 2.0\r\nxCountx 1\r\n");
    EXPECT_EQ(getIEPrefValue("xVersionx"), "2.0");
    EXPECT_EQ(getIEPrefValue("xCountx"), "");
    // The split at the carriage return leaves the line feed at the front of the next key.
    EXPECT_EQ(getIEPrefValue("\nxCountx"), "1");
}

TEST_F(JobsDictionaryTest, EachLoadReplacesTheWholeDictionary) {
    loadIENameValuePairs("xVersionx 2.0\rxIECoreVaultx block\r");
    loadIENameValuePairs("xName1x Job\r");
    // A vault block kept from an earlier file would be read as part of the new one.
    EXPECT_EQ(getIEPrefValue("xIECoreVaultx"), "");
    EXPECT_EQ(getIEPrefValue("xName1x"), "Job");
    loadIENameValuePairs("");
    EXPECT_EQ(Store::iePrefDict->count(), 0u);
    EXPECT_TRUE(boxes_.messages().empty());
}

}  // namespace
