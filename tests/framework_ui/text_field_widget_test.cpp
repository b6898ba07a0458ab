// A text field's limit holds for what the user types or pastes; text set by
// code is shown whole, and the limit never cuts what the field held before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "framework/ui/text_field.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

// Types and pastes into a text field limited to three characters and checks the text, the change
// count and the cut count. SizeWindow sets the limit in its constructor and counts events in its
// handlers; the fixture's field() and paste() act on that one window. Text set by code bypasses
// the limit, which lets a test start from a field that is already too long. Cut reports wait for
// processEvents, while changes are checked straight after the edit.
class SizeWindow : public fw::ui::Window {
public:
    SizeWindow() : Window("SizeWindow") {
        setBounds(0, 0, 200, 60);
        SizeField.setBounds(10, 10, 120, 22);
        SizeField.setLimitText(3);
        CX_HANDLE(SizeField, TextChange);
        CX_HANDLE(SizeField, LimitCut);
    }
    void SizeField_TextChange() { ++changes; }
    void SizeField_LimitCut() { ++cuts; }
    fw::ui::TextField SizeField{*this};
    int changes = 0;
    int cuts = 0;
};

class TextFieldLimitTest : public testsupport::WidgetTest {
protected:
    void SetUp() override { window.Show(); }
    fw::ui::TextField& field() { return window.SizeField; }
    // Pastes through Qt's line edit, so the text replaces the current selection and meets the
    // limit as a user's paste would. The clipboard's former content is overwritten.
    void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        field().lineEdit()->paste();
    }
    SizeWindow window;
};

TEST_F(TextFieldLimitTest, TextSetByCodeIsShownWhole) {
    field().setText("1000");
    EXPECT_EQ(field().Text(), "1000");
    // The control and the Qt widget behind it are both asked, so a text cut only on display would
    // show up.
    EXPECT_EQ(field().lineEdit()->text(), QStringLiteral("1000"));
}

TEST_F(TextFieldLimitTest, TypingAndPastingStopAtTheLimit) {
    QTest::keyClicks(field().widget(), "abcdef");
    EXPECT_EQ(field().Text(), "abc");

    field().setText("");
    paste(QStringLiteral("0123456789"));
    EXPECT_EQ(field().Text(), "012");

    field().setText("abc");
    field().setSelection(1, 1);
    // The b is selected, so a and c keep two of the three places and only x fits.
    paste(QStringLiteral("xyz"));
    EXPECT_EQ(field().Text(), "axc") << "a replaced selection makes room for as much";
}

TEST_F(TextFieldLimitTest, TypingIntoALongerTextSetByCodeNeitherGrowsNorCutsIt) {
    field().setText("1000");
    // Puts the cursor after the last character without selecting, so the key would add to the text
    // and not replace part of it.
    field().lineEdit()->end(false);
    window.changes = 0;
    QTest::keyClick(field().widget(), Qt::Key_5);
    EXPECT_EQ(field().Text(), "1000");
    EXPECT_EQ(window.changes, 0) << "a refused key changes nothing";

    QTest::keyClick(field().widget(), Qt::Key_Backspace);
    EXPECT_EQ(field().Text(), "100") << "the user can shorten it";
    // The refused key left the count at 0, so this one change is the Backspace.
    EXPECT_EQ(window.changes, 1);

    field().setText("1000");
    field().SelectAll();
    paste(QStringLiteral("123456"));
    EXPECT_EQ(field().Text(), "123") << "replacing it all brings the limit back";
}

TEST_F(TextFieldLimitTest, ThePasteCutToTheLimitReportsOneChange) {
    window.changes = 0;
    paste(QStringLiteral("98765"));
    EXPECT_EQ(field().Text(), "987");
    EXPECT_EQ(window.changes, 1);
}

TEST_F(TextFieldLimitTest, TheLimitCountsCharactersAndKeepsThemWhole) {
    field().setLimitText(2);
    // The emoji takes two UTF-16 units but one place, so "a" and the emoji fill the limit of 2 and
    // z is dropped.
    paste(QString::fromUtf8("a\xF0\x9F\x98\x80z"));  // a, U+1F600, z
    EXPECT_EQ(field().Text(), "a\xF0\x9F\x98\x80");
    field().setText("");
    // The first character is one unit and each emoji two. Counting units would stop at 2, in the
    // middle of the first emoji.
    paste(QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80\xF0\x9F\x98\x81"));
    EXPECT_EQ(field().Text(), "\xC3\xA9\xF0\x9F\x98\x80") << "no half of a pair is left";
}

// The report of a cut comes once the edit is over, once for the cuts made
// before it, and never for an edit within the limit or a text set by code.
TEST_F(TextFieldLimitTest, ACutIsReportedOnceTheEditIsOver) {
    paste(QStringLiteral("98765"));
    EXPECT_EQ(window.cuts, 0) << "not from inside the edit";
    QCoreApplication::processEvents();
    EXPECT_EQ(window.cuts, 1);

    QTest::keyClick(field().widget(), Qt::Key_1);
    QTest::keyClick(field().widget(), Qt::Key_2);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.cuts, 2) << "two refused keys, one report";

    field().setText("");
    // Exactly three characters fill the limit without passing it, so nothing is cut and no report
    // is due.
    paste(QStringLiteral("123"));
    field().setText("a text longer than three");
    QCoreApplication::processEvents();
    EXPECT_EQ(window.cuts, 2);
}

TEST_F(TextFieldLimitTest, NoLimitTakesAnyLength) {
    // Zero lifts the limit of 3 that the window's constructor set.
    field().setLimitText(0);
    QTest::keyClicks(field().widget(), "abcdefgh");
    EXPECT_EQ(field().Text(), "abcdefgh");
}

}  // namespace
