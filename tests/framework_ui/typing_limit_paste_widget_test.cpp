// A paste into a field or area with a limit keeps what a person expects: the
// text as it was, with the selection replaced by the paste's first characters
// that fit. Pastes that repeat the characters beside the cursor, and texts set
// by code longer than the limit, are where a guess at the edit goes wrong.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "framework/ui/text_area.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

class LimitWindow : public fw::ui::Window {
public:
    LimitWindow() : Window("LimitWindow") {
        setBounds(0, 0, 320, 160);
        Field.setBounds(10, 10, 200, 22);
        Area.setBounds(10, 40, 300, 110);
    }
    fw::ui::TextField Field{*this};
    fw::ui::TextArea Area{*this};
};

// A text as characters (code points), each held as its UTF-16 units.
using Chars = std::vector<QString>;

QString joined(const Chars& chars, size_t from = 0, size_t to = SIZE_MAX) {
    QString text;
    for (size_t i = from; i < std::min(to, chars.size()); ++i)
        text += chars[i];
    return text;
}

qsizetype units(const Chars& chars, size_t count) {
    return joined(chars, 0, count).size();
}

struct Paste {
    Chars before;
    size_t selFrom = 0;  // in characters
    size_t selTo = 0;
    Chars pasted;
    int limit = 1;
};

// The plain rule: the text around the selection stays; of the paste, the
// first characters that fit within the limit go in its place.
QString expected(const Paste& p) {
    const size_t kept = p.selFrom + (p.before.size() - p.selTo);
    const size_t room = kept >= static_cast<size_t>(p.limit) ? 0 : p.limit - kept;
    return joined(p.before, 0, p.selFrom) + joined(p.pasted, 0, room) + joined(p.before, p.selTo);
}

std::string describe(const Paste& p) {
    return "limit " + std::to_string(p.limit) + ", \"" + joined(p.before).toStdString() +
           "\" selected " + std::to_string(p.selFrom) + ".." + std::to_string(p.selTo) +
           ", paste \"" + joined(p.pasted).toStdString() + "\"";
}

Chars chars(const char* text) {
    Chars result;
    for (const char* c = text; *c; ++c)
        result.push_back(QString(QChar::fromLatin1(*c)));
    return result;
}

// Few distinct characters, so that pastes often repeat those beside the
// cursor; one of them is a pair of UTF-16 units.
std::vector<Paste> randomPastes(int count) {
    const Chars alphabet = {"a", "b", "1", QString::fromUtf8("\xF0\x9F\x98\x80")};
    std::mt19937 random(44);
    auto upTo = [&random](size_t most) {
        return std::uniform_int_distribution<size_t>(0, most)(random);
    };
    std::vector<Paste> pastes;
    for (int i = 0; i < count; ++i) {
        Paste p;
        p.limit = static_cast<int>(1 + upTo(4));
        for (size_t n = upTo(6); n > 0; --n)
            p.before.push_back(alphabet[upTo(alphabet.size() - 1)]);
        p.selFrom = upTo(p.before.size());
        p.selTo = p.selFrom + upTo(p.before.size() - p.selFrom);
        for (size_t n = 1 + upTo(5); n > 0; --n)
            p.pasted.push_back(alphabet[upTo(alphabet.size() - 1)]);
        pastes.push_back(p);
    }
    return pastes;
}

class TypingLimitPasteTest : public testsupport::WidgetTest {
protected:
    void SetUp() override { window.Show(); }

    // Each sets the text by code and selects as the case says.
    void selectInField(const Paste& p) {
        fw::ui::TextField& field = window.Field;
        field.setLimitText(p.limit);
        field.setText(joined(p.before).toStdString());
        const qsizetype from = units(p.before, p.selFrom);
        const qsizetype to = units(p.before, p.selTo);
        field.lineEdit()->setCursorPosition(static_cast<int>(from));
        if (to > from)
            field.lineEdit()->setSelection(static_cast<int>(from), static_cast<int>(to - from));
    }
    void selectInArea(const Paste& p) {
        fw::ui::TextArea& area = window.Area;
        area.setText(joined(p.before).toStdString());
        area.setLimitText(p.limit);
        QTextCursor cursor = area.edit()->textCursor();
        cursor.setPosition(static_cast<int>(units(p.before, p.selFrom)));
        cursor.setPosition(static_cast<int>(units(p.before, p.selTo)), QTextCursor::KeepAnchor);
        area.edit()->setTextCursor(cursor);
    }
    // The paste goes in by Ctrl+V from the clipboard.
    QString pasteIntoField(const Paste& p) {
        selectInField(p);
        QApplication::clipboard()->setText(joined(p.pasted));
        QTest::keyClick(window.Field.widget(), Qt::Key_V, Qt::ControlModifier);
        return window.Field.lineEdit()->text();
    }
    QString pasteIntoArea(const Paste& p) {
        selectInArea(p);
        QApplication::clipboard()->setText(joined(p.pasted));
        QTest::keyClick(window.Area.widget(), Qt::Key_V, Qt::ControlModifier);
        return window.Area.edit()->document()->toRawText();
    }

    LimitWindow window;
};

TEST_F(TypingLimitPasteTest, APasteThatRepeatsTheCharactersBesideTheCursorIsCutAtItsEnd) {
    const struct {
        Paste paste;
        const char* shown;
    } cases[] = {
        {{chars("ab"), 1, 1, chars("ba"), 3}, "abb"},
        {{chars("12"), 1, 1, chars("21"), 3}, "122"},
        {{chars("1000"), 0, 4, chars("10009"), 3}, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.paste));
        ASSERT_EQ(expected(c.paste).toStdString(), c.shown);
        EXPECT_EQ(pasteIntoField(c.paste).toStdString(), c.shown);
        EXPECT_EQ(pasteIntoArea(c.paste).toStdString(), c.shown);
    }
}

TEST_F(TypingLimitPasteTest, RandomPastesKeepWhatThePlainRuleKeeps) {
    for (const Paste& p : randomPastes(300)) {
        SCOPED_TRACE(describe(p));
        ASSERT_EQ(pasteIntoField(p).toStdString(), expected(p).toStdString());
        ASSERT_EQ(pasteIntoArea(p).toStdString(), expected(p).toStdString());
    }
}

// A typed key is an addition of one character: it replaces the selection as a
// paste of that character does.
TEST_F(TypingLimitPasteTest, ATypedKeyOverASelectionKeepsWhatThePlainRuleKeeps) {
    for (Paste p : randomPastes(200)) {
        p.pasted.resize(1);
        if (p.pasted[0].size() != 1) p.pasted[0] = QStringLiteral("b");
        SCOPED_TRACE(describe(p));
        selectInField(p);
        QTest::keyClicks(window.Field.widget(), p.pasted[0]);
        ASSERT_EQ(window.Field.lineEdit()->text().toStdString(), expected(p).toStdString());
        selectInArea(p);
        QTest::keyClicks(window.Area.widget(), p.pasted[0]);
        ASSERT_EQ(window.Area.edit()->document()->toRawText().toStdString(),
                  expected(p).toStdString());
    }
}

}  // namespace
