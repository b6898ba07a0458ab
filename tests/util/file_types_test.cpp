/*
 * Checks the table of file types that defineFileTypes fills: lookup by name, filters turned into
 * lists of extensions, and the state after clearing. The table is static state shared by the whole
 * test program, so the fixture fills it before a test and clears it afterwards, and the lookups
 * rely on that order.
 */
#include "util/file_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FileTypesTest : public ::testing::Test {
protected:
    void SetUp() override { FileTypes::defineFileTypes(); }
    void TearDown() override { FileTypes::clearFileTypes(); }
};

TEST_F(FileTypesTest, TheFiveTypes) {
    const struct {
        const char *name, *extensions, *macType, *macCreator;
    } expected[] = {
        {"text/plain", ".txt", "TEXT", "????"},  {"CX_encrypted", ".cxe", "cxde", "cxde"},
        {"CX_encrypted_dist", ".cxd", "cxdd", "cxdd"}, {"text/csv", ".csv", "TEXT", "????"},
        {"text/html", ".htm;.html", "TEXT", "????"},
    };
    for (const auto& e : expected) {
        const FileTypes::FileType* type = FileTypes::findFileType(e.name);
        // ASSERT rather than EXPECT, since the checks below dereference the pointer.
        ASSERT_NE(type, nullptr) << e.name;
        EXPECT_EQ(type->Name, e.name);
        EXPECT_EQ(type->Extensions, e.extensions);
        EXPECT_EQ(type->MacType, e.macType);
        EXPECT_EQ(type->MacCreator, e.macCreator);
    }
}

TEST_F(FileTypesTest, FiltersMatchNamesWithoutRegardToCase) {
    // The stored ".htm;.html" comes back split at the semicolon, without dots and in stored order.
    EXPECT_EQ(FileTypes::extensionsForFilter("text/HTML"), (std::vector<std::string>{"htm", "html"}));
    EXPECT_EQ(FileTypes::extensionsForFilter("text/plain;text/csv"),
              (std::vector<std::string>{"txt", "csv"}));
    EXPECT_TRUE(FileTypes::typesForFilter("image/png").empty());
}

TEST_F(FileTypesTest, ClearingFreesEveryType) {
    // TearDown clears once more after this, so clearing an already empty table has to work too.
    FileTypes::clearFileTypes();
    EXPECT_EQ(FileTypes::findFileType("text/plain"), nullptr);
    EXPECT_EQ(FileTypes::textPlainType, nullptr);
}

}  // namespace
