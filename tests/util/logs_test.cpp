/*
 * Checks what logActivity and logData write, using real files in a temporary folder. Both routines
 * reach their files through program-wide streams, so the fixture opens those before a test and
 * drops them afterwards, along with the monitor flag and the monitor writer. Text given to
 * logActivity goes to the distribution log and, while the monitor is enabled, to the monitor as
 * well; logData writes to its own file only.
 */
#include "util/logs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "util/shell_state.h"
#include "framework/binary_stream.h"
#include "framework/folder_item.h"
#include "support/temp_folder.h"

namespace {

class Logs : public ::testing::Test {
protected:
    void SetUp() override {
        App::distributionLogStream = fw::BinaryStream::openForAppend(distributionLog());
        App::dataLogStream = fw::BinaryStream::openForAppend(dataLog());
        Module1::setMonitorWriter(
            [this](bool show, const std::string& text) { monitor.emplace_back(show, text); });
    }
    void TearDown() override {
        App::distributionLogStream.reset();
        App::dataLogStream.reset();
        App::monitorEnabled = false;
        // The writer holds a pointer to this fixture, so it has to be replaced before the fixture
        // is destroyed.
        Module1::setMonitorWriter({});
    }
    fw::FolderItem distributionLog() const { return folder.item().child("DistributionLog.txt"); }
    fw::FolderItem dataLog() const { return folder.item().child("DataLog.txt"); }

    testsupport::TempFolder folder;
    std::vector<std::pair<bool, std::string>> monitor;
};

TEST_F(Logs, EachEntryIsTheTextAndOneLineFeedAsAnEditorShowsLines) {
    Module1::logActivity("Export 'Team' completed at 9:07:03pm Jan 5, 2014");
    Module1::logActivity("");
    Module1::logActivity("two\rlines");
    // A carriage return with its line feed counts as one break, so no blank line appears between
    // "three" and "more". A lone carriage return becomes a line feed too.
    Module1::logActivity("three\r\nmore\nlines");
    Module1::logData("data entry\rand its second line");
    // The streams are still open here, so each entry has to reach the file without waiting for a
    // close.
    EXPECT_EQ(
        fw::readFile(distributionLog()),
        "Export 'Team' completed at 9:07:03pm Jan 5, 2014\n\ntwo\nlines\nthree\nmore\nlines\n");
    EXPECT_EQ(fw::readFile(dataLog()), "data entry\nand its second line\n");
}

TEST_F(Logs, EntriesAppendToAnExistingLog) {
    Module1::logData("first");
    // The new stream is opened on a file that already holds "first" and has to go on at its end.
    App::dataLogStream = fw::BinaryStream::openForAppend(dataLog());
    Module1::logData("second");
    EXPECT_EQ(fw::readFile(dataLog()), "first\nsecond\n");
}

TEST_F(Logs, AnUnsetStreamDropsTheEntry) {
    App::distributionLogStream.reset();
    App::dataLogStream.reset();
    // With the monitor on, the empty record below shows that a missing stream drops the entry
    // before the monitor step.
    App::monitorEnabled = true;
    EXPECT_NO_THROW(Module1::logActivity("dropped"));
    EXPECT_NO_THROW(Module1::logData("dropped"));
    EXPECT_TRUE(monitor.empty());
}

TEST_F(Logs, AClosedStreamDropsTheEntry) {
    // The stream object stays set but can no longer be written, a different case from the unset
    // stream above.
    App::distributionLogStream->close();
    EXPECT_NO_THROW(Module1::logActivity("after close"));
    EXPECT_EQ(fw::readFile(distributionLog()), "");
}

TEST_F(Logs, TheMonitorGetsEntriesMarkedNotToBeShown) {
    Module1::logActivity("not enabled");
    EXPECT_TRUE(monitor.empty());
    App::monitorEnabled = true;
    Module1::logActivity("");
    EXPECT_TRUE(monitor.empty()) << "an empty entry goes to the log only";
    Module1::logActivity("entry");
    Module1::logData("data goes nowhere else");
    // One entry makes three calls to the writer: a rule, the text under its heading, and a rule
    // again, each with false for "show".
    const std::vector<std::pair<bool, std::string>> expected = {
        {false, "----------"}, {false, "Log entry:\nentry"}, {false, "----------"}};
    EXPECT_EQ(monitor, expected);
}

}  // namespace
