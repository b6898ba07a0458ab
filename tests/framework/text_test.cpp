/*
 * Pins down the UTF-8 text functions: case folding, searching, replacing, fields, slicing by
 * character and the conversion of numbers. Mostly a test runs a table of cases through one
 * function or through several that must agree, and no test leaves state for another. Two rules run
 * through them: positions count characters from 1, with 0 for not found, and a byte that is not
 * valid UTF-8 counts as one character and is kept as it is. findCI is the exception, as it works
 * in byte offsets; its test takes inStr as the reference, so a wrong inStr can make both searching
 * tests fail.
 */
#include "framework/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using fw::chr;

// Folding maps one letter to one letter. It serves comparison rather than display: a final sigma
// comes out as the ordinary one, which is not how the word is written.
TEST(CaseFolding, FoldsAsciiAndNonAsciiLetters) {
    EXPECT_EQ(fw::foldCase("Hello, WORLD 42"), "hello, world 42");
    EXPECT_EQ(fw::foldCase("ÄÖÜ"), "äöü");
    EXPECT_EQ(fw::foldCase("ΣΟΦΟΣ"), "σοφοσ");
    EXPECT_EQ(fw::foldCase("σοφος"), "σοφοσ");  // final sigma folds to sigma
    EXPECT_EQ(fw::lowerCase("ÄBC"), "äbc");
    EXPECT_EQ(fw::upperCase("äbc"), "ÄBC");
}

// Equality, equal folded texts and a comparison result of 0 must agree for each pair. Otherwise a
// key stored in folded form and a direct comparison could disagree about the same two names.
TEST(CaseFolding, CaseBlindComparisons) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // Byte lengths cannot rule out a match early: "Kelvin" has 6 bytes, and the same word with the
    // Kelvin sign has 8, since that sign takes three bytes and folds to one. "Accounts" fills
    // exactly eight bytes, so what follows it starts right after the first word.
    const Case cases[] = {
        {"Password", "PASSWORD", true},
        {"ÄÖÜ", "äöü", true},
        {"straße", "STRASSE", false},  // simple folding keeps ß one letter
        {"ΣΟΦΟΣ", "σοφος", true},
        {"abc", "abcd", false},
        {"", "", true},
        {"Kelvin", "\u212Aelvin", true},  // the Kelvin sign folds to k
        {"x\xff", "X\xff", true},         // a stray byte compares as itself
        {"x\xff", "x\xfe", false},
        // Longer than a word of eight bytes: differences and other letters
        // before, at and after the word's end.
        {"Client 123 Accounts", "CLIENT 123 accounts", true},
        {"Client 123 Accounts", "Client 124 Accounts", false},
        {"Client 12", "Client 13", false},
        {"Accounts Ärger", "ACCOUNTS ärger", true},
        {"Accounts\u212Aelvin", "ACCOUNTSkelvin", true},
        {"AccountsKelvin", "ACCOUNTSKelvix", false},
        {"Accounts\xff", "ACCOUNTS\xfe", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fw::equalsCI(c.a, c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(fw::foldCase(c.a) == fw::foldCase(c.b), c.equal) << c.a << " / " << c.b;
        EXPECT_EQ(fw::compareCI(c.a, c.b) == 0, c.equal) << c.a << " / " << c.b;
    }
}

TEST(CaseFolding, CompareOrdersByFoldedText) {
    // Unfolded, B (42) would come before a (61); folded, a comes before b.
    EXPECT_LT(fw::compareCI("apple", "Banana"), 0);
    EXPECT_GT(fw::compareCI("banana", "APPLE"), 0);
    // Where one text is the start of the other, the shorter comes first.
    EXPECT_LT(fw::compareCI("abc", "ABCD"), 0);
    EXPECT_LT(fw::compareCI("Zebra", "Äpfel"), 0);  // z (7A) before ä (C3 A4)
    EXPECT_GT(fw::compareCI("äpfel", "ZEBRA"), 0);
    EXPECT_EQ(fw::compareCI("ÄPFEL", "äpfel"), 0);
    // Beyond the first eight bytes.
    EXPECT_LT(fw::compareCI("Client 123 Accounts", "CLIENT 13 Accounts"), 0);
    // The first seven bytes fold alike and the eighth decides, 2 against 1.
    EXPECT_GT(fw::compareCI("client 200 accounts", "Client 123 Accounts"), 0);
    EXPECT_LT(fw::compareCI("Accounts Zebra", "accounts Äpfel"), 0);
    EXPECT_LT(fw::compareCI("Accounts", "ACCOUNTS long"), 0);
}

TEST(CaseFolding, StartsWithIgnoresCaseByCharacter) {
    EXPECT_TRUE(fw::startsWithCI("HTTPS://x", "https://"));
    EXPECT_TRUE(fw::startsWithCI("Äpfel", "äp"));
    // An empty prefix fits any text, while an empty needle is never found by inStr.
    EXPECT_TRUE(fw::startsWithCI("anything", ""));
    EXPECT_FALSE(fw::startsWithCI("ab", "abc"));
    // A stray lead byte is one character: it is no prefix of the letter it begins.
    EXPECT_FALSE(fw::startsWithCI("\xC3\x84x", "\xC3"));
}

// The result counts from the start of the text, not from the start position given: searching
// "abcabc" from 2 gives 4, not 3.
TEST(Searching, InStrCountsCharactersAndIgnoresCase) {
    struct Case {
        int64_t start;
        const char* text;
        const char* needle;
        int64_t expected;
    };
    // In "äöü Straße" three letters and a blank come before the match, so the answer is 5; counted
    // in bytes it would be 8, as each umlaut takes two. STRASSE is not found there because ß does
    // not fold to ss.
    const Case cases[] = {
        {1, "Hello World", "world", 7},
        {1, "Hello World", "xyz", 0},
        {1, "abcabc", "ABC", 1},
        {2, "abcabc", "abc", 4},
        {0, "abc", "a", 1},   // a start before the text is the first character
        {-5, "abc", "c", 3},  //
        {4, "abc", "a", 0},
        {99, "abc", "a", 0},
        {1, "abc", "", 0},  // an empty needle is never found
        {1, "äöü Straße", "STRASSE", 0},
        {1, "äöü Straße", "STRAßE", 5},  // characters, not bytes
        {3, "ÄÄÄ", "ä", 3},
        {1,
         "\xff\xfe"
         "abc",
         "B", 4},  // each stray byte is a character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fw::inStr(c.start, c.text, c.needle), c.expected)
            << c.start << " '" << c.text << "' '" << c.needle << "'";
    }
}

// Both searches run from each character of each text. They must agree on whether there is a match
// and where it starts, once bytes are turned into characters.
TEST(Searching, FindCIFindsWhatInStrFindsByBytes) {
    struct Case {
        std::string text;
        std::string needle;
    };
    const Case cases[] = {
        {"Hello World", "world"},
        {"Hello World", "xyz"},
        {"abcabc", "ABC"},
        {"abc", ""},
        {"\xC3\xA4\xC3\xB6\xC3\xBC Stra\xC3\x9F"
         "e",
         "STRASSE"},
        {"\xC3\xA4\xC3\xB6\xC3\xBC Stra\xC3\x9F"
         "e",
         "STRA\xC3\x9F"
         "E"},
        {"\xC3\x84\xC3\x84\xC3\x84", "\xC3\xA4"},
        {"\xFF\xFE"
         "abc",
         "B"},
        {"a\xC3\x84x", "\xC3"},  // a stray byte never matches inside a character
        {"a\xC3"
         "b\xC3"
         "c",
         "\xC3"
         "C"},  // but matches a stray byte
        {"\xE2\x84\xAA"
         "elvin",
         "kelvin"},  // the Kelvin sign folds to "k"
        {"\xC5\xBF"
         "ervice",
         "SERVICE"},  // the long s to "s"
        {"xServiceNotesx a\rb\rXSERVICENOTESXENDX\rnext", "xServiceNotesxEndx\r"},
        {"aaaaaaaaab", "aab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text) + " " + ::testing::PrintToString(c.needle));
        for (int64_t start = 1; start <= fw::len(c.text); ++start) {
            // findCI wants a byte offset, so the characters before start are measured in bytes. In
            // a text of three Ä, start 3 has two letters before it and gives offset 4.
            const size_t from = fw::left(c.text, start - 1).size();
            // The match can differ in length from the needle: "kelvin" has 6 bytes but matches 8
            // where the text has the Kelvin sign. A caller that cuts out or replaces a match needs
            // this length, not the needle's.
            size_t matchBytes = 0;
            const size_t found = fw::findCI(c.text, c.needle, from, &matchBytes);
            const int64_t expected = fw::inStr(start, c.text, c.needle);
            if (expected == 0) {
                EXPECT_EQ(found, std::string_view::npos) << start;
                continue;
            }
            // This has to stop the test, because substr throws when it is given npos as its start.
            ASSERT_NE(found, std::string_view::npos) << start;
            EXPECT_EQ(fw::len(c.text.substr(0, found)) + 1, expected) << start;
            EXPECT_TRUE(fw::equalsCI(c.text.substr(found, matchBytes), c.needle)) << start;
        }
    }
    // An offset at the very end of the text is allowed and finds nothing. The loop above stops at
    // the last character and does not reach this case.
    EXPECT_EQ(fw::findCI("abc", "c", 3), std::string_view::npos);
}

TEST(Searching, InStrExactMatchesCaseAndReturnsCharacters) {
    EXPECT_EQ(fw::inStrExact(1, "Hello hello", "hello"), 7);
    EXPECT_EQ(fw::inStrExact(1, "Hello", "HELLO"), 0);
    // The two ä take four bytes but count as two characters.
    EXPECT_EQ(fw::inStrExact(1, "ää|b", "|"), 3);
    // A match must lie on whole characters: the stray byte 84 is not the tail of Ä.
    EXPECT_EQ(fw::inStrExact(1, "\xC3\x84", "\x84"), 0);
    // The first two bytes are Ä, character 1; the 84 after them stands alone as character 2.
    EXPECT_EQ(fw::inStrExact(1, "\xC3\x84\x84", "\x84"), 2);
}

TEST(Replacing, ReplaceAllIgnoresCaseAndKeepsTheRest) {
    struct Case {
        const char* text;
        const char* what;
        const char* with;
        const char* expected;
    };
    // Matching continues after the replaced part, so "aaa" with a turned into aa grows to six
    // letters and ends. The Kelvin sign's three bytes give way to one here, so the rest must be
    // copied from the end of the match, not from the needle's length. GRÜSSE stays because ß and
    // SS do not fold alike.
    const Case cases[] = {
        {"One two ONE", "one", "1", "1 two 1"},
        {"aaa", "a", "aa", "aaaaaa"},  // no re-scan of what was put in
        {"abc", "", "x", "abc"},
        {"Grüße GRÜSSE", "grüße", "hi", "hi GRÜSSE"},
        {"ÄxÄ", "ä", "a", "axa"},
        {"\u212A9", "k", "K", "K9"},  // folds to a shorter byte length and back
        {"no match", "zz", "y", "no match"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fw::replaceAll(c.text, c.what, c.with), c.expected) << c.text;
    }
}

TEST(Replacing, ReplaceAllExactMatchesCase) {
    EXPECT_EQ(fw::replaceAllExact("a\r\nb\r\n", "\r\n", "\n"), "a\nb\n");
    EXPECT_EQ(fw::replaceAllExact("Aa", "a", "x"), "Ax");
    // An empty search text changes nothing, as in replaceAll.
    EXPECT_EQ(fw::replaceAllExact("abc", "", "x"), "abc");
}

TEST(Fields, SplitCountAndNth) {
    using Fields = std::vector<std::string>;
    struct Case {
        const char* text;
        const char* separator;
        Fields fields;
    };
    // Empty fields at the start, in the middle and at the end are kept, and empty text is one
    // empty field. An empty separator leaves the text whole. With "--" the single dash in "b-c"
    // does not split.
    const std::vector<Case> cases = {
        {"a,b,c", ",", {"a", "b", "c"}}, {"", ",", {""}},
        {"a,,b", ",", {"a", "", "b"}},   {",a,", ",", {"", "a", ""}},
        {"a--b-c", "--", {"a", "b-c"}},  {"a,b", "", {"a,b"}},
        {"aAb", "a", {"", "Ab"}},  // exact, not case-blind
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fw::splitFields(c.text, c.separator), c.fields) << c.text;
        ASSERT_EQ(fw::countFields(c.text, c.separator), static_cast<int64_t>(c.fields.size()))
            << c.text;
        for (size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(fw::nthField(c.text, c.separator, static_cast<int64_t>(i) + 1), c.fields[i])
                << c.text << " field " << i + 1;
        }
        // Fields count from 1, and a number outside the range gives an empty string. That looks
        // the same as a field that is empty, so countFields is needed to tell them apart.
        EXPECT_EQ(fw::nthField(c.text, c.separator, 0), "");
        EXPECT_EQ(fw::nthField(c.text, c.separator, static_cast<int64_t>(c.fields.size()) + 1), "");
        if (*c.separator) {
            // Joining restores the text exactly, which works because no empty field is dropped:
            // "", "a" and "" give ",a," again.
            EXPECT_EQ(fw::joinFields(c.fields, c.separator), c.text);
        }
    }
}

TEST(Characters, LengthsAndSlicesCountCodePoints) {
    // These are 11 bytes in 5 characters, so a count of bytes in place of characters shows at
    // once.
    const std::string text = "aÄ€😀z";  // 1, 2, 3, 4 and 1 bytes
    EXPECT_EQ(fw::len(text), 5);
    EXPECT_EQ(fw::left(text, 2), "aÄ");
    EXPECT_EQ(fw::left(text, 0), "");
    // A count beyond the text gives the whole text, and right below takes a negative one as zero.
    EXPECT_EQ(fw::left(text, 99), text);
    EXPECT_EQ(fw::right(text, 2), "😀z");
    EXPECT_EQ(fw::right(text, 99), text);
    EXPECT_EQ(fw::right(text, -1), "");
    EXPECT_EQ(fw::mid(text, 2, 2), "Ä€");
    EXPECT_EQ(fw::mid(text, 3), "€😀z");
    // A start of 0 is taken as the first character and does not shorten the piece: one character
    // is still returned.
    EXPECT_EQ(fw::mid(text, 0, 1), "a");
    EXPECT_EQ(fw::mid(text, 9), "");
    EXPECT_EQ(fw::mid(text, 2, 0), "");
}

TEST(Characters, ChrAndAsc) {
    // The argument is a code point, not a byte: 194 is U+00C2, which takes two bytes in UTF-8.
    EXPECT_EQ(chr(194), "\xC3\x82");
    EXPECT_EQ(chr(65), "A");
    // The length is given because a plain "\0" literal would compare as an empty string.
    EXPECT_EQ(chr(0), std::string(1, '\0'));
    EXPECT_EQ(chr(0x20AC), "€");
    EXPECT_EQ(chr(0x1F600), "😀");
    EXPECT_EQ(chr(0xD800), "");  // a surrogate has no UTF-8 form
    EXPECT_EQ(chr(0x110000), "");
    EXPECT_EQ(fw::asc("€uro"), 0x20AC);
    EXPECT_EQ(fw::asc(""), 0u);
    // E9 would begin a three-byte character, but t cannot continue it, so the byte stands alone.
    EXPECT_EQ(fw::asc("\xE9t\xE9"), 0xE9u);  // a Latin-1 byte reads as its value
    // These are the edges of the UTF-8 lengths: up to 127 takes one byte, 128 to 2047 two, 2048 to
    // 65535 three, and 65536 to 10FFFF four.
    for (uint32_t c : {1u, 127u, 128u, 2047u, 2048u, 65535u, 65536u, 0x10FFFFu}) {
        EXPECT_EQ(fw::asc(chr(c)), c);
        EXPECT_EQ(fw::len(chr(c)), 1);
    }
}

TEST(Characters, InvalidUtf8CountsEachStrayByteOnce) {
    const std::string cases[] = {
        "\xff",
        "\xC3",
        "\x80\x80",
        "\xE2\x82",  // cut short
        "\xC0\xAF",
        "\xED\xA0\x80",      // overlong, surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
    };
    for (const std::string& bytes : cases) {
        // The letters on both sides show that a broken sequence swallows no neighbour: E2 82 still
        // lacks a byte when b comes, yet b is read as itself. The length is then 2 + 2 = 4, and b
        // is at position 4.
        const std::string text = "a" + bytes + "b";
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(fw::len(text), static_cast<int64_t>(bytes.size()) + 2);
        EXPECT_EQ(fw::right(text, 1), "b");
        EXPECT_EQ(fw::mid(text, 2, static_cast<int64_t>(bytes.size())), bytes);
        EXPECT_EQ(fw::foldCase(text), text);
        EXPECT_EQ(fw::upperCase(text), "A" + bytes + "B");
        EXPECT_EQ(fw::inStr(1, text, "B"), static_cast<int64_t>(bytes.size()) + 2);
    }
}

TEST(Characters, TrimRemovesSurroundingBlanks) {
    EXPECT_EQ(fw::trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(fw::trim(" \t "), "");
    EXPECT_EQ(fw::trim("ä"), "ä");
}

TEST(Numbers, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // Reading stops at the first character that cannot continue the number, so "1,5" is 1 and
    // "0x1F" is 0. An exponent counts only with digits after it: "1e" is 1 and "2e+" is 2. Words
    // such as inf and nan are not numbers here, though strtod accepts them. 9007199254740993 is
    // 2^53 + 1, which a double cannot hold, so it becomes the even neighbour below.
    const Case cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {"-3.5x", -3.5},
        {"", 0},
        {"1e3", 1000},
        {" 7", 7},
        {"\t+4", 4},
        {".5", 0.5},
        {"5.", 5},
        {"-", 0},
        {".", 0},
        {"1e", 1},
        {"2e+", 2},
        {"1.5E-1x", 0.15},
        {"007", 7},
        {"1,5", 1},
        {"inf", 0},
        {"nan", 0},
        {"0x1F", 0},
        {"- 3", 0},
        {"1e-400", 0},
        // Whole numbers on both sides of the exact 15 digits, as stored times.
        {"3786825600", 3786825600.0},
        {"-999999999999999", -999999999999999.0},
        {"9007199254740993", 9007199254740992.0},
        {"0000000000000000012x", 12},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(fw::val(c.text), c.expected) << c.text;
    // A number too large for a double becomes infinity with its sign, while one too small, like
    // 1e-400 above, becomes 0.
    EXPECT_EQ(fw::val("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(fw::val("-1e999"), -std::numeric_limits<double>::infinity());
}

TEST(Numbers, FormatHashRoundsHalfAwayFromZero) {
    struct Case {
        double value;
        const char* expected;
    };
    // Whatever rounds to zero gives an empty string, so -0.4 never shows as "-0". 2.5 tells this
    // rounding from half to even, which would give 2. 1e20 is beyond a 64-bit integer and must
    // still come out in full.
    const Case cases[] = {
        {0, ""},
        {-0.4, ""},
        {0.4, ""},
        {0.5, "1"},
        {2.5, "3"},
        {-2.5, "-3"},
        {-3, "-3"},
        {1e12, "1000000000000"},
        {3786825600.0, "3786825600"},
        {1e15, "1000000000000000"},
        {1e20, "100000000000000000000"},
        {std::nan(""), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::formatHash(c.value), c.expected) << c.value;
}

// Differs from formatHash where that gives an empty string: zero, a value that rounds to it and
// NaN are shown as 0.
TEST(Numbers, FormatCountShowsZeroAsADigit) {
    EXPECT_EQ(fw::formatCount(0), "0");
    EXPECT_EQ(fw::formatCount(0.4), "0");
    EXPECT_EQ(fw::formatCount(std::nan("")), "0");
    EXPECT_EQ(fw::formatCount(12), "12");
    EXPECT_EQ(fw::formatCount(-3), "-3");
}

// The digits are a minimum that cuts nothing off, and the sign is not counted among them: -7 with
// 2 digits has three characters.
TEST(Numbers, FormatZerosPadsToTheDigits) {
    EXPECT_EQ(fw::formatZeros(7, 2), "07");
    EXPECT_EQ(fw::formatZeros(0, 2), "00");
    EXPECT_EQ(fw::formatZeros(999, 4), "0999");
    EXPECT_EQ(fw::formatZeros(12345, 4), "12345");
    EXPECT_EQ(fw::formatZeros(-7, 2), "-07");
    // The smallest value has no positive counterpart in int64_t, so negating it to get its digits
    // would overflow.
    EXPECT_EQ(fw::formatZeros(std::numeric_limits<int64_t>::min(), 2), "-9223372036854775808");
}

}  // namespace
