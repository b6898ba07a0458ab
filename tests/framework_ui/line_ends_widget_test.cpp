// The program's texts end their lines with CR. Labels and help tags show CR,
// CR LF and LF as one line break each; a text area takes them so and gives
// every break back as CR, also the ones the user typed.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "framework/ui/label.h"
#include "framework/ui/qt_text.h"
#include "framework/ui/text_area.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

// Checks the translation of line breaks between the program's strings and Qt's, first in the two
// conversion functions alone and then through real controls. Towards Qt every break becomes LF; on
// the way back every break becomes CR. The window tests follow a text through both directions: set
// by code, appended, or typed as keys and read again.
TEST(LineEnds, EveryBreakBecomesOneLineEndOfTheOtherSide) {
    // CR LF has to be taken as a pair, so "a\r\nb" has one break. Two CRs are two breaks, and so
    // is LF followed by CR, which is no pair.
    const struct {
        const char* program;
        const char* qt;
    } toQt[] = {
        {"a\rb", "a\nb"},     {"a\r\nb", "a\nb"}, {"a\nb", "a\nb"}, {"a\r\rb", "a\n\nb"},
        {"a\n\rb", "a\n\nb"}, {"\r", "\n"},       {"", ""},         {"no break", "no break"},
    };
    for (const auto& c : toQt)
        EXPECT_EQ(fw::ui::toQtLines(std::string(c.program)), QString::fromUtf8(c.qt)) << c.program;

    // Qt's text documents use U+2029 between paragraphs and U+2028 for a break within one, so both
    // must come back as CR. U+00A0 is no break and keeps its UTF-8 bytes C2 A0.
    const struct {
        QString qt;
        const char* program;
    } fromQt[] = {
        {QStringLiteral("a\nb"), "a\rb"},
        {QStringLiteral("a\r\nb"), "a\rb"},
        {QString::fromUtf16(u"a\u2029b"), "a\rb"},
        {QString::fromUtf16(u"a\u2028b"), "a\rb"},
        {QString::fromUtf16(u"a\u00a0z"), "a\xC2\xA0z"},  // no-break space kept
    };
    for (const auto& c : fromQt)
        EXPECT_EQ(fw::ui::fromQtLines(c.qt), c.program) << c.program;
}

class NotesWindow : public fw::ui::Window {
public:
    NotesWindow() : Window("NotesWindow") {
        setBounds(0, 0, 300, 200);
        HelpText.setBounds(10, 10, 280, 60);
        HelpText.setMultiline(true);
        NotesField.setBounds(10, 80, 280, 110);
    }
    fw::ui::Label HelpText{*this};
    fw::ui::TextArea NotesField{*this};
};

class LineEndsTest : public testsupport::WidgetTest {
protected:
    void SetUp() override { window.Show(); }
    NotesWindow window;
};

TEST_F(LineEndsTest, ALabelBreaksItsLinesAtCR) {
    // The doubled ampersand is the escape for a single one: the label shows "R&D", while Text()
    // returns the string with both ampersands and its mixed line ends.
    window.HelpText.setText("one\rtwo\r\nthree\nR&&D");
    EXPECT_EQ(window.HelpText.label()->text(), QStringLiteral("one\ntwo\nthree\nR&D"));
    EXPECT_EQ(window.HelpText.Text(), "one\rtwo\r\nthree\nR&&D") << "kept as stored";

    window.HelpText.setHelpTag("first\rsecond");
    EXPECT_EQ(window.HelpText.widget()->toolTip(), QStringLiteral("first\nsecond"));
}

TEST_F(LineEndsTest, ATextAreaGivesItsLinesBackEndedByCR) {
    fw::ui::TextArea& notes = window.NotesField;
    notes.setText("one\rtwo\r\nthree\nfour");
    EXPECT_EQ(notes.LineCount(), 4) << "CR LF is one break";
    // Unlike the label, the text area does not remember which kind of break it was given: CR LF
    // and LF both come back as CR.
    EXPECT_EQ(notes.Text(), "one\rtwo\rthree\rfour");

    // The appended text brings its own break, so "five" starts a fifth line and does not run on
    // from "four".
    notes.AppendText("\rfive");
    EXPECT_EQ(notes.Text(), "one\rtwo\rthree\rfour\rfive");

    // Emptied first, so that what is read back below comes from the keyboard alone.
    notes.setText("");
    QTest::keyClicks(notes.widget(), "a");
    QTest::keyClick(notes.widget(), Qt::Key_Return);
    QTest::keyClicks(notes.widget(), "b");
    // Shift-Return makes Qt insert a line separator within the paragraph and not a new paragraph,
    // so it tests a different character from the plain Return above.
    QTest::keyClick(notes.widget(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(notes.widget(), "c");
    EXPECT_EQ(notes.Text(), "a\rb\rc") << "typed breaks, Shift-Return's too";
}

TEST_F(LineEndsTest, ATextAreaKeepsNoBreakSpaces) {
    // Qt's own plain-text export of a document turns U+00A0 into an ordinary space; the text read
    // back here must not have gone through that change.
    window.NotesField.setText("100\xC2\xA0km");
    EXPECT_EQ(window.NotesField.Text(), "100\xC2\xA0km");
}

}  // namespace
