// A text area's scroll position counts lines, and it can limit what the user
// types or pastes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <string>

#include "framework/ui/text_area.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

// Drives a limited text area in a shown window with key events and clipboard pastes, then compares
// its text with what the limit should leave. MonitorWindow counts the TextChange and LimitCut
// events that its handlers receive, and the fixture gives each test a fresh one. Reports of a cut
// arrive only when the event loop runs, so the tests call processEvents before they expect a new
// one. The counters run on through a test: a step either zeroes its counter first or expects the
// running total.
class MonitorWindow : public fw::ui::Window {
public:
    MonitorWindow() : Window("MonitorWindow") {
        MsgField.setBounds(0, 0, 300, 120);
        CX_HANDLE(MsgField, TextChange);
        CX_HANDLE(MsgField, LimitCut);
    }
    void MsgField_TextChange() { ++changes; }
    void MsgField_LimitCut() { ++cuts; }
    // Members are initialised before the constructor's body runs, so the setup there finds the
    // field built and both counters at zero.
    fw::ui::TextArea MsgField{*this};
    int changes = 0;
    int cuts = 0;
};

class TextAreaTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        window.setBounds(0, 0, 300, 120);
        window.Show();
    }
    // Asks Qt which block lies just inside the top left corner, so scrolling is checked against
    // what is shown and not only against the number the control reports. A block equals a line
    // only while no line wraps, so the texts used with it must be short.
    int firstVisibleLine() {
        QPlainTextEdit* edit = window.MsgField.edit();
        return edit->cursorForPosition(QPoint(2, 2)).block().blockNumber();
    }
    MonitorWindow window;
};

TEST_F(TextAreaTest, ScrollPositionCountsLines) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(i) + "\n";
    window.MsgField.setText(text);
    window.MsgField.setScrollPosition(40);
    EXPECT_EQ(window.MsgField.ScrollPosition(), 40);
    EXPECT_EQ(firstVisibleLine(), 40);

    // Where the end lies depends on how many lines of the font fit in 120 pixels, so only a lower
    // bound is checked.
    window.MsgField.setScrollPosition(100000);
    EXPECT_GT(window.MsgField.ScrollPosition(), 80) << "past the end scrolls to the end";
    EXPECT_GT(firstVisibleLine(), 80);
}

TEST_F(TextAreaTest, LimitHoldsForTypingAndPastingButNotForCode) {
    window.MsgField.setLimitText(5);
    QTest::keyClicks(window.MsgField.widget(), "abcdefg");
    EXPECT_EQ(window.MsgField.Text(), "abcde");

    window.MsgField.setText("");
    QApplication::clipboard()->setText("0123456789");
    window.MsgField.edit()->paste();
    EXPECT_EQ(window.MsgField.Text(), "01234");

    window.MsgField.setText("a text longer than five");
    EXPECT_EQ(window.MsgField.Text(), "a text longer than five");
}

TEST_F(TextAreaTest, CutToTheLimitReportsOneChange) {
    window.MsgField.setLimitText(3);
    window.MsgField.setText("abc");
    // Setting the text may itself have been counted, so the counter starts again just before the
    // key.
    window.changes = 0;
    QTest::keyClick(window.MsgField.widget(), Qt::Key_X);
    EXPECT_EQ(window.MsgField.Text(), "abc");
    // The text ends as it began, so no report or one is accepted; two would mean that the
    // insertion and its removal were each reported.
    EXPECT_LE(window.changes, 1);
}

TEST_F(TextAreaTest, ACutIsReportedOnceTheEditIsOver) {
    window.MsgField.setLimitText(3);
    QApplication::clipboard()->setText("0123456789");
    window.MsgField.edit()->paste();
    EXPECT_EQ(window.cuts, 0) << "not from inside the edit";
    QCoreApplication::processEvents();
    EXPECT_EQ(window.cuts, 1);

    QTest::keyClick(window.MsgField.widget(), Qt::Key_X);
    QTest::keyClick(window.MsgField.widget(), Qt::Key_Y);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.cuts, 2) << "two refused keys, one report";

    // Two typed characters stay within the limit of 3, and the longer text comes from code, so
    // neither may raise the total of 2.
    window.MsgField.setText("");
    QTest::keyClicks(window.MsgField.widget(), "ab");
    window.MsgField.setText("a text longer than three");
    QCoreApplication::processEvents();
    EXPECT_EQ(window.cuts, 2);
}

TEST_F(TextAreaTest, TypingIntoALongerTextSetByCodeNeitherGrowsNorCutsIt) {
    window.MsgField.setLimitText(3);
    window.MsgField.setText("abcde");
    window.MsgField.edit()->moveCursor(QTextCursor::End);
    window.changes = 0;
    QTest::keyClick(window.MsgField.widget(), Qt::Key_X);
    EXPECT_EQ(window.MsgField.Text(), "abcde");
    EXPECT_EQ(window.changes, 0) << "a refused key changes nothing";

    // Deleting must work even while the text stays over the limit: 5 characters become 4 with a
    // limit of 3.
    QTest::keyClick(window.MsgField.widget(), Qt::Key_Backspace);
    EXPECT_EQ(window.MsgField.Text(), "abcd");

    // With everything selected nothing is kept, so all 3 places are free for the paste.
    window.MsgField.edit()->selectAll();
    QApplication::clipboard()->setText("0123456789");
    window.MsgField.edit()->paste();
    EXPECT_EQ(window.MsgField.Text(), "012");
}

// A paste is taken in only as far as the limit can keep, yet leaves what
// the whole text would: a line break (CR LF one) and a pair of UTF-16 units
// count one character each, also where they stand at the limit, and what
// the paste replaces or leaves after the cursor counts as before.
TEST_F(TextAreaTest, ALongPasteLeavesWhatTheWholeTextWould) {
    // What stays around the selection uses up the limit first: in "[AB]xy" with limit 5, x and y
    // take two places and the paste gets three, giving "012xy". Line breaks read back as a single
    // CR.
    const struct {
        const char* name;
        int limit;
        const char* before;  // [ and ] mark the selection, | the cursor
        QString pasted;
        const char* after;
    } cases[] = {
        {"CR LF breaks", 5, "|", "ab\r\ncd\r\nef", "ab\rcd"},
        {"CR LF at the limit", 5, "|", "abcd\r\nef", "abcd\r"},
        {"CR LF just past the limit", 4, "|", "abcd\r\nxyz", "abcd"},
        {"lone CRs and LFs", 4, "|", "a\rb\nc\rd", "a\rb\r"},
        {"pairs", 3, "|", QString::fromUtf8("ab\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"),
         "ab\xF0\x9F\x98\x80"},
        {"a selection replaced, a tail kept", 5, "[AB]xy", "0123456789", "012xy"},
        {"into the middle", 6, "ab|cd", "0123456789", "ab01cd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.MsgField.setLimitText(c.limit);
        std::string marked = c.before;
        const size_t open = marked.find_first_of("[|");
        // The closing mark's index is one too high because the opening mark before it will be
        // erased: "[AB]xy" has them at 0 and 3, giving the selection 0 to 2. For "ab|cd" both ends
        // are 2. Each row needs a [ or a |, or there is no valid index to read.
        const size_t close = marked[open] == '[' ? marked.find(']') - 1 : open;
        marked.erase(std::remove_if(marked.begin(), marked.end(),
                                    [](char ch) { return ch == '[' || ch == ']' || ch == '|'; }),
                     marked.end());
        window.MsgField.setText(marked);
        QTextCursor cursor = window.MsgField.edit()->textCursor();
        cursor.setPosition(static_cast<int>(open));
        // KeepAnchor leaves the anchor at the first position, so the range between becomes the
        // selection; equal ends select nothing.
        cursor.setPosition(static_cast<int>(close), QTextCursor::KeepAnchor);
        window.MsgField.edit()->setTextCursor(cursor);
        window.cuts = 0;
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(window.MsgField.widget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(window.MsgField.Text(), c.after);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.cuts, 1);
    }
}

}  // namespace
