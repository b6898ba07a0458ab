// The activity monitor: its design, and WriteMessage, which adds a line only
// while the window is shown and the caller asks for it.
#include "app/monitor_dialog.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <string>
#include <vector>

#include "framework/binary_stream.h"
#include "framework/text.h"
#include "support/press.h"
#include "support/widget_fixture.h"
#include "util/logs.h"
#include "util/shell_state.h"

namespace {

// The log's lines as the user sees them, whatever line end the area keeps.
std::vector<std::string> lines(const MonitorDialog& w) {
    // A log that ends in a line end gives a last, empty field: "x", CR, CR splits into "x", "" and
    // "". The expected lists below therefore end with "".
    return fw::splitFields(fw::replaceAll(w.MsgField.Text(), fw::LF, fw::CR), fw::CR);
}

class MonitorDialogTest : public testsupport::WidgetTest {
protected:
    void SetUp() override { App::logLineEnd = fw::CR; }
    // The writer, the flag and the stream are globals that outlive a test. They are put back here
    // so that a log entry in a later test does not reach a monitor through them.
    void TearDown() override {
        Module1::setMonitorWriter(nullptr);
        App::monitorEnabled = false;
        App::distributionLogStream.reset();
        WidgetTest::TearDown();
    }
    // WriteMessage drops lines while the window is hidden, so tests that need text in the log
    // start here. The implicit instance is one shared window, not a new one for each call.
    MonitorDialog& shown() {
        MonitorDialog& w = MonitorDialog_ImplicitInstance();
        w.Show();
        return w;
    }
    int firstVisibleLine(const MonitorDialog& w) {
        // The point lies just inside the top left corner of the text area, so the block found
        // there is the top visible line, counted from 0.
        return w.MsgField.edit()->cursorForPosition(QPoint(2, 2)).block().blockNumber();
    }
};

TEST_F(MonitorDialogTest, MadeHiddenWithoutCloseBoxAndFixedInWidth) {
    MonitorDialog& w = MonitorDialog_ImplicitInstance();
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.Title(), "Activity Monitor");
    EXPECT_EQ(w.Width(), 774);
    EXPECT_EQ(w.Height(), 335);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(w.minimumSize(), QSize(774, 335));
    // Equal minimum and maximum widths fix the width at 774, while the height can grow from 335 to
    // 32000.
    EXPECT_EQ(w.maximumSize(), QSize(774, 32000));
    EXPECT_EQ(w.defaultButton(), nullptr);
    EXPECT_EQ(w.cancelButton(), nullptr);
    const struct {
        const fw::ui::PushButton& button;
        const char* caption;
        int left;
    } buttons[] = {{w.MonClosePushButton, "Done", 685},
                   {w.ClearMonButton, "Clear", 333},
                   {w.CopyToCBButton, "Copy To Clipboard", 20},
                   {w.InsertBreakButton, "Insert Break", 193}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button.Caption(), b.caption);
        EXPECT_EQ(b.button.Left(), b.left) << b.caption;
        EXPECT_EQ(b.button.Top(), 294) << b.caption;
    }
}

TEST_F(MonitorDialogTest, TallerWindowGrowsTheLogAndTakesTheButtonsDown) {
    MonitorDialog& w = shown();
    // This is 100 more than the design height of 335, so the buttons move from 294 to 394, while
    // the log keeps its top at 20 and takes up the growth.
    w.setHeight(435);
    EXPECT_EQ(w.MsgField.Height(), 358);
    EXPECT_EQ(w.MsgField.Top(), 20);
    EXPECT_EQ(w.MonClosePushButton.Top(), 394);
    EXPECT_EQ(w.CopyToCBButton.Top(), 394);
}

TEST_F(MonitorDialogTest, LinesAreLostWhileHiddenOrNotToBeShown) {
    MonitorDialog& w = MonitorDialog_ImplicitInstance();
    w.WriteMessage(true, "while hidden");
    EXPECT_EQ(w.MsgField.Text(), "");
    EXPECT_FALSE(w.Visible()) << "writing never shows the window";

    w.Show();
    w.WriteMessage(false, "not for the monitor");
    EXPECT_EQ(w.MsgField.Text(), "");

    w.WriteMessage(true, "x");
    w.WriteMessage(true, "");
    EXPECT_EQ(lines(w), (std::vector<std::string>{"x", "", ""})) << "x, CR, then an empty line";

    w.Hide();
    // A line written while hidden is dropped, not queued: showing the window again must not bring
    // it up.
    w.WriteMessage(true, "after Done");
    w.Show();
    EXPECT_EQ(lines(w), (std::vector<std::string>{"x", "", ""})) << "the old text stays";
}

TEST_F(MonitorDialogTest, TypedTextStaysAndLinesFollowIt) {
    MonitorDialog& w = shown();
    w.MsgField.SetFocus();
    QTest::keyClicks(w.MsgField.widget(), "note: ");
    // The entry goes straight after the typed text, with no line end put before it, so both share
    // one line.
    w.WriteMessage(true, "line");
    EXPECT_EQ(lines(w), (std::vector<std::string>{"note: line", ""}));
}

// Other programs on this system read a line end as LF, whatever the log's.
TEST_F(MonitorDialogTest, CopyToClipboardEndsEachLineWithLF) {
    // SetUp made CR the log's line end, so the LFs expected on the clipboard can only come from a
    // conversion during the copy.
    MonitorDialog& w = shown();
    w.WriteMessage(true, "first");
    w.WriteMessage(true, "second");
    testsupport::click(w.CopyToCBButton);
    EXPECT_EQ(clipboard.text(), "first\nsecond\n");
}

TEST_F(MonitorDialogTest, NewEndScrollsIntoViewAndShortLogsStayAtTheTop) {
    MonitorDialog& w = shown();
    // So few lines end less than fourteen lines down, so the scroll position must stop at 0 and
    // not go negative.
    for (int i = 0; i < 3; ++i)
        w.WriteMessage(true, "line " + std::to_string(i));
    EXPECT_EQ(w.MsgField.ScrollPosition(), 0);
    EXPECT_EQ(firstVisibleLine(w), 0);

    for (int i = 3; i < 40; ++i)
        w.WriteMessage(true, "line " + std::to_string(i));
    // Fourteen lines above the end, as far as the area can scroll.
    const int lastLine = w.MsgField.LineCount() - 1;
    // With the empty line after the last line end counted, 40 entries make 41 lines: lastLine is
    // 40 and the target 26, or the maximum if that is smaller. A maximum of 0 would let the
    // position check pass with no scrolling at all, hence the check before it.
    const int maximum = w.MsgField.edit()->verticalScrollBar()->maximum();
    EXPECT_GT(maximum, 0);
    EXPECT_EQ(w.MsgField.ScrollPosition(), std::min(lastLine - 14, maximum));
    EXPECT_GT(firstVisibleLine(w), 0);
}

TEST_F(MonitorDialogTest, ConnectedLogEntriesReachTheMonitorMarkedNotToBeShown) {
    // Counts through the window list because MonitorDialog_ImplicitInstance() would itself make
    // the window whose absence is being checked.
    auto monitors = [] {
        int count = 0;
        for (fw::ui::Window* window : fw::ui::allWindows())
            count += dynamic_cast<MonitorDialog*>(window) != nullptr;
        return count;
    };
    ASSERT_EQ(monitors(), 0);
    App::connectMonitorWriter();
    App::monitorEnabled = true;
    App::distributionLogStream =
        fw::BinaryStream::openForAppend(folders.item("DistributionLog.txt"));
    Module1::logActivity("job ran");
    EXPECT_EQ(monitors(), 1) << "the entry went to the monitor, which was made for it";
    MonitorDialog& w = MonitorDialog_ImplicitInstance();
    EXPECT_FALSE(w.Visible());
    w.Show();
    // The first entry could have been lost just because the window was hidden. This one comes
    // while it is shown, so the empty log proves that the entry was marked not to be shown.
    Module1::logActivity("job ran again");
    EXPECT_EQ(w.MsgField.Text(), "");
}

}  // namespace
