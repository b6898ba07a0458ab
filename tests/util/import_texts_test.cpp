// The helpers that make outside texts fit for a service's fields.
#include "util/import_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/clock.h"
#include "framework/text.h"

namespace {

// The expected side is a std::string so that it can be put together from fw::chr results.
struct Case {
    const char* given;
    std::string expected;
};

// The order of the steps decides the result. "&amp;lt;" stops at "&lt;" because that step has
// already run, while "&amp;#39;" first becomes "&#39;" and then an apostrophe, as the numeric step
// comes later.
TEST(DecodeEntities, StepsRunInOrderOverEachOthersResults) {
    // The named and numeric forms of the angle brackets differ on purpose: "&lt;" gives a round
    // bracket, "&#60;" the real sign. Forms outside the table stay as they are, even valid ones
    // such as "&#169;".
    const Case cases[] = {
        {"&lt;b&gt;", "(b)"},
        {"&#60;b&#62;", "<b>"},
        {"&LT;b&Gt;", "(b)"},  // the common ones letter case aside
        {"&amp;lt;", "&lt;"},  // "&lt;" is decoded before "&amp;" makes one
        {"&amp;eacute;", fw::chr(0xE9)},
        {"&amp;#39;", "'"},
        {"&#8216;a&#8217; &#8220;b&#8221;", "'a' \"b\""},
        {"&Agrave;&agrave;", fw::chr(0xC0) + fw::chr(0xE0)},
        {"&AGRAVE;", "&AGRAVE;"},  // the named letters only as spelt
        {"&26;", "&"},
        {"a&nbsp;b", "a" + fw::chr(0xA0) + "b"},
        {"&euro;&trade;&Yuml;&yuml;&szlig;",
         fw::chr(0x20AC) + fw::chr(0x2122) + fw::chr(0x178) + fw::chr(0xFF) + fw::chr(0xDF)},
        {"&hearts; &#169;", "&hearts; &#169;"},  // not in the table
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Module1::decodeEntities(c.given), c.expected) << c.given;
}

// Control characters go before runs of spaces are reduced: " \t " loses its tab, leaves two spaces
// and ends as one. A removed line break leaves no space behind, and the ends are not trimmed.
TEST(CleanText, MakesOneLineOfATitle) {
    const Case cases[] = {
        {" \t ", " "},
        {"word_word", "word-word"},
        {"a&#8217;b", "a'b"},
        {"     ", " "},
        {"", ""},
        {"two\r\nwords", "twowords"},
        {" kept ends ", " kept ends "},
        {"del\x7f", "del\x7f"},
        {"caf\xC3\xA9  bar", "caf\xC3\xA9 bar"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Module1::cleanText(c.given), c.expected) << c.given;
}

TEST(StripControlCharacters, DropsOnlyCodesBelow32) {
    // Bytes of 128 and above must survive, which a comparison on a signed char would get wrong.
    // The space after \x01 also ends the hex escape, which would otherwise take in the "e".
    EXPECT_EQ(Module1::stripControlCharacters("a\tb\rc\nd\x01 e\x7f\xC3\xA9"),
              "abcd e\x7f\xC3\xA9");
}

TEST(ValidateFieldLabels, AcceptsOnlyTheKnownPairs) {
    // An unknown pair is replaced as a whole: "Login/Password" does not keep its "Login".
    const Case cases[] = {
        {"Account No/Runtime Key", "Account No/Runtime Key"},
        {"username/pin", "username/pin"},
        {"Access No/Code", "Access No/Code"},
        {"Name/Serial No", "Name/Serial No"},
        {"Username/Password/PIN", "Username/Password"},
        {"/Password", "Username/Password"},
        {"Username/", "Username/Password"},
        {"Login/Password", "Username/Password"},
        {"Username", "Username/Password"},
        {"", "Username/Password"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Module1::validateFieldLabels(c.given), c.expected) << c.given;
}

TEST(NumericTimeOrNow, KeepsDigitsAndTombstonesAndGivesNowForTheRest) {
    // The fraction is cut off, not rounded, so "now" ends in 600 and not in 601.
    fw::TestClock clock(3786825600.75);
    // Declared after the clock and therefore destroyed before it, so the installed clock does not
    // outlive its object.
    fw::ScopedClock inForce(clock);
    const std::string now = "3786825600";
    // One leading minus is allowed if digits follow. The value stays text throughout: the case of
    // twenty digits would not fit a signed 64-bit integer.
    const Case cases[] = {
        {"3786825600", "3786825600"},
        {"0", "0"},
        {"12345678901234567890", "12345678901234567890"},
        {"-3786825600", "-3786825600"},  // a tombstone stays one
        {"", now},
        {"-", now},
        {" 3786825600", now},
        {"3786825600.5", now},
        {"37868x", now},
        {"--5", now},
        {"5-", now},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Module1::numericTimeOrNow(c.given), c.expected) << "\"" << c.given << "\"";
}

}  // namespace
